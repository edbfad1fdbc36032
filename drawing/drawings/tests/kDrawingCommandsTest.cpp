/*
 * Runs command numbers through a drawing in an editing window and checks who handles them: the
 * drawing, by queueing a command kind or changing its own state, or the active layer. Run wraps a
 * number in an event over the fixture's context and hands it to Exec_Command. RecordingCmdKinds
 * keeps the queued requests, while the layer and the window write to one shared log.
 * Qry_CommandEnabled is checked for the same split, and for the menu texts of undo and redo.
 */
#include "core/language/LoadResString.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/figures/input/InputEvents.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace drawing_commands_test {
namespace {

// A real drawing with the active layer "A", which logs the commands it receives, in an editing
// window over a document.
class DrawingCommandsTest : public DrawingWindowTest {
protected:
  DrawingCommandsTest()
  {
    dc.SetEditorFlag(true);
    context.SetDocument(&document, nullptr, nullptr);
    // The drawing owns the layer. The plain pointer kept here is valid as long as the layer stays
    // in the drawing.
    layer = static_cast<RecordingLayer*>(drawing.Exec_AppendLayer(std::make_unique<RecordingLayer>("A", log)));
    drawing.Exec_ActivateLayer("A");
  }

  // Returns Exec_Command's own answer. The point serves commands that work at a position, such as
  // those for the alignment lines.
  int Run(UINT command, const SPoint& point = SPoint(0, 0))
  {
    event_cmd event(command, &context);
    event.SetPoint(point);
    return drawing.Exec_Command(event);
  }
  std::size_t LogCount(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
  // The line the active layer logs when a command reaches it. It is built from the layer's current
  // id, so no test has to know the number.
  std::string LayerReceived() const { return "A command [" + std::to_string(layer->Qry_Id()) + "]"; }

  RecordingCmdKinds kinds{log, {kTestEditKind, "kCmdEditShape", "kCmdSelectTemplate", "kCmdGlobalTextAdjust"}};
  RecordingLayer* layer = nullptr;
  FakeDocument document;
};

// The answer is independent of the queueing: 33015 and 33387 both queue a request and commit it,
// yet they answer 1 and 0. Of the rows with a null kind, 33900 is the one that has to appear in
// the layer's log; the others must stay out of it.
TEST_F(DrawingCommandsTest, TheDrawingsOwnCommandsQueueTheirKindsAndAnswerWhetherTheyCompletedThem)
{
  struct Case {
    UINT command;
    const char* kind;  // null: the active layer receives the command
    UINT title;
    std::vector<UINT> pages;
    int result;
  };
  // The drawing is empty: "Save as Image" has nothing to export.
  const Case cases[] = {
      {33015, "kCmdEditShape", 5811, {1020, 1021, 1022}, 1},
      {33144, "kCmdSelectTemplate", 5601, {}, 1},
      {33387, "kCmdGlobalTextAdjust", 5040, {}, 0},
      {33389, "kCmdGlobalTextAdjust", 5200, {}, 0},
      {33019, nullptr, 0, {}, 1},
      {33100, nullptr, 0, {}, 0},
      {57643, nullptr, 0, {}, 1},
      {57644, nullptr, 0, {}, 1},
      {33900, nullptr, 0, {}, 0},
  };
  for (const Case& c : cases) {
    kinds.requests.clear();
    log.clear();
    // The rows share one drawing, so the history is compared with its count just before the
    // command and not with a fixed number.
    const int history = drawing.Qry_History().Qry_Count();
    EXPECT_EQ(Run(c.command), c.result) << c.command;
    if (c.kind == nullptr) {
      EXPECT_EQ(LogCount(LayerReceived()), c.command == 33900 ? 1u : 0u) << c.command;
      continue;
    }
    ASSERT_EQ(kinds.requests.size(), 1u) << c.command;
    const RecordingCmdKinds::Request& request = kinds.requests.front();
    EXPECT_EQ(request.kind, c.kind) << c.command;
    EXPECT_EQ(request.title, c.title) << c.command;
    EXPECT_EQ(request.pages, c.pages) << c.command;
    EXPECT_TRUE(request.path.empty()) << "the drawing itself, " << c.command;
    EXPECT_EQ(LogCount(LayerReceived()), 0u) << c.command;
    EXPECT_EQ(drawing.Qry_History().Qry_Count(), history + 1) << "committed, " << c.command;
  }
  // The requests are cleared at the start of each row, so they still hold what the last row,
  // 33900, has queued. This check relies on that row staying last.
  EXPECT_EQ(kinds.requests.size(), 1u) << "a layer's command ran its own edit";
}

TEST_F(DrawingCommandsTest, TextSizeCommandsCarryTheirCommandAndUndoRedoWorkOnAnEmptyHistory)
{
  Run(33389);
  ASSERT_EQ(kinds.requests.size(), 1u);
  // 33387 queues the same kind, so the command number in the request tells the edit which of the
  // two was chosen.
  EXPECT_EQ(kinds.requests[0].command, 33389u);

  // A new drawing has nothing to undo. The command still counts as handled, with the answer 1, and
  // the history stays at 0.
  kDrawing empty;
  event_cmd undo(57643, &context);
  EXPECT_EQ(empty.Exec_Command(undo), 1);
  EXPECT_EQ(empty.Qry_History().Qry_Count(), 0);
}

TEST_F(DrawingCommandsTest, AnEditingWindowOfAViewOnlyDocumentIgnoresCommands)
{
  // The context holds a pointer to this document, so the change takes effect although the fixture
  // is already set up. It stops the drawing's own command 33015 as well as 33900, which would go
  // to the layer.
  document.viewOnly = true;
  EXPECT_EQ(Run(33015), 0);
  EXPECT_EQ(Run(33900), 0);
  EXPECT_TRUE(kinds.requests.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(DrawingCommandsTest, AlignmentLinesOfAFormPageAreInchesJoinedBySemicolons)
{
  drawing.SetPropertyInt(kDrawing::kPropSceneType, kDrawing::kSceneForm);
  const kDgmScale& scale = drawing.Qry_Scale();
  // An inch has 1440 twips, so this point lies 1.5 inches to the right of the origin. The second
  // line, at 3 inches, is appended behind the first and does not replace it.
  EXPECT_EQ(Run(40091, SPoint(scale.TwipsToLogical(1.5 * 1440), 0)), 0);
  Run(40091, SPoint(scale.TwipsToLogical(3 * 1440), 0));
  EXPECT_EQ(drawing.Qry_Property(1004), "1.500 in;3.000 in");
  EXPECT_TRUE(drawing.Qry_Property(1005).empty());
  EXPECT_EQ(drawing.Qry_DrawingFlags() & 8u, 8u) << "ShowAlignLines";
  EXPECT_EQ(LogCount("refresh " + CallRecorder::Text(window.client)), 2u) << "the whole window each time";

  // The y axis points up, so a place below the origin has a negative coordinate: -0.25 inches is
  // stored as the positive "0.250 in".
  Run(40092, SPoint(0, -scale.TwipsToLogical(0.25 * 1440)));
  EXPECT_EQ(drawing.Qry_Property(1005), "0.250 in") << "horizontal lines measure downwards";
}

TEST_F(DrawingCommandsTest, AlignmentLinesOfADiagramAreTheScalesLengths)
{
  Run(40092, SPoint(0, -1500));
  EXPECT_EQ(drawing.Qry_Property(1005), drawing.Qry_Scale().FormatLength(1500));
  // Without this check two empty texts would pass as equal above.
  EXPECT_FALSE(drawing.Qry_Property(1005).empty());
}

// The marker takes the rectangle (10, 40, 30, 20) of the shape that names its id. The other
// referring shape names a plain member, which is no marker, and must not affect the result.
TEST_F(DrawingCommandsTest, MarkerRectanglesTakeTheBoundsOfTheShapesReferringToThem)
{
  const DWORD markerId = layer->Exec_AddShape(std::make_unique<ListMarker>(), false);
  const DWORD plainId = layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), false);
  layer->Exec_AddShape(std::make_unique<ReferringMember>(SRect(10, 40, 30, 20), markerId), false);
  layer->Exec_AddShape(std::make_unique<ReferringMember>(SRect(50, 60, 70, 50), plainId), false);
  EXPECT_EQ(Run(40828), 0);
  kShape* marker = nullptr;
  ASSERT_TRUE(layer->Qry_Shapes().Qry_FindById(markerId, marker));
  EXPECT_EQ(dynamic_cast<ListMarker*>(marker)->itemRect, SRect(10, 40, 30, 20));
  EXPECT_EQ(document.edits, 1) << "the document is marked modified";

  // A drawing without layers has no active one. The count of edits staying at 1 shows that the
  // document is not marked a second time.
  kDrawing inactive;
  event_cmd refresh(40828, &context);
  EXPECT_EQ(inactive.Exec_Command(refresh), 0);
  EXPECT_EQ(document.edits, 1) << "nothing without an active layer";
}

// The drawing decides on its own commands by scene type, content or active layer and asks the
// layer about the rest. As the fake layer says yes to everything, each false in the table is the
// drawing's own decision.
TEST_F(DrawingCommandsTest, EnabledCommands)
{
  struct Case {
    const char* name;
    int sceneType;
    bool withContent;
    UINT command;
    bool enabled;
  };
  const Case cases[] = {
      {"lasso export on an image page", 10, true, 33831, false},
      {"lasso export elsewhere goes to the layer", 3, true, 33831, true},
      {"any other command goes to the layer", 10, true, 33900, true},
      {"copy drawing with content", 3, true, 33019, true},
      {"copy drawing without", 3, false, 33019, false},
      {"save as image with content", 3, true, 33100, true},
      {"save as template without", 3, false, 40834, false},
      {"layer properties with an active layer", 3, false, 33135, true},
      {"erase on a person", 2, false, 33144, true},
      {"erase on a circuit", 4, false, 33144, true},
      {"erase on a vehicle", 5, false, 33144, false},
      {"erase on a form", 1, false, 33144, false},
  };
  for (const Case& c : cases) {
    // A new drawing for each row keeps scene type and content from leaking into the next one.
    kDrawing subject("Case", drawing.Qry_Scale());
    // The layer enables every command it is asked about.
    subject.SetPropertyInt(kDrawing::kPropSceneType, c.sceneType);
    kLayer* active = subject.Exec_AppendLayer(std::make_unique<RecordingLayer>("A", log));
    if (c.withContent)
      active->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 20, 0)), false);
    subject.Exec_ActivateLayer("A");
    std::string text;
    EXPECT_EQ(subject.Qry_CommandEnabled(c.command, text), c.enabled) << c.name;
  }
  kDrawing layerless;
  std::string text;
  // The table enables 33135 on a drawing without content, so it is the missing layer that turns it
  // off here.
  EXPECT_FALSE(layerless.Qry_CommandEnabled(33135, text));
  EXPECT_FALSE(layerless.Qry_CommandEnabled(33900, text)) << "any other command without an active layer";
}

// After a command undo is enabled and redo is not; undoing that command enables redo. The menu
// text is a verb, a space and the command's name, and the verb is loaded from the resources so
// that the test does not depend on the language.
TEST_F(DrawingCommandsTest, UndoAndRedoSetTheirMenuTexts)
{
  std::string text;
  EXPECT_FALSE(drawing.Qry_CommandEnabled(57643, text));
  Run(33015);
  EXPECT_TRUE(drawing.Qry_CommandEnabled(57643, text));
  EXPECT_EQ(text, LoadResString(kCmdHistory::kUndoVerb) + " kCmdEditShape");
  EXPECT_FALSE(drawing.Qry_CommandEnabled(57644, text));
  Run(57643);
  EXPECT_TRUE(drawing.Qry_CommandEnabled(57644, text));
  EXPECT_EQ(text, LoadResString(kCmdHistory::kRedoVerb) + " kCmdEditShape");
}
}  // namespace
}  // namespace drawing_commands_test
