/*
 * Lets tests script a window and then compare what was asked of it with an expected transcript.
 * The geometry queries and Qry_HostView answer straight from the public fields and leave no trace,
 * while the commands append their text to the inherited `calls` in the order they arrive. Nothing
 * is carried out or paired: a Thaw without a Freeze is just another entry, so a test checks
 * ordering through the transcript alone.
 */
#pragma once
// A drawing window that records what its context, its drawing context and the objects it shows ask of
// it, one line each. Its button registry holds the buttons added and not removed since.

#include "geometry/figures/input/IDrawingWindow.h"
#include "tests/support/CallRecorder.h"

#include <set>
#include <string>

class RecordingDrawingWindow : public IDrawingWindow, public CallRecorder {
public:
  RECT windowRect{0, 0, 0, 0};   // what Qry_WindowRectInClient answers
  RECT clientRect{0, 0, 0, 0};   // what Qry_ClientRect answers
  int hScrollBarHeight = 17;     // what Qry_HScrollBarHeight answers
  TargetId hostView = 0;         // what Qry_HostView answers
  std::set<ButtonPath> buttons;  // the registered buttons

  void ScrollWindow(int dx, int dy) override { calls.push_back("Scroll " + Text(POINT{dx, dy})); }
  void RefreshRect(const RECT& r, bool erase) override
  {
    // The suffix appears only for an erasing refresh; otherwise the entry ends after the
    // rectangle.
    calls.push_back("Refresh " + Text(r) + (erase ? " erase" : ""));
  }
  void Update() override { calls.push_back("Update"); }
  bool PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    calls.push_back("Post " + Message(msg, wParam, lParam));
    // The answer is fixed, so callers see each post succeed.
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
  int Qry_HScrollBarHeight() const override { return hScrollBarHeight; }
  // Asking is itself recorded, which is why this query is not const like the geometry ones.
  bool Qry_HasButton(const ButtonPath& path) override
  {
    calls.push_back("HasButton " + PathText(path));
    return buttons.count(path) != 0;
  }
  void Exec_AddButton(const ButtonPath& path, std::string text) override
  {
    calls.push_back("AddButton " + PathText(path) + " " + text);
    // Adding a path twice gives two entries in `calls` but one in the set; the text is kept only
    // in the transcript.
    buttons.insert(path);
  }
  void Exec_RemoveButton(const ButtonPath& path) override
  {
    calls.push_back("RemoveButton " + PathText(path));
    buttons.erase(path);
  }
  void Exec_ShowButton(const ButtonPath& path, bool show) override
  {
    // Visibility does not touch the registry, so Qry_HasButton still finds a hidden button.
    calls.push_back((show ? "ShowButton " : "HideButton ") + PathText(path));
  }
  TargetId Qry_HostView() const override { return hostView; }
  void Exec_NotifyGrid(int code) override { calls.push_back("NotifyGrid " + std::to_string(code)); }

private:
  static std::string PathText(const ButtonPath& path)
  {
    return std::to_string(path[0]) + " " + std::to_string(path[1]) + " " + std::to_string(path[2]) + " " +
           std::to_string(path[3]);
  }
  // WPARAM is unsigned and LPARAM signed, so -1 prints as a huge number in the first and as -1 in
  // the second.
  static std::string Message(UINT msg, WPARAM wParam, LPARAM lParam)
  {
    return std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
  }
};
