#pragma once
// A drawing window as the drawing context sees it, without the window toolkit: the drawing windows
// implement it over their toolkit window.

class IDrawingWindow {
public:
  virtual ~IDrawingWindow() = default;

  // Moves the window's contents by dx, dy device pixels and invalidates what is uncovered.
  virtual void ScrollWindow(int dx, int dy) = 0;
};
