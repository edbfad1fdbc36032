/*
 * Turns the calls navigation makes on its frame into short text lines, so a test can compare one
 * list with what it expects. Methods that change a view or pane also update the fields the query
 * methods read, so a later question sees the effect of an earlier call. Lines are appended in call
 * order, and Take hands them over and starts a new list.
 */
#include "control/tests/NavigationFrameFake.h"

#include "drawing/drawings/kDrawing.h"

#include <cstdio>

namespace {

std::string PaneName(FramePane pane)
{
  // Anything other than Navigation is named "symbols", so a new pane value would need a case of
  // its own here.
  return pane == FramePane::Navigation ? "nav" : "symbols";
}

std::string Message(const char* what, UINT msg, WPARAM wParam, LPARAM lParam)
{
  // The message and its parameters are written in decimal: message 5 with 1 and 0 under "to frame"
  // gives "to frame 5 1 0".
  return std::string(what) + " " + std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
}

std::string Hex(DWORD value)
{
  char text[16];
  // No prefix and no padding, so 0x801000 gives "801000" and 0 gives "0". The eight digits of a
  // full DWORD and the terminator fit well within the buffer.
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

}  // namespace

std::string ViewName(FrameView view)
{
  // The map is answered before ViewKindOf is asked, so it appears by word and the other views by
  // number.
  return view == FrameView::Map ? "map" : std::to_string(ViewKindOf(&view));
}

std::vector<std::string> NavigationFrameFake::Take()
{
  std::vector<std::string> taken;
  // Swapping with an empty vector leaves calls empty, so a second Take in a row returns nothing.
  taken.swap(calls);
  return taken;
}

void NavigationFrameFake::ActivateView(FrameView view)
{
  active = view;
  visible.insert(view);
  calls.push_back("activate " + ViewName(view));
}

void NavigationFrameFake::ShowView(FrameView view)
{
  visible.insert(view);
  calls.push_back("show " + ViewName(view));
}

void NavigationFrameFake::HideView(FrameView view)
{
  // Only visibility changes; a hidden view that was active is still what ActiveView returns.
  visible.erase(view);
  calls.push_back("hide " + ViewName(view));
}

void NavigationFrameFake::SendToView(FrameView view, UINT msg, WPARAM wParam, LPARAM lParam)
{
  calls.push_back(Message(("to view " + ViewName(view)).c_str(), msg, wParam, lParam));
}

void NavigationFrameFake::ShowPane(FramePane pane)
{
  closed.erase(pane);
  calls.push_back("pane show " + PaneName(pane));
}

void NavigationFrameFake::CollapsePane(FramePane pane)
{
  // The closed set is left as it is, so IsPaneClosed answers the same before and after a collapse.
  calls.push_back("pane collapse " + PaneName(pane));
}

void NavigationFrameFake::ClosePane(FramePane pane)
{
  closed.insert(pane);
  calls.push_back("pane close " + PaneName(pane));
}

void NavigationFrameFake::ShowEditorSideWindows(bool show)
{
  calls.push_back(show ? "side windows show" : "side windows hide");
}

bool NavigationFrameFake::EditorWindow(EditorWindowState& state) const
{
  // Without a window the caller's state is left untouched, so only a true result makes it
  // meaningful.
  if (!editorWindow)
    return false;
  state = *editorWindow;
  return true;
}

void NavigationFrameFake::PrepareForView(kDrawing& drawing)
{
  calls.push_back("prepare " + drawing.GetName());
}

void NavigationFrameFake::ShowPropertiesBar(bool show)
{
  propertiesVisible = show;
  calls.push_back(show ? "properties show" : "properties hide");
}

void NavigationFrameFake::SetPropertiesTarget(DWORD drawingId)
{
  calls.push_back("properties target " + std::to_string(drawingId));
}

void NavigationFrameFake::SetWebEditorDrawing(DWORD drawingId)
{
  calls.push_back("web drawing " + std::to_string(drawingId));
}

void NavigationFrameFake::PostToFormEntryWindow(UINT msg, WPARAM wParam, LPARAM lParam)
{
  calls.push_back(Message("post form entry", msg, wParam, lParam));
}

void NavigationFrameFake::SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam)
{
  calls.push_back(Message("to frame", msg, wParam, lParam));
}

void NavigationFrameFake::SendToMainWindowDescendants(UINT msg, WPARAM wParam, LPARAM lParam)
{
  calls.push_back(Message("to main descendants", msg, wParam, lParam));
}

void NavigationFrameFake::RefreshNavigator(bool rebuildFirst)
{
  calls.push_back(rebuildFirst ? "navigator refresh rebuilt" : "navigator refresh");
}

void NavigationFrameFake::SendToSymbolBarDescendants(UINT msg, WPARAM wParam, LPARAM lParam)
{
  calls.push_back(Message("to symbol bar", msg, wParam, lParam));
}

void NavigationFrameFake::ShowRibbonContext(int kind, DWORD allowMask, DWORD contextMask)
{
  calls.push_back("ribbon " + std::to_string(kind) + " " + Hex(allowMask) + " " + Hex(contextMask));
}
