#pragma once
// Fills one ribbon panel with buttons. wx button bars have no separators, so each block of the group
// (an item marked to begin a new block starts one) is a button bar of its own, side by side in the
// panel. A button press reaches the frame as a menu command with the command id, so the frame's
// command and update-UI handlers serve the ribbon as they serve menus. While the pointer rests on a
// button, the frame's status bar shows the command's prompt, as it does for a menu item.

#include "ui/ribbon/RibbonRecords.h"
#include "xtp/XtpImageManager.h"

#include <map>
#include <memory>
#include <wx/bitmap.h>
#include <wx/ribbon/buttonbar.h>

class wxRibbonPanel;

class RibbonGroupBuilder {
public:
  RibbonGroupBuilder(wxRibbonPanel& panel, const XtpImageManager& icons, bool touchScreen);

  // The next control starts a new block, unless the current one is still empty.
  void BeginBlock();
  // Adds the item's command as a button of that kind with its registered icons, caption and tooltip;
  // the button and the item record the block that holds it.
  wxRibbonButtonBarButtonBase* AddButton(RibbonItem& item, wxRibbonButtonKind kind);
  // Gives the block of the last button added the drop-down menu of that menu resource, shown when the
  // button is pressed; its items are commands like the buttons' and carry their registered icons.
  void AddPopupMenu(UINT menuNumber);
  // Enables or disables the item's button as its record says.
  static void ApplyEnabled(const RibbonItem& item);

private:
  wxRibbonButtonBar& Block();
  wxBitmap Icon(const RibbonItem& item, XtpImageState state) const;

  wxRibbonPanel& m_panel;
  const XtpImageManager& m_icons;
  bool m_touchScreen;
  wxRibbonButtonBar* m_block = nullptr;
  // The status-bar prompts of the current block's buttons by command id.
  std::shared_ptr<std::map<int, wxString>> m_prompts;
};
