#pragma once
// A command button item's icon button: a push button, or a push-like check box for the actions that
// stay down, with the action's icon and caption; a click posts the action's message to the form entry
// window with the item's index and the button's bottom-right corner, then the done message.

#include "forms/controls/EntryControls.h"
#include "forms/ui/controls/ButtonFonts.h"

#include <string>
#include <wx/anybutton.h>

class IFormEntryWindow;
class feBtn;
class wxCommandEvent;
class wxMouseEvent;

class kFormCtrlIconBtn : public IEntryIconButton {
public:
  kFormCtrlIconBtn(IFormEntryWindow& window, feBtn& item, ButtonFonts fonts);
  ~kFormCtrlIconBtn() override;
  kFormCtrlIconBtn(const kFormCtrlIconBtn&) = delete;
  kFormCtrlIconBtn& operator=(const kFormCtrlIconBtn&) = delete;

  // Creates the button window over the device rectangle; false when it cannot.
  bool Create(const RECT& rect, wxWindow* parent, int id);

  void Exec_Focus() override;
  void Exec_Unfocus() override;
  bool IsFocused() const override { return m_focused; }
  void Exec_UpdateEnabled() override;
  void Exec_Layout(const IconButtonLayout& layout) override;

  wxAnyButton* Qry_Button() const { return m_button; }
  // What a click does: posts the action's messages.
  void Exec_Click();

private:
  void OnClick(wxCommandEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);

  IFormEntryWindow& m_window;
  feBtn& m_item;
  ButtonFonts m_fonts;
  wxAnyButton* m_button = nullptr;
  wxColour m_face;
  bool m_checkLike = false;
  bool m_focused = false;
  bool m_tooltipShown = false;
};
