/*
 * Keeps a window's scroll bars, its content and the stored position in step. Size changes run
 * through UpdateScrollInfo, which works out page and position for each bar and then moves the
 * content once for both. Scroll codes and wheel turns become pixel steps that end in Scroll, where
 * they are clamped. The display size must be set before there is anything to scroll.
 */
#include "ui/controls/kScrollHelper.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void kScrollHelper::SetDisplaySize(int width, int height)
{
  m_display = wxSize(width, height);
  if (m_window && m_window->IsWindow())
    UpdateScrollInfo();
}

void kScrollHelper::OnSize(int, int)
{
  UpdateScrollInfo();
}

wxSize kScrollHelper::ClientSizeWithBars() const
{
  wxSize client = m_window->ClientSize();
  const wxSize window = m_window->WindowSize();
  // A bar shown takes its room from the client area: give it back when the window has that room.
  if (window.x - client.x >= m_window->VerticalBarWidth())
    client.x += m_window->VerticalBarWidth();
  // The bars are judged separately: a window 17 pixels wider than its client area, with a bar
  // width of 17, gets those 17 back in x only.
  if (window.y - client.y >= m_window->HorizontalBarHeight())
    client.y += m_window->HorizontalBarHeight();
  return client;
}

void kScrollHelper::UpdateScrollInfo()
{
  if (!m_window || !m_window->IsWindow())
    return;
  const wxSize client = ClientSizeWithBars();
  // Page and position are passed by reference and updated in place; the result is how far the
  // content must move.
  const int dx = UpdateBar(Bar::kHorizontal, client.x, m_display.x, m_page.x, m_position.x);
  const int dy = UpdateBar(Bar::kVertical, client.y, m_display.y, m_page.y, m_position.y);
  if (dx != 0 || dy != 0)
    m_window->ScrollContent(dx, dy);
}

int kScrollHelper::UpdateBar(Bar bar, int windowSize, int displaySize, int& page, int& position)
{
  // Read before SetBar overwrites it, since the returned move is the old bar position less the new
  // one.
  const int current = m_window->GetBar(bar).position;
  ScrollBarState state;
  if (windowSize < displaySize) {
    // The range counts from 0, so content of 1000 pixels ends at 999.
    state.maximum = displaySize - 1;
    // The same part stays in view: the position shrinks or grows with the page.
    if (page > 0 && position > 0)
      position = static_cast<int>(static_cast<double>(position) * windowSize / page);
    // Stored only after the scaling, which needs the old page: position 200 with page 400 becomes
    // 150 when the window shrinks to 300.
    page = windowSize;
    // No further than the last full page less a pixel.
    position = std::min(position, displaySize - windowSize - 1);
  } else {
    // The whole content shows: no range, back to the start.
    page = 0;
    position = 0;
  }
  state.page = page;
  state.position = position;
  m_window->SetBar(bar, state);
  // Positive when the position fell, which moves the content right or down again.
  return current - position;
}

void kScrollHelper::OnHScroll(UINT code, int trackPosition)
{
  OnScroll(Bar::kHorizontal, code, trackPosition);
}

void kScrollHelper::OnVScroll(UINT code, int trackPosition)
{
  OnScroll(Bar::kVertical, code, trackPosition);
}

void kScrollHelper::OnScroll(Bar bar, UINT code, int trackPosition)
{
  if (!m_window)
    return;
  const bool horizontal = bar == Bar::kHorizontal;
  const int page = horizontal ? m_page.x : m_page.y;
  const int position = horizontal ? m_position.x : m_position.y;
  int step = 0;
  switch (code) {
  case kLineUp:
    step = -kLineStep;
    break;
  case kLineDown:
    step = kLineStep;
    break;
  case kPageUp:
    step = -page;
    break;
  case kPageDown:
    step = page;
    break;
  case kThumbPosition:
  case kThumbTrack:
    // The thumb reports an absolute position, so it is turned into a distance from the present
    // one.
    step = trackPosition - position;
    break;
  default:
    return;
  }
  Scroll(bar, step);
}

void kScrollHelper::Scroll(Bar bar, int step)
{
  const bool horizontal = bar == Bar::kHorizontal;
  int& position = horizontal ? m_position.x : m_position.y;
  const int display = horizontal ? m_display.x : m_display.y;
  const int page = horizontal ? m_page.x : m_page.y;
  // Not past the last page, not before the start.
  if (position + step > display - page)
    step = display - page - position;
  // With display 1000 and page 400, a step of 60 from 580 is cut to 20; from 30, a step of -60
  // becomes -30.
  if (position + step < 0)
    step = -position;
  if (step == 0)
    return;
  // The position is a reference to the member, so this also updates what GetScrollPos returns.
  position += step;
  ScrollBarState state = m_window->GetBar(bar);
  state.position = position;
  m_window->SetBar(bar, state);
  // The content moves against the bar.
  m_window->ScrollContent(horizontal ? -step : 0, horizontal ? 0 : -step);
}

BOOL kScrollHelper::OnMouseWheel(int delta, int lines)
{
  if (!m_window)
    return FALSE;
  const ScrollBarState vertical = m_window->GetBar(Bar::kVertical);
  // UpdateBar leaves the maximum at 0 when the whole height fits, so the wheel is reported as
  // unused.
  if (vertical.maximum == 0)
    return FALSE;
  if (lines == kWheelPageScroll) {
    OnScroll(Bar::kVertical, delta > 0 ? kPageUp : kPageDown, 0);
    return TRUE;
  }
  // Lines turned, in whole notches; a few lines make one step, more make a step per three lines.
  const int count = std::abs(delta) / 120 * lines;
  // One notch of 3 lines gives one step, two notches give 6 / 3 = 2; a turn under 120 counts 0
  // lines but still makes one step.
  const int steps = count < 6 ? 1 : count / 3;
  const int step = delta > 0 ? -kLineStep : kLineStep;
  for (int i = 0; i < steps; ++i)
    Scroll(Bar::kVertical, step);
  return TRUE;
}

void kScrollHelper::ScrollToOrigin(bool horizontal, bool vertical)
{
  if (!m_window)
    return;
  const auto back = [this](Bar bar, int display, int page, int& position) {
    // The page is 0 while the content fits, so such a direction is left alone.
    if (display <= 0 || page <= 0 || position <= 0)
      return;
    const int old = position;
    position = 0;
    ScrollBarState state = m_window->GetBar(bar);
    state.position = 0;
    m_window->SetBar(bar, state);
    m_window->ScrollContent(bar == Bar::kHorizontal ? old : 0, bar == Bar::kHorizontal ? 0 : old);
  };
  if (horizontal)
    back(Bar::kHorizontal, m_display.x, m_page.x, m_position.x);
  if (vertical)
    back(Bar::kVertical, m_display.y, m_page.y, m_position.y);
}
