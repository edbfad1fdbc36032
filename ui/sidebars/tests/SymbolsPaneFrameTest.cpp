// The editor frame's symbols pane with the symbol bar start-up installs: the modal editor's pane shows
// the scene's layer tabs and its layer's panel as the modeless editor's does. The panels' lists lay
// out their items when the toolkit's loop goes idle (the generic list and tree controls of GTK do), so
// a pane that never gets its idle time stays empty.

#include "control/tests/HostDispatch.h"
#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "control/ui/frame/FrameParts.h"
#include "symbols/ui/CSymbolBarTab.h"
#include "ui/ribbon/tests/EditorShellFixture.h"
#include "ui/sidebars/CSymbolBar.h"
#include "ui/sidebars/SymbolBarInstall.h"

#include <chrono>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/panel.h>
#include <wx/timer.h>

namespace symbols_pane_frame_test {
namespace {

class IdleCountingPanel : public wxPanel {
public:
  explicit IdleCountingPanel(wxWindow* parent) : wxPanel(parent)
  {
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
      ++idleTimes;
      event.Skip();
    });
  }
  int idleTimes = 0;
};

class SymbolsPaneFrameTest : public EditorShellFixture {
protected:
  SymbolsPaneFrameTest()
  {
    InstallSymbolBar();
    AddBox(SRect(0, 100, 100, 0));
  }
  ~SymbolsPaneFrameTest() override
  {
    CloseEditor();
    SetSymbolToolServices(m_previousTools);
  }

  // The layer tabs the frame's symbol bar shows once its layer's panel has had idle time; -1 without a
  // bar or before.
  static int ShownTabs(const kCtrlEditDrawingFrame& frame)
  {
    const IFrameSymbolBar* part = frame.GetSymbolBar();
    const auto* bar = part != nullptr ? dynamic_cast<const CSymbolBar*>(part->Window()) : nullptr;
    if (bar == nullptr || !bar->IsShownOnScreen() || !bar->GetContentWindow() ||
        !bar->GetContentWindow()->IsShownOnScreen() || IdleTimes(*bar->GetContentWindow()) == 0)
      return -1;
    return bar->GetTabs().GetTabCount();
  }

  // Each layer's panel is a plain panel in the bar that counts its idle times: the library's browser is
  // not what is tested.
  static int IdleTimes(const wxWindow& panel)
  {
    const auto* counting = dynamic_cast<const IdleCountingPanel*>(&panel);
    return counting ? counting->idleTimes : 0;
  }
  SymbolToolServices m_previousTools =
      SetSymbolToolServices(SymbolToolServices{[](const SymbolDialogRequest& request) -> wxWindow* {
                                                 auto* panel = new IdleCountingPanel(request.bar.Window());
                                                 panel->Hide();
                                                 return panel;
                                               },
                                               {}});
};

TEST_F(SymbolsPaneFrameTest, TheModelessEditorsPaneShowsTheScenesLayers)
{
  kCtrlEditDrawingFrame& frame = OpenEditor();
  EXPECT_TRUE(RunEventLoopUntil([&] { return ShownTabs(frame) > 0; }, std::chrono::seconds(10)))
      << ShownTabs(frame) << " tabs";
}

// The modal editor runs its own loop: what the pane needs must come through that loop alone, so the
// test only watches, from a timer, and ends the editor once the tabs show or the wait is over.
TEST_F(SymbolsPaneFrameTest, TheModalEditorsPaneShowsTheScenesLayers)
{
  int tabs = -1;
  wxTimer watch;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (m_frame == nullptr || !m_frame->IsShown())
      return;
    tabs = ShownTabs(*m_frame);
    if (tabs > 0 || std::chrono::steady_clock::now() > end) {
      watch.Stop();
      Command(*m_frame, Commands::kDiscardChanges);
    }
  });
  watch.Start(20);
  const Answer answer = CallMethod(m_control.Dispatch(), "OpenDrawingEditor");
  watch.Stop();
  ASSERT_EQ(answer.hr, S_OK) << answer.description;
  EXPECT_GT(tabs, 0) << "the pane shows the scene's layers";
}

}  // namespace
}  // namespace symbols_pane_frame_test
