// The editor frame's window-free rules: where it opens, how a run ends, and the modal loop.

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/editor/EditorFramePlacement.h"
#include "control/editor/IEditFrameWindow.h"
#include "control/editor/IModalEventSource.h"
#include "control/editor/kCtrlEditDrawingFrameCore.h"
#include "control/tests/ControlFixture.h"
#include "core/app/CEditorInstance.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/MessageBoxRecorder.h"

#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

constexpr UINT kScClose = 0xF060;
constexpr UINT kScMaximize = 0xF030;
constexpr UINT kQuit = 0x0012;

// The smallest size accepted is 500 by 400. For example 10 to 509 is 499 wide and gives the whole
// desktop, while 10 to 510 is exactly 500 and stays as requested. An inverted rectangle has a
// negative width (10 - 620 = -610) and falls under the same rule. A rectangle that is large enough
// but sticks out is cut at the desktop's edges.
TEST(EditorFramePlacementTest, TheRequestStaysOnTheDesktopOrTakesItWhole)
{
  const RECT desktop{0, 0, 1920, 1080};
  const struct {
    const char* name;
    RECT requested;
    RECT expected;
  } cases[] = {
      {"inside", {10, 10, 620, 460}, {10, 10, 620, 460}},
      {"narrower than 500", {10, 10, 300, 460}, desktop},
      {"negative left and top", {-50, -20, 700, 600}, {0, 0, 700, 600}},
      {"beyond right and bottom", {100, 100, 2500, 1500}, {100, 100, 1920, 1080}},
      {"499 wide", {10, 10, 509, 460}, desktop},
      {"500 wide", {10, 10, 510, 460}, {10, 10, 510, 460}},
      {"399 high", {10, 10, 620, 409}, desktop},
      {"400 high", {10, 10, 620, 410}, {10, 10, 620, 410}},
      {"inverted", {620, 460, 10, 10}, desktop},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditorFrameRect(c.requested, desktop), c.expected) << c.name;
}

// A frame window that records what the rules ask of it.
class RecordingWindow : public IEditFrameWindow, public CallRecorder {
public:
  // The id is written in decimal, so 0xF030 shows up as "Default 61488" in the expected calls.
  void DefaultSysCommand(UINT id, LPARAM) override { calls.push_back("Default " + std::to_string(id)); }
  void CancelBackstage() override { calls.push_back("CancelBackstage"); }
  void BaseSize(UINT type, int width, int height) override
  {
    calls.push_back("Size " + std::to_string(type) + " " + std::to_string(width) + " " + std::to_string(height));
  }
  bool IsWindowVisible() const override { return visible; }
  void UpdateCommandUI() override { calls.push_back("UpdateCommandUI"); }
  void SendIdleUpdate() override { calls.push_back("1725"); }
  void ShowSplashScreen() override { calls.push_back("Splash"); }

  bool visible = true;
};

// Events scripted for the modal loop: each is waiting already or arrives while the loop waits, and
// runs its action when pumped; the loop's pumps are noted in the window's calls.
class ScriptedEvents : public IModalEventSource {
public:
  struct Event {
    bool waiting;
    Pumped kind;
    std::function<void()> action;
  };

  explicit ScriptedEvents(RecordingWindow& window) : m_window(window) {}

  void Add(bool waiting, Pumped kind, std::function<void()> action = {})
  {
    m_events.push_back({waiting, kind, std::move(action)});
  }
  // Only the front event counts: a waiting event behind one that is yet to arrive is not pending.
  bool HasPending() override { return !m_events.empty() && m_events.front().waiting; }
  Pumped PumpOne() override
  {
    // An empty script would leave the loop waiting forever; the failure is recorded and Quit gets
    // the loop to return.
    if (m_events.empty()) {
      ADD_FAILURE() << "the loop waited for an event that never comes";
      return Pumped::Quit;
    }
    // The event leaves the queue and is noted before its action runs, so an action that clears the
    // window's calls also removes its own "Event" entry.
    Event event = std::move(m_events.front());
    m_events.pop_front();
    m_window.calls.push_back("Event");
    if (event.action)
      event.action();
    return event.kind;
  }
  void RepostQuit() override { m_window.calls.push_back("RepostQuit"); }

private:
  // Pumps go into the same list as the window's calls, which lets a test check the order of the
  // two against each other.
  RecordingWindow& m_window;
  std::deque<Event> m_events;
};

using Pumped = IModalEventSource::Pumped;

class EditorFrameCoreTest : public ControlFixture {
protected:
  RecordingWindow m_window;
  CEditorInstance m_editor;
  CCasebookDoc m_document;
};

TEST_F(EditorFrameCoreTest, TheCloseQuestionAndTheCommandsDecideTheKeepFlag)
{
  using Ending = std::function<void(kCtrlEditDrawingFrameCore&)>;
  const Ending close = [](kCtrlEditDrawingFrameCore& core) { core.OnClose(); };
  // Windows uses the low four bits of a system command id internally, so the close command may
  // arrive as 0xF062; it must still be taken as a close.
  const Ending systemClose = [](kCtrlEditDrawingFrameCore& core) { core.OnSysCommand(kScClose | 0x2, 0); };
  const Ending maximize = [](kCtrlEditDrawingFrameCore& core) { core.OnSysCommand(kScMaximize, 0); };
  const Ending save = [](kCtrlEditDrawingFrameCore& core) { core.OnSaveAndClose(); };
  const Ending discard = [](kCtrlEditDrawingFrameCore& core) { core.OnDiscardChanges(); };
  // The answer is what the box would return if it were shown. Where no question is expected it
  // often contradicts the result, as in "close, kept already", where IDNO must not clear the keep
  // flag. The plain close clears the modified flag once it ends the editor, but the system close
  // leaves it as it was.
  const struct {
    const char* name;
    Ending ending;
    bool modified;
    bool keepBefore;
    int answer;
    bool asked;
    bool ended;
    bool keepAfter;
    bool modifiedAfter;
    std::vector<std::string> window;
  } cases[] = {
      {"close, not modified", close, false, false, IDYES, false, true, false, false, {}},
      {"close, not modified, kept", close, false, true, IDNO, false, true, true, false, {}},
      {"close, kept already", close, true, true, IDNO, false, true, true, false, {}},
      {"close, yes", close, true, false, IDYES, true, true, true, false, {}},
      {"close, no", close, true, false, IDNO, true, true, false, false, {}},
      {"close, cancel", close, true, false, IDCANCEL, true, false, false, true, {}},
      {"system close, yes", systemClose, true, false, IDYES, true, true, true, true, {"CancelBackstage"}},
      {"system close, no", systemClose, true, false, IDNO, true, true, false, true, {"CancelBackstage"}},
      {"system close, cancel", systemClose, true, false, IDCANCEL, true, false, false, true, {}},
      {"system close, not modified", systemClose, false, false, IDNO, false, true, false, false, {"CancelBackstage"}},
      {"maximize", maximize, true, false, IDYES, false, false, false, true, {"Default 61488"}},
      {"save and close", save, true, false, IDNO, false, true, true, false, {}},
      {"discard changes", discard, true, true, IDYES, false, true, false, false, {}},
  };
  for (const auto& c : cases) {
    MessageBoxRecorder boxes(c.answer);
    m_window.calls.clear();
    // The document and the editor instance are shared by the cases, so both flags are set anew
    // before each run.
    m_document.SetModifiedFlag(c.modified);
    m_editor.SetKeepFlag(c.keepBefore);
    kCtrlEditDrawingFrameCore core(m_window, &m_editor, &m_document);
    ScriptedEvents events(m_window);
    // Clearing the calls drops the splash screen and the first idle step, so the list that is
    // checked later starts with what the ending itself does.
    events.Add(false, Pumped::Other, [&] {
      m_window.calls.clear();
      c.ending(core);
    });
    // An editor that stays open ends with the next event.
    events.Add(false, Pumped::Other, [&] {
      m_window.calls.push_back("Still open");
      // 7 differs from the 1 of an ended editor, so the result tells whether the ending or this
      // fallback stopped the loop.
      core.EndModalLoop(7);
    });
    const int result = core.RunEditorModalLoop(events);

    EXPECT_EQ(result, c.ended ? 1 : 7) << c.name;
    std::vector<std::string> window = c.window;
    // The ending arrived as an event that is no idle trigger, so no idle step comes between it and
    // the next pump.
    if (!c.ended)
      window.insert(window.end(), {"Event", "Still open"});
    EXPECT_EQ(m_window.calls, window) << c.name;
    if (c.asked) {
      ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
      EXPECT_EQ(boxes.shown[0].first, "Save changes to diagram?") << c.name;
      EXPECT_EQ(boxes.shown[0].second, MB_YESNOCANCEL | MB_ICONQUESTION) << c.name;
    } else {
      EXPECT_TRUE(boxes.shown.empty()) << c.name;
    }
    EXPECT_EQ(m_editor.GetKeepFlag(), c.keepAfter) << c.name;
    EXPECT_EQ(m_document.IsModified(), c.modifiedAfter) << c.name;
  }
}

// With the setting query answering 0 ordinary message boxes are off, yet the close question
// decides over the user's changes and must still appear.
TEST_F(EditorFrameCoreTest, TheQuestionIsAskedWhileMessageBoxesAreOff)
{
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 0; });
  ASSERT_FALSE(IsMessageDisplayOn());
  MessageBoxRecorder boxes(IDNO);
  m_document.SetModifiedFlag(true);
  kCtrlEditDrawingFrameCore core(m_window, &m_editor, &m_document);
  core.OnClose();
  // The query outlives the test, so the previous one is put back before the result is checked.
  SetMessageDisplayQuery(previous);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to diagram?"});
}

TEST_F(EditorFrameCoreTest, AModelessFrameEndsItsRunInsteadOfTheLoop)
{
  std::vector<UINT> received;
  QueuedMessageTarget run([&](UINT msg, WPARAM, LPARAM) { received.push_back(msg); });
  kCtrlEditDrawingFrameCore core(m_window, &m_editor, &m_document);
  // With a run id set, ending the editor posts the quit message to that target; there is no modal
  // loop here to stop.
  core.SetEditorRunId(run.Id());
  core.OnSaveAndClose();
  // The message is only queued by the post, so it reaches the handler here.
  run.Pump();
  EXPECT_THAT(received, ElementsAre(kQuit));
  EXPECT_TRUE(m_editor.GetKeepFlag());
}

// A size is passed on only once the client exists. The first one comes before any attempt to
// create it and the second after a failed attempt; both are dropped, and only the 800 by 600 one
// reaches the window.
TEST_F(EditorFrameCoreTest, SizeMessagesWaitForTheClient)
{
  kCtrlEditDrawingFrameCore core(m_window, &m_editor, &m_document);
  core.OnSize(0, 640, 480);
  EXPECT_FALSE(core.OnCreateClient(false));
  core.OnSize(0, 640, 480);
  EXPECT_TRUE(m_window.calls.empty());
  EXPECT_TRUE(core.OnCreateClient(true));
  core.OnSize(2, 800, 600);
  EXPECT_THAT(m_window.calls, ElementsAre("Size 2 800 600"));
}

TEST_F(EditorFrameCoreTest, TheIdleStepRunsBeforeAWaitAfterAnIdleTrigger)
{
  kCtrlEditDrawingFrameCore core(m_window, &m_editor, &m_document);
  ScriptedEvents events(m_window);
  // The loop starts with an idle step due, so the first one runs before this event although
  // nothing has triggered it yet.
  events.Add(false, Pumped::IdleTrigger);
  // This one is already waiting, so the loop pumps it at once and the idle step due after the
  // first trigger is put off until the queue is empty.
  events.Add(true, Pumped::IdleTrigger);
  events.Add(false, Pumped::Other);
  // This is a trigger, but hiding the frame in its action suppresses the idle step that would
  // follow.
  events.Add(false, Pumped::IdleTrigger, [&] { m_window.visible = false; });
  events.Add(false, Pumped::Other, [&] { core.OnDiscardChanges(); });
  EXPECT_EQ(core.RunEditorModalLoop(events), 1);
  // The first idle step, one after the two triggers in a row (the second was waiting), none after the
  // event that is no trigger, and none while the frame is hidden.
  EXPECT_THAT(m_window.calls, ElementsAre("Splash", "UpdateCommandUI", "1725", "Event", "Event", "UpdateCommandUI",
                                          "1725", "Event", "Event", "Event"));
  EXPECT_FALSE(core.IsInModalLoop());
}

// The quit is taken from the queue by the inner loop, so it has to be posted again for the outer
// loop to see it. The result -1 keeps this end apart from the 1 of an editor that was closed.
TEST_F(EditorFrameCoreTest, AQuitRequestEndsTheLoopAndGoesOnToTheOuterLoop)
{
  kCtrlEditDrawingFrameCore core(m_window, &m_editor, &m_document);
  ScriptedEvents events(m_window);
  events.Add(false, Pumped::Other, [&] { EXPECT_TRUE(core.IsInModalLoop()); });
  events.Add(true, Pumped::Quit);
  EXPECT_EQ(core.RunEditorModalLoop(events), -1);
  EXPECT_THAT(m_window.calls, ElementsAre("Splash", "UpdateCommandUI", "1725", "Event", "Event", "RepostQuit"));
  EXPECT_FALSE(core.IsInModalLoop());
}

}  // namespace
