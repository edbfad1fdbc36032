#pragma once
// A stand-in for the editor frame as the case start and the case manager see it: the navigation works
// on a NavigationFrameFake, the navigator window and the form entry window's context are set by the
// test, and every other call is noted as a line ("navigator rebuild", "active view 1746").

#include "control/firstuse/IFirstUseFrame.h"
#include "control/navigation/FrameNavigation.h"
#include "control/tests/NavigationFrameFake.h"

#include <string>
#include <vector>

class FirstUseFrameFake : public IFirstUseFrame {
public:
  explicit FirstUseFrameFake(CCasebookDoc* document) : windows(document) {}

  NavigationFrameFake windows;
  FrameNavigation navigation{windows};
  bool navigatorWindow = true;
  kDrawWndContext* entryContext = nullptr;
  std::vector<std::string> calls;

  CCasebookDoc* Document() override { return windows.document; }
  FrameNavigation& Navigation() override { return navigation; }
  bool HasNavigatorWindow() const override { return navigatorWindow; }
  void RebuildNavigator() override { calls.push_back("navigator rebuild"); }
  void RefreshNavigator(bool) override { calls.push_back("navigator refresh"); }
  void LayOut() override { calls.push_back("layout"); }
  kDrawWndContext* FormEntryContext() override { return entryContext; }
  void SendToActiveView(UINT msg, WPARAM, LPARAM) override { calls.push_back("active view " + std::to_string(msg)); }
  void Exec_UpdateImageThumbnailForm() override { calls.push_back("thumbnails"); }
};
