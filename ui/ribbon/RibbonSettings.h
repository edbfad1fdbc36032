#pragma once
// The editor frame's ribbon: the fixed table of tabs, groups and commands, turned into wx ribbon pages,
// panels and buttons once when the frame creates its ribbon bar, with every command's icons registered
// by command id in a normal and a 1.5 times larger touch-screen set; then shown, hidden, enabled and
// disabled as a whole at each switch of view or document state. A button sends its command id through
// the frame's command routing as a menu command.

#include "control/ui/frame/FrameParts.h"
#include "ui/ribbon/RibbonRecords.h"
#include "ui/ribbon/RibbonTables.h"

#include <functional>
#include <vector>
#include <wx/bitmap.h>

class XtpImageManager;

class RibbonSettings : public IRibbonSettings {
public:
  using RibbonTab = ::RibbonTab;
  using RibbonGroup = ::RibbonGroup;
  using RibbonItem = ::RibbonItem;
  // A picture by its resource number (the low 16 bits of an image number); not IsOk() when missing.
  using ImageSource = std::function<wxBitmap(UINT number)>;

  // Without a source the pictures are the ribbon images of the current resource library.
  explicit RibbonSettings(ImageSource images = {});

  // Build with the ribbon bar's image manager.
  void Initialize(XtpRibbonBar& ribbon) override;
  // Populate: false when the bar refuses a tab or a group, leaving what was built so far.
  bool BuildTabs(XtpRibbonBar& ribbon) override;
  // UpdateRibbon: decides on the records, then shows or hides each page and builds the panels of each
  // shown page again with only their shown groups and visible buttons (wx hides no single panel or
  // button), each button enabled as decided.
  void ShowContext(int kind, DWORD allowMask, DWORD contextMask) override;

  // Fills the tab records and the ordered tab list and registers the icons of the commands that no
  // ribbon item carries.
  void Build(XtpImageManager& images);
  // Registers one command's icons; false when the image manager refused one of its states.
  bool LoadRibbonIcon(const RibbonItem& item);

  // The control factories of the two popups: a large drop-down button whose menu is the menu resource
  // of the command's number.
  static wxRibbonButtonBarButtonBase* CreateRotatePopup(RibbonGroupBuilder& group, RibbonItem& item);
  static wxRibbonButtonBarButtonBase* CreateAlignPopup(RibbonGroupBuilder& group, RibbonItem& item);

  const RibbonTabRecords& Records() const { return m_records; }
  const std::vector<RibbonTab>& Tabs() const { return m_tabs; }

private:
  // A new panel for the group on its tab's page with the group's visible items; false when refused.
  bool AddGroupPanel(RibbonTab& tab, RibbonGroup& group);
  void RebuildPage(RibbonTab& tab);

  ImageSource m_images;
  XtpImageManager* m_imageManager = nullptr;
  XtpRibbonBar* m_ribbon = nullptr;
  RibbonTabRecords m_records;
  std::vector<RibbonTab> m_tabs;
};
