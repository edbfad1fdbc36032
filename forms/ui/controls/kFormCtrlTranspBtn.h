#pragma once
// The form entry window's transparent button over drawing viewports and rich text boxes: it outlines
// the item's hot rectangle with a dotted blue rounded rectangle and opens what the item shows on a
// click or Space.

#include "forms/controls/EntryControls.h"
#include "forms/ui/controls/EntryControlBinding.h"

#include <wx/control.h>

class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxPaintEvent;

class kFormCtrlTranspBtn : public wxControl, public IEntryTranspButton {
public:
  static constexpr int kControlId = 1004;

  explicit kFormCtrlTranspBtn(IFormEntryWindow& window);
  bool Create(const RECT& rect, wxWindow* parent);

  void Bind(feItem& item, const RECT& rect) override;
  void Detach() override;
  // Posts the viewport's drawing or the rich text's page to the top frame.
  void Exec_Open() override;
  bool IsBound() const override { return m_binding.IsBound(); }
  int Qry_BoundIndex() const override { return m_binding.Qry_Index(); }
  bool IsShown() const override { return wxControl::IsShown(); }
  RECT Qry_RectInParent() const override;

private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  EntryControlBinding m_binding;
  RECT m_itemRect{};
};
