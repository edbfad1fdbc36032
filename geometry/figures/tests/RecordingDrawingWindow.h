#pragma once
// A drawing window that records what its context and drawing context ask of it, one line each.

#include "geometry/figures/IDrawingWindow.h"
#include "tests/support/CallRecorder.h"

#include <string>

class RecordingDrawingWindow : public IDrawingWindow, public CallRecorder {
public:
  RECT windowRect{0, 0, 0, 0};  // what Qry_WindowRectInClient answers
  RECT clientRect{0, 0, 0, 0};  // what Qry_ClientRect answers

  void ScrollWindow(int dx, int dy) override { calls.push_back("Scroll " + Text(POINT{dx, dy})); }
  void RefreshRect(const RECT& r, bool erase) override
  {
    calls.push_back("Refresh " + Text(r) + (erase ? " erase" : ""));
  }
  void Update() override { calls.push_back("Update"); }
  bool PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    calls.push_back("Post " + Message(msg, wParam, lParam));
    return true;
  }
  bool PostToParentFrame(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    calls.push_back("PostToFrame " + Message(msg, wParam, lParam));
    return true;
  }
  RECT Qry_WindowRectInClient() const override { return windowRect; }
  RECT Qry_ClientRect() const override { return clientRect; }
  void Freeze() override { calls.push_back("Freeze"); }
  void Thaw() override { calls.push_back("Thaw"); }
  void CaptureMouse() override { calls.push_back("Capture"); }
  void ReleaseMouse() override { calls.push_back("Release"); }
  void SetCursor(int cursor) override { calls.push_back("Cursor " + std::to_string(cursor)); }

private:
  static std::string Message(UINT msg, WPARAM wParam, LPARAM lParam)
  {
    return std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
  }
};
