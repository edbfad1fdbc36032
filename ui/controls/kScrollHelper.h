#pragma once
// Makes the content of a dialog or child window scrollable when the window is smaller than the
// content's display size: the window's scroll bars follow its size, and scroll-bar and wheel input
// move the content in 60-pixel lines. The owning window hands its size, scroll and wheel events on
// (BindScrollHelper does it for a toolkit window); the helper reaches the window through
// IScrollWindow, which tests fake.

#include "afx/WinTypes.h"

#include <memory>
#include <wx/gdicmn.h>

class wxWindow;

// One scroll bar's state: the range from 0 to `maximum`, the visible `page` and the `position`.
struct ScrollBarState {
  int maximum = 0;
  int page = 0;
  int position = 0;
};

// What the helper asks of its window.
class IScrollWindow {
public:
  enum class Bar { kHorizontal, kVertical };

  virtual ~IScrollWindow() = default;
  // False once the window is gone.
  virtual bool IsWindow() const = 0;
  virtual wxSize ClientSize() const = 0;
  // The whole window, frame and scroll bars included.
  virtual wxSize WindowSize() const = 0;
  // The width of a vertical and the height of a horizontal scroll bar.
  virtual int VerticalBarWidth() const = 0;
  virtual int HorizontalBarHeight() const = 0;
  virtual ScrollBarState GetBar(Bar bar) const = 0;
  // Sets the bar and redraws it.
  virtual void SetBar(Bar bar, const ScrollBarState& state) = 0;
  // Moves the window's content by (dx, dy) pixels.
  virtual void ScrollContent(int dx, int dy) = 0;
};

class kScrollHelper {
public:
  // One line step in either direction, in pixels.
  static constexpr int kLineStep = 60;
  // The wheel's lines per notch when the system scrolls a page per notch.
  static constexpr int kWheelPageScroll = -1;
  // Scroll codes: line up or left, line down or right, page up or left, page down or right, thumb
  // position, thumb track.
  static constexpr UINT kLineUp = 0;
  static constexpr UINT kLineDown = 1;
  static constexpr UINT kPageUp = 2;
  static constexpr UINT kPageDown = 3;
  static constexpr UINT kThumbPosition = 4;
  static constexpr UINT kThumbTrack = 5;

  void AttachWnd(std::shared_ptr<IScrollWindow> window) { m_window = std::move(window); }
  void DetachWnd() { m_window.reset(); }

  // Stores the content's size and brings the bars in line with the window.
  void SetDisplaySize(int width, int height);
  wxSize GetDisplaySize() const { return m_display; }
  wxPoint GetScrollPos() const { return m_position; }
  wxSize GetPage() const { return m_page; }

  // Moves back to the start in each direction asked for that is scrolled.
  void ScrollToOrigin(bool horizontal, bool vertical);
  // A scroll bar's input: the scroll code and, for the thumb, the track position.
  void OnHScroll(UINT code, int trackPosition);
  void OnVScroll(UINT code, int trackPosition);
  // A wheel turn of `delta` (120 a notch, positive away from the user) at `lines` lines a notch, or
  // kWheelPageScroll; FALSE when there is nothing to scroll vertically.
  BOOL OnMouseWheel(int delta, int lines);
  void OnSize(int width, int height);
  void UpdateScrollInfo();

private:
  using Bar = IScrollWindow::Bar;
  // The client size as if no scroll bar were shown.
  wxSize ClientSizeWithBars() const;
  // Sets one bar for the window size and the display size; the content's move for it.
  int UpdateBar(Bar bar, int windowSize, int displaySize, int& page, int& position);
  // Clamps the step to the content and applies it to the bar, the position and the content.
  void Scroll(Bar bar, int step);
  void OnScroll(Bar bar, UINT code, int trackPosition);

  std::shared_ptr<IScrollWindow> m_window;
  wxSize m_page;
  wxSize m_display;
  wxPoint m_position;
};

// The helper's window over a toolkit window.
std::shared_ptr<IScrollWindow> MakeScrollWindow(wxWindow& window);
// Attaches the helper to the window and hands it the window's size, scroll and wheel events; the
// helper must outlive the window's events (a member of the window's owner).
void BindScrollHelper(wxWindow& window, kScrollHelper& helper);
