#pragma once
// The panels a backstage page shows right of its target list, one for each kind of target, and the
// simplest of them: a grey description over one large button that sends a command to the frame.

#include "afx/WinTypes.h"

#include <wx/bmpbndl.h>
#include <wx/panel.h>

class OwnerDrawnButton;
class wxStaticText;

// The backstage's large flat button look: a white face that turns light blue under the mouse, with
// the icon (0: none) at 32 by 32 pixels above the caption.
void ConfigureFlatCommandButton(OwnerDrawnButton& button, UINT iconId);
// The button's icon scaled to 32 by 32 pixels; an empty bundle removes it.
void SetFlatButtonIcon(OwnerDrawnButton& button, const wxBitmapBundle& icon);

class BackstagePageSubDialog : public wxPanel {
public:
  BackstagePageSubDialog() = default;
  // Builds the panel from its layout under the page; false when it cannot be built.
  bool CreateSubDialog(wxWindow* page, UINT templateId);

protected:
  // After the panel is built; false fails the creation.
  virtual bool OnInitSubDialog() { return true; }
};

class BackstagePageSimpleCommandSubDialog : public BackstagePageSubDialog {
public:
  // The layout's names of the button and the description (their numbers with a prefix: the toolkit
  // takes numbers below 32767 only).
  static constexpr char kCommandButtonName[] = "button-40589";
  static constexpr char kDescriptionName[] = "text-40590";
  // The side of the button's icon.
  static constexpr int kIconSize = 32;

  // The button's icon from the icon resource, when the button exists.
  void SetIcon(UINT iconId);
  // The button's icon as given.
  void SetIcon(const wxBitmapBundle& icon);
  UINT GetIconId() const { return m_iconId; }

  void SetCommandId(int commandId) { m_commandId = commandId; }
  int GetCommandId() const { return m_commandId; }

  OwnerDrawnButton* GetCommandButton() const { return m_commandButton; }
  wxStaticText* GetDescriptionText() const { return m_descriptionText; }

  // The button's press: the command sent at once to the frame the page belongs to; true when the
  // frame handled it.
  bool SendCommand();

protected:
  bool OnInitSubDialog() override;

private:
  OwnerDrawnButton* m_commandButton = nullptr;
  wxStaticText* m_descriptionText = nullptr;
  int m_commandId = 0;
  UINT m_iconId = 0;
};
