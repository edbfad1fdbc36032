#include "ui/controls/kSpinner.h"

#include "geometry/figures/input/TouchScreenMode.h"
#include "ui/controls/SpinnerMetrics.h"
#include "wx/MessageEvent.h"

#include <algorithm>
#include <utility>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/stattext.h>

namespace {

// The range is inverted, so that the up arrow lowers the position.
constexpr int kLowest = 0;
constexpr int kHighest = 32767;
constexpr int kStaticTextShift = 6;
constexpr int kTouchWidthFactor = 3;
// The repeat while an arrow is held: a first pause, then steady steps.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 50;

// The buddy's rectangle in the parent's client coordinates.
wxRect BuddyRect(wxWindow& buddy, wxWindow& parent)
{
  if (buddy.GetParent() == &parent)
    return buddy.GetRect();
  return wxRect(parent.ScreenToClient(buddy.GetScreenPosition()), buddy.GetSize());
}

}  // namespace

kSpinner::kSpinner() : m_repeat(this) {}

bool kSpinner::CreateForBuddy(wxWindow& buddy, wxWindow& parent, int id, UINT message, WPARAM wParamUp,
                              WPARAM wParamDown, LPARAM lParam)
{
  m_message = message;
  m_wParamUp = wParamUp;
  m_wParamDown = wParamDown;
  m_lParam = lParam;

  // Beside the buddy, a label's text further right.
  wxRect buddyRect = BuddyRect(buddy, parent);
  if (dynamic_cast<wxStaticText*>(&buddy))
    buddyRect.x += kStaticTextShift;
  const SpinnerMetrics metrics = QrySpinnerMetrics();
  int left = buddyRect.GetRight() + 1;
  int right = left + metrics.scrollBarWidth;
  int top = buddyRect.GetTop();
  int bottom = buddyRect.GetBottom() + 1;
  m_horizontal = IsTouchScreenMode();
  if (m_horizontal) {
    // Arrows left and right, each wide enough for a finger.
    right = left + kTouchWidthFactor * metrics.scrollBarWidth;
  } else if (bottom - top < metrics.scrollBarHeight) {
    // A low buddy: grow evenly to a scroll bar's height and one more, within the parent's client area.
    const int grow = (metrics.scrollBarHeight - (bottom - top)) / 2 + 1;
    top = std::max(0, top - grow);
    bottom = std::min(parent.GetClientSize().GetHeight(), bottom + grow);
  }
  if (!Create(&parent, id, wxPoint(left, top), wxSize(right - left, bottom - top), wxBORDER_NONE))
    return false;
  m_position = m_lastPosition = kRestPosition;
  Bind(wxEVT_PAINT, &kSpinner::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &kSpinner::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &kSpinner::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &kSpinner::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &kSpinner::OnCaptureLost, this);
  Bind(wxEVT_TIMER, &kSpinner::OnTimer, this);
  return true;
}

void kSpinner::SetStepHandler(std::function<void(bool up)> handler)
{
  m_stepHandler = std::move(handler);
}

void kSpinner::PressArrow(bool upArrow)
{
  m_pressed = true;
  m_pressedUp = upArrow;
  Step(upArrow);
  m_repeat.StartOnce(kFirstRepeatMs);
  Refresh();
}

void kSpinner::RepeatStep()
{
  if (m_pressed)
    Step(m_pressedUp);
}

void kSpinner::ReleaseArrow()
{
  m_repeat.Stop();
  if (!m_pressed)
    return;
  m_pressed = false;
  OnScrollNotify(kEndScroll, m_position);
  Refresh();
}

void kSpinner::Step(bool upArrow)
{
  // One position per step, towards the range's upper end (0) for the up arrow, never past its ends.
  const int position = std::clamp(m_position + (upArrow ? -1 : 1), kLowest, kHighest);
  if (position == m_position)
    return;
  m_position = position;
  OnScrollNotify(kThumbPosition, position);
}

void kSpinner::OnScrollNotify(int code, int position)
{
  switch (code) {
  case kThumbPosition:
    // A lower position is a step up, a higher one a step down, an equal one none.
    if (position < m_lastPosition)
      Send(true);
    else if (position > m_lastPosition)
      Send(false);
    m_lastPosition = position;
    break;
  case kEndScroll:
    m_lastPosition = m_position = kRestPosition;
    break;
  default:
    break;
  }
}

void kSpinner::Send(bool up)
{
  if (m_stepHandler) {
    m_stepHandler(up);
    return;
  }
  wxWindow* parent = GetParent();
  if (!parent)
    return;
  // Sent, not posted: the owner's handler runs before the spinner goes on.
  MessageEvent event(m_message, up ? m_wParamUp : m_wParamDown, m_lParam);
  event.SetEventObject(this);
  parent->GetEventHandler()->ProcessEvent(event);
}

bool kSpinner::IsFirstArrowAt(const wxPoint& point) const
{
  const wxSize size = GetClientSize();
  // Up is the upper half; when horizontal, the right half.
  return m_horizontal ? point.x >= size.x / 2 : point.y < size.y / 2;
}

void kSpinner::OnLeftDown(wxMouseEvent& event)
{
  // The repeat ends with the release, wherever the pointer is by then.
  if (!HasCapture() && IsShownOnScreen())
    CaptureMouse();
  PressArrow(IsFirstArrowAt(event.GetPosition()));
}

void kSpinner::OnLeftUp(wxMouseEvent&)
{
  if (HasCapture())
    ReleaseMouse();
  ReleaseArrow();
}

void kSpinner::OnCaptureLost(wxMouseCaptureLostEvent&)
{
  ReleaseArrow();
}

void kSpinner::OnTimer(wxTimerEvent&)
{
  if (!m_pressed)
    return;
  RepeatStep();
  m_repeat.StartOnce(kRepeatMs);
}

void kSpinner::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  wxRendererNative& renderer = wxRendererNative::Get();
  // Two push buttons with an arrow each: up and down, or left and right.
  const wxRect first =
      m_horizontal ? wxRect(size.x / 2, 0, size.x - size.x / 2, size.y) : wxRect(0, 0, size.x, size.y / 2);
  const wxRect second =
      m_horizontal ? wxRect(0, 0, size.x / 2, size.y) : wxRect(0, size.y / 2, size.x, size.y - size.y / 2);
  renderer.DrawPushButton(this, dc, first, m_pressed && m_pressedUp ? static_cast<int>(wxCONTROL_PRESSED) : 0);
  renderer.DrawPushButton(this, dc, second, m_pressed && !m_pressedUp ? static_cast<int>(wxCONTROL_PRESSED) : 0);
  dc.SetBrush(wxBrush(GetForegroundColour()));
  dc.SetPen(*wxTRANSPARENT_PEN);
  const auto arrow = [&dc, this](const wxRect& r, bool first) {
    const wxPoint c(r.x + r.width / 2, r.y + r.height / 2);
    const int a = std::max(2, std::min(r.width, r.height) / 4);
    if (m_horizontal) {
      const int d = first ? a : -a;
      const wxPoint points[] = {{c.x + d, c.y}, {c.x - d, c.y - a}, {c.x - d, c.y + a}};
      dc.DrawPolygon(3, points);
    } else {
      const int d = first ? -a : a;
      const wxPoint points[] = {{c.x, c.y + d}, {c.x - a, c.y - d}, {c.x + a, c.y - d}};
      dc.DrawPolygon(3, points);
    }
  };
  arrow(first, true);
  arrow(second, false);
}

wxSize kSpinner::DoGetBestSize() const
{
  const SpinnerMetrics metrics = QrySpinnerMetrics();
  return wxSize(metrics.scrollBarWidth, metrics.scrollBarHeight * 2);
}
