#pragma once
// The form entry window's edit control of text items: shows the bound item's text in blue over the
// item, hands every change to the item, filters typed characters by the item's TextAllowed and gives
// them the case of its TextCase (upper- and lower-case styles included, which the toolkit lacks), and
// posts the window's messages for Tab, Enter, the arrows and losing the focus.

#include "core/ui/CSpellEditCtrl.h"
#include "forms/controls/EntryControls.h"
#include "forms/ui/controls/EntryControlBinding.h"

class wxClipboardTextEvent;
class wxContextMenuEvent;
class wxCommandEvent;
class wxFocusEvent;
class wxMouseEvent;

class kFormCtrlEdit : public CSpellEditCtrl, public IEntryEditControl {
public:
  static constexpr int kControlId = 1001;
  static constexpr unsigned long kBlue = 0xFF0000;  // COLORREF of RGB(0, 0, 255)

  explicit kFormCtrlEdit(IFormEntryWindow& window);
  // Creates the window for the item style's bits (feText::kCentred ... kLowerCase, kVerticalScroll),
  // hidden.
  bool Create(DWORD style, const RECT& rect, wxWindow* parent);
  DWORD Qry_Style() const { return m_style; }

  bool Bind(feText& item, const RECT& rect, const std::optional<POINT>& click) override;
  void Detach() override;
  bool IsBound() const override { return m_binding.IsBound(); }
  int Qry_BoundIndex() const override { return m_binding.Qry_Index(); }
  bool IsShown() const override { return wxTextCtrl::IsShown(); }
  RECT Qry_RectInParent() const override;
  bool IsBusy() const override { return IsInSpellDialog(); }
  bool HasSelection() const override { return CSpellEditCtrl::HasSelection(); }
  bool PreTranslateMessage(wxKeyEvent& event) override;

  // Esc was pressed since the item was bound.
  bool Qry_Cancelled() const { return m_cancelled; }

private:
  // The spell edit's own creation stays behind the one by item style.
  using CSpellEditCtrl::Create;

  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnText(wxCommandEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnClipboard(wxClipboardTextEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  bool IsMultiline() const;
  // The case typed characters get: TextCase, or the style's upper- or lower-case bit.
  int Qry_CaseMode() const;
  // Empties control and item (TextAllowed 6 with Backspace or Delete).
  void Exec_EmptyAll();

  EntryControlBinding m_binding;
  DWORD m_style = 0;
  int m_textCase = 0;
  int m_textAllowed = 0;
  bool m_cancelled = false;
  // While the control itself changes its text, the change is no typing.
  bool m_loading = false;
};
