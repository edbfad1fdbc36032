#pragma once
// A wx window as the drawing context and the window context see it (IDrawingWindow). Messages posted
// to it arrive as MessageEvents through its message target; messages for the parent frame are queued
// to the top-level window.

#include "geometry/figures/input/IDrawingWindow.h"
#include "wx/WindowMessageTarget.h"

#include <functional>

class ICommandButtonHolder;
class wxWindow;

class WxDrawingWindow : public IDrawingWindow {
public:
  // `stale` runs whenever a part of the window is marked for repainting.
  WxDrawingWindow(wxWindow& window, std::function<void()> stale);

  void ScrollWindow(int dx, int dy) override;
  void RefreshRect(const RECT& r, bool erase) override;
  void Update() override;
  bool PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool PostToParentFrame(UINT msg, WPARAM wParam, LPARAM lParam) override;
  RECT Qry_WindowRectInClient() const override;
  RECT Qry_ClientRect() const override;
  void Freeze() override;
  void Thaw() override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  // System cursor numbers (the arrow 32512 and its kin) are the toolkit's stock cursors; other
  // numbers are cursors of the current resource library, the arrow when it has none.
  void SetCursor(int cursor) override;
  int Qry_HScrollBarHeight() const override;
  bool Qry_ClientToScreen(POINT& point) const override;
  void Exec_NotifyGrid(int code) override;
  // The view that hosts the window, which shapes post their requests to; 0 for none.
  TargetId Qry_HostView() const override { return m_hostView; }
  void SetHostView(TargetId view) { m_hostView = view; }
  // The target that messages posted to the window go through.
  TargetId Qry_Target() const { return m_target.Id(); }
  // Command buttons go to the holder; without one the window has none.
  void SetButtonHolder(ICommandButtonHolder* holder) { m_buttons = holder; }
  bool Qry_HasButton(const ButtonPath& path) override;
  void Exec_AddButton(const ButtonPath& path, std::string text) override;
  void Exec_RemoveButton(const ButtonPath& path) override;
  void Exec_ShowButton(const ButtonPath& path, bool show) override;

private:
  wxWindow& m_window;
  std::function<void()> m_stale;
  WindowMessageTarget m_target;
  ICommandButtonHolder* m_buttons = nullptr;
  TargetId m_hostView = 0;
};

class CDC;
class wxCursor;
class wxRect;

// The cursor of the number, as WxDrawingWindow::SetCursor shows it.
wxCursor CursorOfNumber(int cursor);
// A toolkit rectangle as a device rectangle, its right and bottom edges outside.
RECT ToDeviceRect(const wxRect& r);
// The paint of a window that erases and paints in one picture of its client size: `draw` fills the
// picture (the client rectangle from (0, 0)), which is then shown. Nothing for an empty client area.
void PaintThroughPicture(wxWindow& window, const std::function<void(CDC& picture, const RECT& client)>& draw);
