#pragma once
// A drawing window as its context and drawing context see it, without the window toolkit: the drawing
// windows implement it over their toolkit window; messages go through their message target
// (afx/MessageTarget.h). Cursors are numbers: system cursors 32512-32651, else resource cursors.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

class IDrawingWindow {
public:
  virtual ~IDrawingWindow() = default;

  // Moves the window's contents by dx, dy device pixels and invalidates what is uncovered.
  virtual void ScrollWindow(int dx, int dy) = 0;
  // Marks the device rectangle for repainting, erasing its background first when `erase`.
  virtual void RefreshRect(const RECT& r, bool erase) = 0;
  // Paints what is marked for repainting now.
  virtual void Update() = 0;
  // Queue the message for the window, or for the frame window that holds it; false when it could
  // not be queued.
  virtual bool PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual bool PostToParentFrame(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // The window's outer rectangle in its own client coordinates.
  virtual RECT Qry_WindowRectInClient() const = 0;
  // The client area in device pixels, from (0, 0).
  virtual RECT Qry_ClientRect() const = 0;
  // Between Freeze and Thaw the window does not repaint.
  virtual void Freeze() = 0;
  virtual void Thaw() = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  virtual void SetCursor(int cursor) = 0;
};
