#pragma once
// The form entry window's check box control: an invisible window over the bound check box item that
// frames it with a dotted blue line and shows its mark; a click or Space inverts the value, the keys
// post the window's messages to move on. It takes keyboard entry, so the editor frame's idle pass
// leaves the focus with it.

#include "core/ui/KeyboardEntryWindow.h"
#include "forms/controls/EntryControls.h"
#include "forms/ui/controls/EntryControlBinding.h"

#include <wx/window.h>

class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxPaintEvent;

class kFormCtrlCheckbox : public wxWindow, public IEntryCheckboxControl, public IKeyboardEntryWindow {
public:
  static constexpr int kControlId = 1002;
  // The control's window name.
  static constexpr const char* kWindowName = "KFORMCTRLCHECKBOX";
  // Pixels the frame lies outside the item.
  static constexpr int kFrameGap = 3;

  explicit kFormCtrlCheckbox(IFormEntryWindow& window);
  bool Create(const RECT& rect, wxWindow* parent);

  void Bind(feCheckbox& item, const RECT& rect) override;
  void Detach() override;
  bool IsBound() const override { return m_binding.IsBound(); }
  int Qry_BoundIndex() const override { return m_binding.Qry_Index(); }
  bool IsShown() const override { return wxWindow::IsShown(); }
  RECT Qry_RectInParent() const override;

private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void Exec_Toggle();

  EntryControlBinding m_binding;
};
