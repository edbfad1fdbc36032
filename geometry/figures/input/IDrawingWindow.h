#pragma once
// A drawing window as its context and drawing context see it, without the window toolkit: the drawing
// windows implement it over their toolkit window; messages go through their message target
// (afx/MessageTarget.h). Cursors are numbers: system cursors 32512-32651, else resource cursors.
//
// Objects of a diagram may have the window show command buttons just above them. A button is named by
// the identifiers of the object it belongs to (drawing, layer, shape and element); the calls keep the
// numbers of the window's handlers. Only the editing window holds buttons: every other window answers
// that it has none and ignores the rest.

#include "afx/MessageTarget.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <array>
#include <string>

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
  // The height of a horizontal scroll bar in device pixels, as the system draws it.
  virtual int Qry_HScrollBarHeight() const = 0;

  // Drawing, layer, shape and element identifiers of the object a button belongs to.
  using ButtonPath = std::array<DWORD, 4>;
  // 1812: whether a button of exactly this path is registered.
  virtual bool Qry_HasButton(const ButtonPath&) { return false; }
  // 1813: registers a push button for the path, placed just above the object it names, from the text
  // "caption|image number|tool tip" (image 0: none).
  virtual void Exec_AddButton(const ButtonPath&, std::string) {}
  // 1814: removes the button of the path.
  virtual void Exec_RemoveButton(const ButtonPath&) {}
  // 1815: shows or hides the button of the path.
  virtual void Exec_ShowButton(const ButtonPath&, bool) {}
  // The view that holds the window, to which the window's objects post requests; 0 when none does.
  virtual TargetId Qry_HostView() const { return 0; }

  // The mouse pointer in client pixels; false when the window cannot tell.
  virtual bool Qry_CursorPos(POINT& /*point*/) const { return false; }
  // The client point in screen pixels; false when the window cannot tell.
  virtual bool Qry_ClientToScreen(POINT& /*point*/) const { return false; }
  // Whether part of the window is marked for repainting and not yet painted.
  virtual bool Qry_HasUpdateRegion() const { return false; }
  // Takes the keyboard focus.
  virtual void SetKeyboardFocus() {}
  // 1725: sends the grid window beside the window (child 4157 of its parent) message 1725 with the
  // code; nothing when there is none.
  virtual void Exec_NotifyGrid(int /*code*/) {}
};
