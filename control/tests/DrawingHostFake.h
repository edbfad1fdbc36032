#pragma once
// A drawing window's host that records what the window-free rules ask of it, and its template panel.

#include "control/IDrawingHost.h"
#include "control/ITemplatePanel.h"
#include "control/kDrawingView.h"

#include <memory>
#include <string>
#include <vector>

namespace control_test {

class TemplatePanelFake : public ITemplatePanel {
public:
  bool IsShown() const override { return shown; }
  void Show(bool show) override
  {
    shown = show;
    changes.push_back(show);
  }
  SIZE Qry_Size() const override { return {200, 100}; }
  void Move(int x, int y) override { place = POINT{x, y}; }

  bool shown = false;
  std::vector<bool> changes;
  POINT place{-1, -1};
};

class HostFake : public IDrawingHost {
public:
  // Input.
  void ApplyCursor(int) override {}
  void ShowContextMenu(int, const SPoint&, const std::vector<kDrawWndContext::MenuItem>&, bool) override {}
  void DrawHighlight(CObject&) override {}
  void EraseHighlight(CObject&) override {}
  void NotifyGrid(int code) override { calls.push_back("grid " + std::to_string(code)); }
  void StopAutoScroll() override { calls.push_back("stop auto-scroll"); }
  void StartDrag(UINT format, const GlobalBlock&) override { calls.push_back("drag " + std::to_string(format)); }
  // View.
  RECT Qry_ClientRect() const override { return client; }
  void Invalidate() override { calls.push_back("invalidate"); }
  void UpdateNow() override { calls.push_back("update"); }
  void ScrollContents(int dx, int dy) override
  {
    calls.push_back("scroll " + std::to_string(dx) + " " + std::to_string(dy));
  }
  void SetScrollBar(bool vertical, const kDrawingView::ScrollBar& bar) override
  {
    (vertical ? vertical_ : horizontal) = bar;
    ++barUpdates;
  }
  void StartAutoScroll() override { calls.push_back("start auto-scroll"); }
  POINT Qry_CursorPosition() const override { return cursor; }
  bool Qry_HasCapture() const override { return captured; }
  ITemplatePanel* Qry_TemplatePanel() override { return panel.get(); }
  void RecreateTemplatePanel() override { panel = std::make_unique<TemplatePanelFake>(); }

  RECT client{0, 0, 400, 300};
  POINT cursor{0, 0};
  bool captured = false;
  std::vector<std::string> calls;
  kDrawingView::ScrollBar horizontal;
  kDrawingView::ScrollBar vertical_;
  int barUpdates = 0;
  std::unique_ptr<TemplatePanelFake> panel;
};

}  // namespace control_test
