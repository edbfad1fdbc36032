/*
 * Checks the command router and the command states against fakes that record what reached the
 * drawing, the window and the state. The router tests send commands through a fresh Router and
 * compare the recorded events by command, texts and point. The state tests run mostly from one
 * table: each case prepares the fake drawing and the window facts, calls Update and compares every
 * property of the state, including those that must stay untouched.
 */
#include "control/tests/CommandStateFake.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/windowcommands/ICommandState.h"
#include "control/windowcommands/kEditCommandRouter.h"
#include "control/windowcommands/kEditCommandStates.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace edit_command_test {

using control_test::InputWindowFake;
using control_test::WindowDrawingFake;
using Texts = std::array<std::string, 5>;

// A router bound to a fake drawing, with all it needs. The context and the window are declared
// before the router because it takes references to them in its constructor, and members are built
// in the order of their declaration.
struct Router {
  Router() : router(context, window) { router.SetDrawing(&drawing); }
  kDrawWndContext context;
  WindowDrawingFake drawing;
  InputWindowFake window;
  kEditCommandRouter router;
};

TEST(EditCommandRouter, SendCommandCarriesTheParameterAsThirdText)
{
  Router r;
  r.router.SendCommand(33280);
  r.router.SendCommandWithParameter(33830, 2);
  // The same command follows at once with 0, so a parameter of 2 left over from the call before
  // would show up in its texts.
  r.router.SendCommandWithParameter(33830, 0);
  ASSERT_EQ(r.drawing.commands.size(), 3u);
  EXPECT_EQ(r.drawing.commands[0].command, 33280u);
  EXPECT_EQ(r.drawing.commands[0].texts, Texts{});
  EXPECT_EQ(r.drawing.commands[1].texts, (Texts{"", "", "2", "", ""}));
  EXPECT_EQ(r.drawing.commands[2].texts, Texts{}) << "a zero parameter is no text";
  // The fields are read after the calls, when the router must be back at 0 for both.
  EXPECT_EQ(r.router.Qry_RoutedCommand(), 0u);
  EXPECT_EQ(r.router.Qry_Parameter(), 0) << "both reset after the one command";
}

TEST(EditCommandRouter, ACommandAfterAContextMenuCarriesItsPointOnce)
{
  Router r;
  // The menu is opened and closed before any command runs: closing it must not lose the point,
  // since the chosen command arrives afterwards.
  r.context.SetContextMenu(2518, SPoint(40, -30));
  r.context.ClearContextMenu();
  r.router.SendCommand(33350);
  // The second, identical command proves that the first one used the point up.
  r.router.SendCommand(33350);
  ASSERT_EQ(r.drawing.commands.size(), 2u);
  EXPECT_EQ(r.drawing.commands[0].point, SPoint(40, -30));
  EXPECT_EQ(r.drawing.commands[1].point, SPoint(0, 0));
}

TEST(EditCommandRouter, AZeroCommandOrAnUnboundWindowSendsNothing)
{
  Router r;
  // The drawing is still bound here, so it is the zero command alone that stops the event,
  // whatever its parameter.
  r.router.SendCommandWithParameter(0, 5);
  r.router.SetDrawing(nullptr);
  // From here on the drawing is unbound. The fake outlives the binding, so its empty list covers
  // all three calls.
  r.router.SendCommand(33280);
  EXPECT_EQ(r.router.Exec_BaseCommand(33280), 0);
  EXPECT_TRUE(r.drawing.commands.empty());
}

TEST(EditCommandRouter, TheBaseCommandPassesItsFirstParameterAsItCame)
{
  Router r;
  // A menu point is set on purpose: the base command must go out at (0, 0) all the same.
  r.context.SetContextMenu(2518, SPoint(4, 4));
  // This sets bit 16 above the command, giving 65536 + 33421 = 98957. The whole number must
  // arrive, not just the low 16 bits.
  const WPARAM withNotification = (WPARAM{1} << 16) | 33421;
  EXPECT_EQ(r.router.Exec_BaseCommand(withNotification), 1);
  ASSERT_EQ(r.drawing.commands.size(), 1u);
  EXPECT_EQ(r.drawing.commands[0].command, static_cast<UINT>(withNotification));
  EXPECT_EQ(r.drawing.commands[0].point, SPoint(0, 0));
  EXPECT_EQ(r.drawing.commands[0].texts, Texts{});
}

// Each case names the tool under way, the target asked for and the single command expected. Target
// 0 gives empty texts like any zero parameter, and the case that is already cropping must drop its
// target as well as change the command.
TEST(EditCommandRouter, CropTargetsStartTheCropToolOrEndIt)
{
  struct Case {
    const char* name;
    // An empty value stands for a drawing with no tool.
    std::optional<IWindowDrawing::ActiveTool> tool;
    int target;
    UINT command;
    Texts texts;
  };
  // The crop tool is recognised by its type name id, the second value, so the command in the third
  // can stay 0.
  const IWindowDrawing::ActiveTool cropping{true, Commands::kCropTool, 0};
  // A tool that is under way but is not the crop tool must not count as cropping.
  const IWindowDrawing::ActiveTool otherTool{true, 33807, 0};
  const Case cases[] = {
      {"NewAttachment", std::nullopt, 0, Commands::kCropTool, Texts{}},
      {"Clipboard", std::nullopt, 1, Commands::kCropTool, Texts{"", "", "1", "", ""}},
      {"ReplaceAttachment", otherTool, 2, Commands::kCropTool, Texts{"", "", "2", "", ""}},
      {"ClipboardWhileCropping", cropping, 1, Commands::kSelectionPointer, Texts{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new router for each case keeps the events of one case out of the next, which the count of
    // one below relies on.
    Router r;
    r.drawing.tool = c.tool;
    r.router.SendCropCommand(c.target);
    ASSERT_EQ(r.drawing.commands.size(), 1u);
    EXPECT_EQ(r.drawing.commands[0].command, c.command);
    EXPECT_EQ(r.drawing.commands[0].texts, c.texts);
    EXPECT_EQ(r.router.Qry_RoutedCommand(), 0u);
    EXPECT_EQ(r.router.Qry_Parameter(), 0);
  }
}

TEST(EditCommandRouter, PageRotationsTurnEveryLayerAndFit)
{
  const std::pair<UINT, UINT> rotations[] = {
      {Commands::kRotateImage180, 33150}, {Commands::kRotateImageLeft, 33153}, {Commands::kRotateImageRight, 33156}};
  Router r;
  for (const auto& [command, layerCommand] : rotations)
    r.router.SendRotateAll(command);
  // 33150 is a layer rotation and not a page rotation, so it must send nothing: four calls, three
  // events.
  r.router.SendRotateAll(33150);
  ASSERT_EQ(r.drawing.commands.size(), 3u) << "only the three page rotations";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.drawing.commands[i].command, rotations[i].second);
    EXPECT_EQ(r.drawing.commands[i].texts, (Texts{"APPLYTOALL", "ZOOMTOFIT", "", "", ""}));
  }
  // Unbinding keeps the three recorded events, so an unchanged count shows that the last call sent
  // none.
  r.router.SetDrawing(nullptr);
  r.router.SendRotateAll(Commands::kRotateImage180);
  EXPECT_EQ(r.drawing.commands.size(), 3u);
}

// One import text and what must come of it on a scene type. An empty command means that nothing
// may reach the drawing, and the texts are then not looked at.
struct ImportCase {
  std::string name;
  int sceneType;
  std::string parameter;
  std::optional<UINT> command;
  Texts texts;
};

TEST(EditCommandRouter, Message1724ImportsByPath)
{
  // Scene types 2, 3 and 5 take the image, with the prefix cut off and "CAMERA" as fifth text; 1
  // and 4 refuse it. The last two rows show that a text without the exact lower-case prefix is
  // passed on whole, even on a site drawing that would take an image.
  const std::vector<ImportCase> cases{
      {"person", 2, "import:/tmp/a.png", 40809, {"/tmp/a.png", "", "", "", "CAMERA"}},
      {"site", 3, "import:/tmp/a.png", 40809, {"/tmp/a.png", "", "", "", "CAMERA"}},
      {"military vehicle", 5, "import:/tmp/a.png", 40809, {"/tmp/a.png", "", "", "", "CAMERA"}},
      {"form page", 1, "import:/tmp/a.png", std::nullopt, {}},
      {"circuit", 4, "import:/tmp/a.png", std::nullopt, {}},
      {"no prefix", 3, "xyz", 1724, {"xyz", "", "", "", ""}},
      {"prefix in another case", 3, "Import:/tmp/a.png", 1724, {"Import:/tmp/a.png", "", "", "", ""}},
  };
  for (const ImportCase& c : cases) {
    Router r;
    r.drawing.sceneType = c.sceneType;
    r.drawing.cursorOnEvent = 0;
    // The result is 0 in every case, refused or sent, so it says nothing about success; the
    // recorded commands have to show that.
    EXPECT_EQ(r.router.Exec_ImportMessage(c.parameter), 0) << c.name;
    if (!c.command) {
      EXPECT_TRUE(r.drawing.commands.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(r.drawing.commands.size(), 1u) << c.name;
    EXPECT_EQ(r.drawing.commands[0].command, *c.command) << c.name;
    EXPECT_EQ(r.drawing.commands[0].texts, c.texts) << c.name;
    // Comparing the whole list also proves that the cursor is applied exactly once.
    EXPECT_EQ(r.window.cursors, std::vector<int>{kDrawWndContext::kArrowCursor}) << c.name;
  }
}

TEST(EditCommandRouter, TextCommandsResetTheCursorFirst)
{
  Router r;
  // This stale cursor must not reach the window. Only the arrow may be recorded, which shows that
  // the reset comes before the command.
  r.context.SetCursor(2443);
  EXPECT_EQ(r.router.SendTextCommand(33137, {"FDX\\Lines\\Hedge", "", "", "", ""}), 1);
  ASSERT_EQ(r.drawing.commands.size(), 1u);
  EXPECT_EQ(r.drawing.commands[0].command, 33137u);
  EXPECT_EQ(r.drawing.commands[0].texts, (Texts{"FDX\\Lines\\Hedge", "", "", "", ""}));
  EXPECT_EQ(r.window.cursors, std::vector<int>{kDrawWndContext::kArrowCursor}) << "the cursor the command left";
  // Unbound, the call returns 0 and the list keeps its one event.
  r.router.SetDrawing(nullptr);
  EXPECT_EQ(r.router.SendTextCommand(33137, {}), 0);
  EXPECT_EQ(r.drawing.commands.size(), 1u);
}

using StateFake = control_test::CommandStateFake;

// One row of the state table. For the four expected values an empty optional means that the rule
// must not touch the property, which is different from false or an empty text.
struct StateCase {
  std::string name;
  UINT id;
  bool bound;
  std::function<void(WindowDrawingFake&, kEditCommandStates::WindowFacts&)> setUp;
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<std::string> text;
  std::optional<std::string> description;
};

TEST(EditCommandStates, RulesDecideEachCommandsState)
{
  using Facts = kEditCommandStates::WindowFacts;
  // Leaves the fake drawing and the facts at their defaults, for cases where the binding or the id
  // alone decides.
  const auto none = [](WindowDrawingFake&, Facts&) {};
  // Builds a set-up step for a street layer. The inner function copies eraser because it runs
  // later, when the outer call has long returned.
  const auto street = [](bool eraser) {
    return [eraser](WindowDrawingFake& d, Facts&) {
      d.streetLayer = true;
      d.eraserActive = eraser;
    };
  };
  // Puts the command's own tool under way and lets the drawing enable it with an empty text, so
  // these cases expect a check mark but no change of text.
  const auto toolUnderWay = [](UINT command) {
    return [command](WindowDrawingFake& d, Facts&) {
      d.tool = IWindowDrawing::ActiveTool{true, 0, command};
      d.commandStates[command] = {true, ""};
    };
  };
  // After the name each row gives the id, whether a drawing is bound, the set-up, and the expected
  // enabling, check mark, text and description. Unbound rows show which rules still answer without
  // a drawing. A bound row without a prepared command state expects the drawing to answer with
  // disabled.
  const std::vector<StateCase> cases{
      {"unbound image import", 40809, false, none, false, {}, {}, {}},
      {"unbound DXF import", 40810, false, none, false, {}, {}, {}},
      {"unbound copy untouched", 57634, false, none, {}, {}, {}, {}},
      {"unbound tool untouched", 33805, false, none, {}, {}, {}, {}},
      {"bound: the drawing enables",
       57634,
       true,
       [](WindowDrawingFake& d, Facts&) {
         d.commandStates[57634] = {true, ""};
       },
       true,
       {},
       {},
       {}},
      {"bound: the drawing disables", 40809, true, none, false, {}, {}, {}},
      {"bound: the drawing names",
       33019,
       true,
       [](WindowDrawingFake& d, Facts&) {
         // An ordinary command keeps its "&", unlike undo and redo in the next rows.
         d.commandStates[33019] = {true, "Copy &Drawing"};
       },
       true,
       {},
       "Copy &Drawing",
       {}},
      {"undo shows its description without &",
       57643,
       true,
       [](WindowDrawingFake& d, Facts&) {
         d.commandStates[57643] = {true, "&Undo &Move"};
       },
       true,
       {},
       {},
       "Undo Move"},
      {"redo shows its description without &",
       57644,
       true,
       [](WindowDrawingFake& d, Facts&) {
         // A disabled redo still gets its description, because the text is passed on before and
         // apart from the enabling.
         d.commandStates[57644] = {false, "&Redo"};
       },
       false,
       {},
       {},
       "Redo"},
      {"always enabled", 33203, true, none, true, {}, {}, {}},
      {"always enabled unbound", 40091, false, none, true, {}, {}, {}},
      {"blast crater on a writable document",
       33832,
       true,
       [](WindowDrawingFake&, Facts& f) { f.hasDC = true; },
       true,
       {},
       {},
       {}},
      {"star on a read-only document",
       33833,
       true,
       [](WindowDrawingFake&, Facts& f) {
         f.hasDC = true;
         // The device context is present, so only the read-only document can disable the star.
         f.readOnly = true;
       },
       false,
       {},
       {},
       {}},
      {"stripe eraser on a street layer, eraser on", 33809, true, street(true), true, true, {}, {}},
      {"stripe eraser on a street layer, eraser off", 33809, true, street(false), true, false, {}, {}},
      {"stripe eraser on another layer", 33809, true, none, false, false, {}, {}},
      {"lasso zoom under way", 33810, true, toolUnderWay(33810), true, true, {}, {}},
      {"lasso zoom idle", 33810, true, none, true, false, {}, {}},
      {"lasso export under way", 33831, true, toolUnderWay(33831), true, true, {}, {}},
      {"lasso export while another tool",
       33831,
       true,
       [](WindowDrawingFake& d, Facts&) {
         // Another tool's command is under way, so the item must be unchecked although the drawing
         // enables and names it.
         d.tool = IWindowDrawing::ActiveTool{true, 0, 33803};
         d.commandStates[33831] = {true, "Lasso Export"};
       },
       true,
       false,
       "Lasso Export",
       {}},
      {"another tool under way", 33805, true, toolUnderWay(33805), true, true, {}, {}},
      {"show grid without a grid window", 33121, true, none, {}, {}, {}, {}},
      {"show grid with a hidden grid window",
       33121,
       true,
       [](WindowDrawingFake&, Facts& f) { f.gridExists = true; },
       true,
       false,
       {},
       {}},
      {"show grid with a visible grid window",
       33121,
       true,
       [](WindowDrawingFake&, Facts& f) {
         f.gridExists = true;
         f.gridVisible = true;
       },
       true,
       true,
       {},
       {}},
      {"status pane",
       33134,
       true,
       [](WindowDrawingFake& d, Facts&) { d.readout = "12' 6\""; },
       true,
       {},
       "12' 6\"",
       {}},
      {"status pane with a long readout",
       33134,
       true,
       [](WindowDrawingFake& d, Facts&) { d.readout = std::string(300, 'x'); },
       true,
       {},
       std::string(256, 'x'),
       {}},
      {"status pane unbound", 33134, false, none, {}, {}, {}, {}},
      {"a command without a rule", 57600, true, none, {}, {}, {}, {}},
  };
  // Each case gets its own context, drawing, facts and state, so nothing set in one row can reach
  // another.
  for (const StateCase& c : cases) {
    kDrawWndContext context;
    WindowDrawingFake drawing;
    Facts facts;
    c.setUp(drawing, facts);
    StateFake state(c.id);
    // The case's id is passed as the routed command too; with 0 the general rule would return
    // early and its rows would see no change.
    kEditCommandStates::Update(state, c.id, c.bound ? &drawing : nullptr, context, facts);
    EXPECT_EQ(state.enabled, c.enabled) << c.name;
    EXPECT_EQ(state.checked, c.checked) << c.name;
    EXPECT_EQ(state.text, c.text) << c.name;
    EXPECT_EQ(state.description, c.description) << c.name;
    // Removal happens only for saving as an image in protected mode, which no row asks for.
    EXPECT_FALSE(state.removed) << c.name;
  }
}

TEST(EditCommandStates, TheGeneralRuleActsOnlyWhileACommandIsRouted)
{
  kDrawWndContext context;
  WindowDrawingFake drawing;
  // The drawing has an answer ready, so an untouched state can only come from the routed command
  // being 0.
  drawing.commandStates[57635] = {true, "Cu&t"};
  StateFake state(57635);
  kEditCommandStates::Update(state, 0, &drawing, context, {});
  EXPECT_FALSE(state.enabled.has_value());
  // The unbound import would be disabled while routed; with 0 even that must not happen.
  StateFake unbound(40809);
  kEditCommandStates::Update(unbound, 0, nullptr, context, {});
  EXPECT_FALSE(unbound.enabled.has_value());
}

TEST(EditCommandStates, TheMeasurementReadoutIsCutByCharacters)
{
  kDrawWndContext context;
  WindowDrawingFake drawing;
  // Two bytes a character: 256 characters are 512 bytes.
  std::string readout;
  // The readout comes to 300 characters or 600 bytes. A cut at 256 bytes would leave only 128
  // characters, which the comparison below would catch.
  for (int i = 0; i < 300; ++i)
    readout += "\xC3\xA9";
  drawing.readout = readout;
  StateFake state(33134);
  kEditCommandStates::Update(state, 33134, &drawing, context, {});
  ASSERT_TRUE(state.text.has_value());
  // Byte 512 lies between two characters, so the expected text ends with a whole one.
  EXPECT_EQ(*state.text, readout.substr(0, 512));
}

}  // namespace edit_command_test
