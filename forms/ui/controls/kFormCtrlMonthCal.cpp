/*
 * Shows a month calendar for one item at a time in a window that is created once and hidden
 * between uses. Bind places it, sets it to today and takes the focus before tying the item; losing
 * the focus goes to the binding.
 */
#include "forms/ui/controls/kFormCtrlMonthCal.h"

#include "forms/entry/feItem.h"
#include "forms/entryrules/ControlPlacement.h"

kFormCtrlMonthCal::kFormCtrlMonthCal(IFormEntryWindow& window) : m_binding(window) {}

bool kFormCtrlMonthCal::Create(const RECT& rect, wxWindow* parent)
{
  if (!wxCalendarCtrl::Create(parent, kControlId, wxDefaultDateTime, wxPoint(rect.left, rect.top),
                              wxSize(rect.right - rect.left, rect.bottom - rect.top), wxBORDER_SIMPLE))
    return false;
  wxCalendarCtrl::Hide();
  wxEvtHandler::Bind(wxEVT_KILL_FOCUS, &kFormCtrlMonthCal::OnKillFocus, this);
  return true;
}

void kFormCtrlMonthCal::Bind(feItem& item, int x, int y)
{
  // Forgotten first and bound last, so that focus changes during the move are not reported for
  // either item.
  m_binding.Forget();
  // One month at its smallest, kept inside the parent's client area.
  const wxSize size = GetBestSize();
  const wxSize client = GetParent() != nullptr ? GetParent()->GetClientSize() : size;
  const POINT origin =
      control_placement::CalendarOrigin(POINT{x, y}, SIZE{size.x, size.y}, RECT{0, 0, client.x, client.y});
  SetSize(origin.x, origin.y, size.x, size.y);
  m_userData = item.Qry_Index();
  SetDate(wxDateTime::Today());
  Show();
  SetFocus();
  m_binding.Bind(item);
}

void kFormCtrlMonthCal::Detach()
{
  // The focus goes while the item is still bound, so a loss caused here still finds it.
  if (HasFocus() && GetParent() != nullptr)
    GetParent()->SetFocus();
  wxCalendarCtrl::Hide();
  m_binding.Forget();
  m_userData = 0;
}

RECT kFormCtrlMonthCal::Qry_RectInParent() const
{
  const wxRect r = GetRect();
  return RECT{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
}

void kFormCtrlMonthCal::OnKillFocus(wxFocusEvent& event)
{
  m_binding.Leave();
  event.Skip();
}
