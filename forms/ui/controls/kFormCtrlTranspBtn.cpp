/*
 * Lets the user open what a bound item shows while the control itself draws nothing but an
 * outline. Bind places, shows and focuses the control, and painting, clicks and keys then act on
 * the item held by the binding until Detach forgets it. Painting depends on both the window's draw
 * context and the rectangle stored by Bind, since the outline is mapped from world units to the
 * control's own pixels.
 */
#include "forms/ui/controls/kFormCtrlTranspBtn.h"

#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/OpenItemTarget.h"
#include "forms/entry/feItem.h"
#include "forms/ui/controls/EntryControlKeys.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/pen.h>

kFormCtrlTranspBtn::kFormCtrlTranspBtn(IFormEntryWindow& window) : m_binding(window) {}

bool kFormCtrlTranspBtn::Create(const RECT& rect, wxWindow* parent)
{
  // OnPaint does all the drawing, so wx is told not to erase the background first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, kControlId, wxPoint(rect.left, rect.top),
                         wxSize(rect.right - rect.left, rect.bottom - rect.top),
                         wxBORDER_NONE | wxWANTS_CHARS | wxTRANSPARENT_WINDOW))
    return false;
  Hide();
  SetCursor(wxCursor(wxCURSOR_HAND));
  // The class's own Bind hides the event handler's Bind, so the base has to be named here.
  wxEvtHandler::Bind(wxEVT_PAINT, &kFormCtrlTranspBtn::OnPaint, this);
  wxEvtHandler::Bind(wxEVT_LEFT_DOWN, &kFormCtrlTranspBtn::OnLeftDown, this);
  wxEvtHandler::Bind(wxEVT_KEY_DOWN, &kFormCtrlTranspBtn::OnKeyDown, this);
  wxEvtHandler::Bind(wxEVT_KILL_FOCUS, &kFormCtrlTranspBtn::OnKillFocus, this);
  return true;
}

void kFormCtrlTranspBtn::Bind(feItem& item, const RECT& rect)
{
  m_itemRect = rect;
  SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  Show();
  SetFocus();
  m_binding.Bind(item);
}

void kFormCtrlTranspBtn::Detach()
{
  if (HasFocus() && GetParent() != nullptr)
    GetParent()->SetFocus();
  Hide();
  m_binding.Forget();
}

RECT kFormCtrlTranspBtn::Qry_RectInParent() const
{
  const wxRect r = GetRect();
  // wxRect's right and bottom are the last pixels inside, while RECT's lie one past them: x 10
  // with width 25 gives GetRight 34 and a RECT right of 35.
  return RECT{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
}

void kFormCtrlTranspBtn::Exec_Open()
{
  const feItem* item = m_binding.Qry_Item();
  if (item == nullptr)
    return;
  if (const std::optional<OpenTarget> target = Qry_OpenTarget(*item))
    PostOpenTarget(m_binding.Qry_Window().Qry_FrameTarget(), *target);
}

void kFormCtrlTranspBtn::OnPaint(wxPaintEvent&)
{
  // The paint DC is created before any early return, because a paint handler must make one even
  // when it draws nothing.
  wxPaintDC dc(this);
  const feItem* item = m_binding.Qry_Item();
  const formItem* form = item != nullptr ? item->Qry_FormItem() : nullptr;
  kDrawWndContext* context = m_binding.Qry_Window().Qry_Context();
  if (!m_binding.IsBound() || form == nullptr || context == nullptr || !context->HasDC())
    return;
  const SRect hot = form->Qry_EditHotRect();
  if (hot.IsEmpty())
    return;
  // The hot rectangle in device units, relative to the item's top-left.
  const FigureDrawContext& fdc = context->Qry_DC();
  const POINT a = fdc.WorldToDevice(SPoint(hot.left, hot.top));
  const POINT b = fdc.WorldToDevice(SPoint(hot.right, hot.bottom));
  // World y can run opposite to device y, so the smaller and larger coordinates are sorted out
  // before the item's origin is subtracted.
  const wxRect device(wxPoint(std::min(a.x, b.x) - m_itemRect.left, std::min(a.y, b.y) - m_itemRect.top),
                      wxPoint(std::max(a.x, b.x) - m_itemRect.left, std::max(a.y, b.y) - m_itemRect.top));
  if (device.IsEmpty())
    return;
  dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRoundedRectangle(device, 1.5);
}

void kFormCtrlTranspBtn::OnLeftDown(wxMouseEvent& event)
{
  if (m_binding.IsBound())
    Exec_Open();
  event.Skip();
}

void kFormCtrlTranspBtn::OnKeyDown(wxKeyEvent& event)
{
  if (!m_binding.IsBound()) {
    event.Skip();
    return;
  }
  // The move keys come first; Space opens the target only when they did not take the event.
  if (HandleMoveKeys(*this, m_binding, event))
    return;
  if (event.GetKeyCode() == WXK_SPACE)
    Exec_Open();
  else
    event.Skip();
}

void kFormCtrlTranspBtn::OnKillFocus(wxFocusEvent& event)
{
  LeaveOnFocusLoss(*this, m_binding);
  event.Skip();
}
