/*
 * Keeps the drawing core's requests as plain data, so that tests can compare them once the core
 * has run. HostFake hands out two further fakes: the template panel, which it owns, and command
 * buttons, which belong to the caller. A button writes through a reference into a ButtonRecord
 * held by the host, which therefore has to outlive the buttons it made. What the core is to see,
 * such as the client area, the cursor and the capture, is set in public fields before the call.
 */
#pragma once
// A drawing window's host that records what the window-free rules ask of it, and its template panel.

#include "control/windows/ICommandButton.h"
#include "control/windows/IDrawingHost.h"
#include "control/windows/ITemplatePanel.h"
#include "control/windows/kDrawingView.h"

#include <memory>
#include <string>
#include <vector>

namespace control_test {

class TemplatePanelFake : public ITemplatePanel {
public:
  bool IsShown() const override { return shown; }
  // Returns whether the visibility changed, yet logs the request either way: Show(false) on a
  // fresh panel returns false and still adds an entry.
  bool Show(bool show) override
  {
    const bool changed = shown != show;
    shown = show;
    changes.push_back(show);
    return changed;
  }
  SIZE Qry_Size() const override { return {200, 100}; }
  void Move(int x, int y) override { place = POINT{x, y}; }

  bool shown = false;
  std::vector<bool> changes;
  POINT place{-1, -1};
};

// What the host's command buttons went through, kept by the host so that it outlives them.
struct ButtonRecord {
  std::string caption;
  int controlId = 0;
  std::string toolTip;
  RECT rect{0, 0, 25, 25};
  bool shown = false;
  bool alive = true;
};

// A command button with fixed metrics: 8 by 14 pixels a character; bitmap 109 is 16 by 15.
class CommandButtonFake : public ICommandButton {
public:
  static constexpr UINT kKnownBitmap = 109;

  explicit CommandButtonFake(ButtonRecord& record) : m_record(record) {}
  ~CommandButtonFake() override { m_record.alive = false; }

  // Keeps the top left corner: {10, 20, 35, 45} becomes {10, 20, 26, 35}. An unknown id answers
  // {0, 0} and leaves the rectangle as it was.
  SIZE Exec_SetBitmap(UINT bitmapId) override
  {
    if (bitmapId != kKnownBitmap)
      return {0, 0};
    m_record.rect.right = m_record.rect.left + 16;
    m_record.rect.bottom = m_record.rect.top + 15;
    return {16, 15};
  }
  // Counts char elements: "Next" gives 32 by 14, and an empty text 0 by 14.
  SIZE Qry_TextExtent(const std::string& text) const override { return {8 * static_cast<LONG>(text.size()), 14}; }
  void SetToolTip(const std::string& tip) override { m_record.toolTip = tip; }
  RECT Qry_Rect() const override { return m_record.rect; }
  void SetRect(const RECT& rect) override { m_record.rect = rect; }
  void Show(bool show) override { m_record.shown = show; }
  bool IsShown() const override { return m_record.shown; }
  bool IsWindow() const override { return true; }

private:
  ButtonRecord& m_record;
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
  // With buttonsCanBeMade off the caller gets null and no record is added, so `buttons` counts the
  // buttons that were really made.
  std::unique_ptr<ICommandButton> CreateCommandButton(const std::string& caption, int controlId) override
  {
    if (!buttonsCanBeMade)
      return nullptr;
    // The records sit behind unique_ptr because the button keeps a reference: growing the vector
    // moves the pointers, not the records.
    ButtonRecord& record = *buttons.emplace_back(std::make_unique<ButtonRecord>());
    record.caption = caption;
    record.controlId = controlId;
    return std::make_unique<CommandButtonFake>(record);
  }
  int Qry_EdgeHeight() const override { return 2; }
  void InvalidateRect(const RECT& rect) override { repainted.push_back(rect); }

  RECT client{0, 0, 400, 300};
  POINT cursor{0, 0};
  bool captured = false;
  std::vector<std::string> calls;
  kDrawingView::ScrollBar horizontal;
  kDrawingView::ScrollBar vertical_;
  int barUpdates = 0;
  std::unique_ptr<TemplatePanelFake> panel;
  bool buttonsCanBeMade = true;
  // In order of creation; a destroyed button's entry stays, with `alive` false.
  std::vector<std::unique_ptr<ButtonRecord>> buttons;
  std::vector<RECT> repainted;
};

}  // namespace control_test
