/*
 * Lays a control over the bound check box item, paints its frame and mark, and turns clicks and
 * keys into toggles or posted moves. Create comes first and leaves the window hidden; Bind places,
 * shows and focuses it, and Detach hides it again. The binding's state gates painting and input,
 * so after a focus loss the control draws nothing until the next Bind.
 */
#include "forms/ui/controls/kFormCtrlCheckbox.h"

#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feCheckbox.h"
#include "forms/ui/controls/EntryControlKeys.h"

#include <wx/dcclient.h>
#include <wx/event.h>
#include <wx/pen.h>

kFormCtrlCheckbox::kFormCtrlCheckbox(IFormEntryWindow& window) : m_binding(window) {}

bool kFormCtrlCheckbox::Create(const RECT& rect, wxWindow* parent)
{
  // Keeps the system from erasing the background before OnPaint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, kControlId, wxPoint(rect.left, rect.top),
                        wxSize(rect.right - rect.left, rect.bottom - rect.top), wxWANTS_CHARS | wxTRANSPARENT_WINDOW,
                        kWindowName))
    return false;
  Hide();
  // Qualified because the class's own Bind for items hides the event handler's Bind.
  wxEvtHandler::Bind(wxEVT_PAINT, &kFormCtrlCheckbox::OnPaint, this);
  wxEvtHandler::Bind(wxEVT_LEFT_DOWN, &kFormCtrlCheckbox::OnLeftDown, this);
  wxEvtHandler::Bind(wxEVT_KEY_DOWN, &kFormCtrlCheckbox::OnKeyDown, this);
  wxEvtHandler::Bind(wxEVT_KILL_FOCUS, &kFormCtrlCheckbox::OnKillFocus, this);
  return true;
}

void kFormCtrlCheckbox::Bind(feCheckbox& item, const RECT& rect)
{
  // Bound before showing, since OnPaint draws nothing for an unbound control. An item from 10 to
  // 30 gives a control at 7, 26 wide.
  m_binding.Bind(item);
  // The frame lies 3 pixels outside the item, inside the control.
  SetSize(rect.left - kFrameGap, rect.top - kFrameGap, rect.right - rect.left + 2 * kFrameGap,
          rect.bottom - rect.top + 2 * kFrameGap);
  Show();
  SetFocus();
  Refresh();
}

void kFormCtrlCheckbox::Detach()
{
  // The focus moves while the item is still bound, so a focus loss arriving now can still be
  // reported.
  if (HasFocus() && GetParent() != nullptr)
    GetParent()->SetFocus();
  Hide();
  m_binding.Forget();
}

RECT kFormCtrlCheckbox::Qry_RectInParent() const
{
  const wxRect r = GetRect();
  // wxRect's right edge is inclusive: at 7 with width 26 GetRight is 32, and RECT needs 33.
  return RECT{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
}

void kFormCtrlCheckbox::OnPaint(wxPaintEvent&)
{
  // Made even when nothing is drawn, because a paint handler must create its paint DC.
  wxPaintDC dc(this);
  const auto* item = dynamic_cast<const feCheckbox*>(m_binding.Qry_Item());
  if (!IsShown() || !m_binding.IsBound() || item == nullptr)
    return;
  const wxSize size = GetClientSize();
  // The dotted blue frame around the item.
  dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  // The item's mark follows the value at once: a cross over the entry box.
  if (item->Qry_Value() == 1) {
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawLine(kFrameGap, kFrameGap, size.x - kFrameGap, size.y - kFrameGap);
    // DrawLine leaves out the end point. At size 26 this runs from (3, 22) towards (23, 2) and its
    // last pixel is (22, 3).
    dc.DrawLine(kFrameGap, size.y - kFrameGap - 1, size.x - kFrameGap, kFrameGap - 1);
  }
}

void kFormCtrlCheckbox::Exec_Toggle()
{
  if (auto* item = dynamic_cast<feCheckbox*>(m_binding.Qry_Item())) {
    item->Exec_Toggle();
    Refresh();
  }
}

void kFormCtrlCheckbox::OnLeftDown(wxMouseEvent& event)
{
  if (m_binding.IsBound()) {
    SetFocus();
    Exec_Toggle();
  }
  event.Skip();
}

void kFormCtrlCheckbox::OnKeyDown(wxKeyEvent& event)
{
  if (!m_binding.IsBound()) {
    event.Skip();
    return;
  }
  if (HandleMoveKeys(*this, m_binding, event))
    return;
  switch (event.GetKeyCode()) {
  case WXK_SPACE:
    Exec_Toggle();
    return;
  case WXK_LEFT:
    m_binding.Post(Messages::kPreviousItem);
    return;
  case WXK_RIGHT:
    m_binding.Post(Messages::kNextItem);
    return;
  case WXK_UP:
    m_binding.Post(Messages::kPreviousRow);
    return;
  case WXK_DOWN:
    m_binding.Post(Messages::kNextRow);
    return;
  default:
    event.Skip();
  }
}

void kFormCtrlCheckbox::OnKillFocus(wxFocusEvent& event)
{
  LeaveOnFocusLoss(*this, m_binding);
  event.Skip();
}
