/*
 * Runs whole machines against fakes that write to one shared log: the commands, the drawing, the
 * window, the frame and, where a test needs them, the document and the progress dialog. An
 * expected log therefore fixes the order of steps across objects, from the commands through
 * re-centring, form items, text zoom and text size to marking the document and telling the frame.
 * A test fills a machine, does, undoes or merges it and compares the log, sometimes narrowed to
 * one prefix. Zoom, scale and visible area are read back from the device context.
 */
#include "drawing/commands/kCmdMachine.h"

#include "core/app/CAppCommon.h"
#include "core/app/CEditorInstance.h"
#include "core/base/kResult.h"
#include "core/seams/casebook/IEditorInstanceOwner.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/commands/kCmdHistory.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/tests/CmdFakes.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/tests/RecordingDrawContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cmd_machine_test {
namespace {

// Puts the marking of the document into the shared log, so that its place among the other steps
// can be checked.
class LoggingDocument : public FakeDocument {
public:
  explicit LoggingDocument(CallLog& log) : m_log(log) {}
  void Exec_MarkEdited() override { m_log.push_back("edited"); }

private:
  CallLog& m_log;
};

// A 600 dpi printer whose drawing contexts fit at the zoom the test chooses.
class FakePrinter : public PrintDevice {
public:
  int GetDeviceCaps(int index) const override { return index == LOGPIXELSX || index == LOGPIXELSY ? 600 : 0; }
  int SaveDC() override { return 1; }
  void RestoreDC(int) override {}
  std::unique_ptr<DrawContext> CreateDrawContext(const kDgmScale&) override
  {
    auto dc = std::make_unique<RecordingDrawContextOf<DrawContext>>();
    // Copied when the context is made, so a change of fitZoom reaches only contexts created later.
    dc->zoom = fitZoom;
    return dc;
  }

  // The text zoom is one over this value, so 0.5 leads to the 2.0 the tests expect.
  double fitZoom = 0.5;
};

// A letter page with half-inch margins.
class PageOwner : public IEditorInstanceOwner {
public:
  ICasebookDocument* GetCasebookDocument() override { return nullptr; }
  void SetCasebookDocument(std::unique_ptr<ICasebookDocument>) override {}
  // The four edges span 7.5 by 10. Width and height must be above 0, or the text zoom stays at 1
  // without asking the printer for a fit.
  float PrintRectangleLeft() const override { return 0.5F; }
  float PrintRectangleTop() const override { return 0.5F; }
  float PrintRectangleRight() const override { return 8.0F; }
  float PrintRectangleBottom() const override { return 10.5F; }
  int PrintRectangleMargin() const override { return 0; }
  kResult SetCaseDataOnDocument(ICasebookDocument&, const std::string&) override { return kResult(true, 0, 0, 0); }
};

// A progress dialog that logs how it is set up and stepped.
class LoggingProgress : public IProgressDialog {
public:
  // Creation and destruction are logged too, which lets a test compare the dialog's lifetime with
  // the locking of painting.
  explicit LoggingProgress(CallLog& log) : m_log(log) { m_log.push_back("progress"); }
  ~LoggingProgress() override { m_log.push_back("progress gone"); }
  void SetRange(int low, int high) override
  {
    m_log.push_back("range " + std::to_string(low) + " " + std::to_string(high));
  }
  void SetStep(int step) override { m_log.push_back("step " + std::to_string(step)); }
  void SetPos(int position) override { m_log.push_back("pos " + std::to_string(position)); }
  // Counted and not logged, so stepping adds no lines between those of the commands.
  void StepIt() override { ++steps; }
  void HideCancel() override { m_log.push_back("hide cancel"); }
  bool CheckCancelButton() override { return false; }

  int steps = 0;

private:
  CallLog& m_log;
};

// Sets up a drawing, a window and a frame that share one log, with the frame installed as the
// application's main window. The tests start on a diagram page; MakeFormPage switches the drawing
// to a form page.
class CmdMachineTest : public ::testing::Test {
protected:
  CmdMachineTest()
  {
    m_app.SetMainWindow(&frame);
    dc.Exec_SetMappingAt(window.client, SPoint(0, 0));
    context.SetWindow(&window, &dc);
    // World coordinates grow upwards, so top is the larger value. These bounds lie far inside the
    // coordinate limit, and a test that leaves them alone sees no re-centring.
    drawing.object.bounds = SRect(-1000, 800, 1000, -800);
  }
  // The frame is a member of the fixture, so the application must let go of it before the members
  // are destroyed.
  ~CmdMachineTest() override { m_app.SetMainWindow(nullptr); }

  // A machine of the commands, each doing the result given.
  std::unique_ptr<kCmdMachine> Machine(std::initializer_list<std::pair<const char*, int>> commands)
  {
    auto machine = std::make_unique<kCmdMachine>(&drawing);
    for (const auto& [name, result] : commands)
      machine->Exec_AddCmd(std::make_unique<FakeCmd>(log, name, result));
    return machine;
  }
  void AddRecalc(kCmdMachine& machine, const char* name)
  {
    // The last argument sends the command to the recalculation list, which is counted and run
    // apart from the ordinary commands.
    machine.Exec_AddCmd(std::make_unique<FakeCmd>(log, name, 1, 1));
  }
  void MakeFormPage() { drawing.object.SetProperty(ICmdDrawing::kPropSceneType, "1"); }
  // The lines of the log that start with the prefix.
  CallLog Lines(const std::string& prefix) const
  {
    // Keeps the order of the log, so the result also shows the sequence of the matching lines.
    CallLog lines;
    std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    return lines;
  }
  // The world rectangle the window shows.
  SRect Shown() { return dc.DeviceToWorld(window.client); }

  // Order matters here: the drawing, window and frame take the log by reference, and the context
  // below is built on the device and the drawing's scale.
  CallLog log;
  FakeCmdDrawing drawing{log};
  LoggingWindow window{log};
  LoggingFrame frame{log};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, drawing.scale, false};
  kDrawWndContext context;

private:
  CAppCommon m_app{ModuleHooks()};
};

TEST_F(CmdMachineTest, ThePathTopIsTheInnermostContainerBelowTheLayer)
{
  kCmdMachine machine(&drawing);
  EXPECT_EQ(machine.Qry_PathTop(), 0u);
  machine.Exec_PushPath(10);
  // The first identifier on the path is the layer itself, so a path of one has no container and
  // gives 0.
  EXPECT_EQ(machine.Qry_PathTop(), 0u) << "at layer level";
  machine.Exec_PushPath(20);
  machine.Exec_PushPath(30);
  EXPECT_EQ(machine.Qry_PathTop(), 30u);
  machine.Exec_PopPath();
  EXPECT_EQ(machine.Qry_PathTop(), 20u);
  EXPECT_EQ(machine.Qry_IdPath(), (std::vector<DWORD>{10, 20}));
  machine.Exec_PopPath();
  machine.Exec_PopPath();
  // One pop more than the path holds: {10, 20} is empty after two, and the third must leave it
  // empty.
  machine.Exec_PopPath();
  EXPECT_TRUE(machine.Qry_IdPath().empty());
  EXPECT_EQ(machine.Qry_PathLayer(), nullptr);
}

TEST_F(CmdMachineTest, ThePathLayerIsTheDrawingsLayerOfTheFirstIdentifier)
{
  // The pointer serves as a recognisable value and is only compared, never followed, in this test.
  auto* const layer = reinterpret_cast<IEditingLayer*>(&drawing.object);
  drawing.editingLayerId = 10;
  drawing.editingLayer = layer;
  kCmdMachine machine(&drawing);
  EXPECT_EQ(machine.Qry_PathLayer(), nullptr);
  machine.Exec_PushPath(10);
  machine.Exec_PushPath(20);
  EXPECT_EQ(machine.Qry_PathLayer(), layer);
  // The path can be replaced through the returned reference. Identifier 11 is not the drawing's
  // layer, so the lookup finds nothing.
  machine.Qry_IdPath() = {11};
  EXPECT_EQ(machine.Qry_PathLayer(), nullptr);
}

TEST_F(CmdMachineTest, ACommandInvalidatesItsShapeWithHandlesInTheWindow)
{
  FakeObject& shape = drawing.object.Add(10);
  // Even a shape without extent must be repainted: its handles reach 28 device pixels beyond the
  // bounds on each side.
  shape.bounds = SRect(0, 0, 0, 0);
  const kCmd command(&drawing, {10}, 0, "");
  command.Exec_InvalidateShape(context, shape);
  ASSERT_EQ(log.size(), 1u);
  RECT device = dc.WorldToDevice(SRect(0, 0, 0, 0));
  EXPECT_EQ(log[0], "refresh " + CallRecorder::Text(
                                     RECT{device.left - 28, device.top - 28, device.right + 28, device.bottom + 28}));
}

TEST_F(CmdMachineTest, CommandsGoToTheirListAndTheFirstNamesTheMachine)
{
  auto machine = Machine({});
  EXPECT_EQ(machine->Qry_Description(), "");
  // Added first on purpose: a recalculation command does not name the machine, so the description
  // still comes from "Move.".
  AddRecalc(*machine, "streets");
  machine->Exec_AddCmd(std::make_unique<FakeCmd>(log, "Move."));
  machine->Exec_AddCmd(std::make_unique<FakeCmd>(log, "Rotate."));
  EXPECT_EQ(machine->Qry_CmdCount(), 2u);
  EXPECT_EQ(machine->Qry_RecalcCount(), 1u);
  EXPECT_EQ(machine->Qry_Description(), "Move.");
}

TEST_F(CmdMachineTest, RequestsBecomeCommandsOfTheirRegisteredKind)
{
  // The maker puts the length of the request's path into the name, so "made for 1" proves that
  // MakeRequest took over the path {4}.
  RegisterCmdKind("kCmdTestKind", [this](ICmdDrawing* target, CmdRequest& request) {
    return std::make_unique<FakeCmd>(log, "made for " + std::to_string(request.path.size()), 1, 0, target);
  });
  kCmdMachine machine(&drawing);
  machine.Exec_PushPath(4);
  machine.Exec_AddCmd(machine.MakeRequest("kCmdTestKind", 0));
  machine.Exec_AddCmd(machine.MakeRequest("kCmdNoSuchKind", 0));
  EXPECT_EQ(machine.Qry_CmdCount(), 1u) << "a kind without a maker adds nothing";
  EXPECT_EQ(machine.Qry_Description(), "made for 1");
}

TEST_F(CmdMachineTest, ACommandRunNowIsDoneAtOnceOutsideTheActionAndUndoneOnRequest)
{
  RegisterCmdKind("kCmdTestNow", [this](ICmdDrawing* target, CmdRequest& request) {
    // The title given to MakeRequest chooses the outcome: 1 makes a command that succeeds, 0 one
    // that reports nothing done.
    return std::make_unique<FakeCmd>(log, request.description, request.title == 1 ? 1 : 0, 0, target);
  });
  kCmdMachine machine(&drawing);
  CmdRequest done = machine.MakeRequest("kCmdTestNow", 1);
  done.description = "shown";
  std::unique_ptr<IRunningCmd> running = machine.Exec_RunNow(std::move(done), context);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(Lines("do"), CallLog{"do shown"});
  EXPECT_EQ(machine.Qry_CmdCount(), 0u) << "not among the action's commands";
  // The returned object owns the command, so the undo needs neither the machine nor its command
  // list.
  running->Exec_Undo();
  EXPECT_EQ(Lines("undo"), CallLog{"undo shown"});

  CmdRequest refused = machine.MakeRequest("kCmdTestNow", 0);
  refused.description = "refused";
  EXPECT_EQ(machine.Exec_RunNow(std::move(refused), context), nullptr) << "nothing done";
  // A kind without a maker ends like a refused command: the caller gets null and has nothing to
  // undo.
  EXPECT_EQ(machine.Exec_RunNow(machine.MakeRequest("kCmdNoSuchKind", 0), context), nullptr);
}

TEST_F(CmdMachineTest, RecalculationAloneIsSomethingToDoOnlyOnAFormPage)
{
  auto diagram = Machine({});
  AddRecalc(*diagram, "recalc");
  EXPECT_EQ(diagram->Exec_Do(context), 0);
  EXPECT_TRUE(Lines("do").empty());

  MakeFormPage();
  // The same machine now has something to do, because the kind of page is looked at when it runs
  // and not when commands are added.
  EXPECT_EQ(diagram->Exec_Do(context), 1);
  EXPECT_EQ(Lines("do"), CallLog{"do recalc"});
  EXPECT_EQ(Machine({})->Exec_Do(context), 0) << "nothing at all";
}

TEST_F(CmdMachineTest, OnlyTheFirstRecalculationRunsAfterDoAndDiagramUndo)
{
  auto machine = Machine({{"A", 1}});
  AddRecalc(*machine, "first");
  AddRecalc(*machine, "second");
  ASSERT_EQ(machine->Exec_Do(context), 1);
  machine->Exec_Undo(context);
  // The second "do first" comes from the undo: on a diagram the recalculation is not taken back
  // but run again once A is undone. "second" stays in the list and never runs.
  EXPECT_EQ(Lines("do"), (CallLog{"do A", "do first", "do first"}));
  EXPECT_EQ(Lines("undo"), CallLog{"undo A"});
}

TEST_F(CmdMachineTest, AFormPageUndoRunsNoRecalculation)
{
  MakeFormPage();
  auto machine = Machine({{"A", 1}, {"B", 1}});
  AddRecalc(*machine, "rows");
  ASSERT_EQ(machine->Exec_Do(context), 1);
  log.clear();
  machine->Exec_Undo(context);
  // Commands are undone last to first. The frame's line ends in 0 on a form page, where a diagram
  // edit gives the changed bounds.
  EXPECT_EQ(log, (CallLog{"undo B", "undo A", "1726 0 0"}));
}

TEST_F(CmdMachineTest, AFailingCommandTakesTheWholeActionBack)
{
  kCmdHistory history;
  auto machine = Machine({{"A", 1}, {"B", 0}, {"C", 1}});
  EXPECT_EQ(machine->Exec_Do(context), 0);
  // B is not undone itself, since it reported 0; only commands that succeeded before it are taken
  // back.
  EXPECT_EQ(log, (CallLog{"do A", "do B", "undo A"})) << "C never ran; A's change is gone; nothing was told";
  EXPECT_EQ(history.Qry_Count(), 0);
}

TEST_F(CmdMachineTest, ADiagramEditIsFollowedByThePostEditWorkInOrder)
{
  LoggingDocument document(log);
  FakeWorkbook workbook;
  // Form items are refreshed only with both a document and a workbook, so both are set here; the
  // printer and the page owner below are what the text zoom needs.
  context.SetDocument(&document, &workbook, nullptr);
  FakePrinter printer;
  frame.printer = &printer;
  PageOwner owner;
  CEditorInstance editor;
  editor.SetOwner(&owner);
  context.SetEditorInstance(&editor);
  drawing.object.drawingFlags = ICmdDrawing::kTextCalcPending;
  // The command's path {10, 20} leads to this shape. Its name is not empty, which lets the text
  // size reach the texts.
  drawing.object.Add(10, "layer").Add(20, "Label");
  LOGFONT font{};
  font.lfHeight = -240;
  drawing.object.Qry_Style().SetTextStyle(font, 1, 1, viColor(), viColor(), 3);

  kCmdMachine machine(&drawing);
  machine.Exec_AddCmd(std::make_unique<FakeCmd>(log, "Edit text.", 1, 0, &drawing, std::vector<DWORD>{10, 20}));
  ASSERT_EQ(machine.Exec_Do(context), 1);
  // Read from the machine after the run, because the changed bounds are worked out while it runs.
  const std::string bounds = RectText(machine.Qry_ChangedBounds());
  // The refresh follows the second printer query because the text zoom moves from 1 to 2 there;
  // with an unchanged zoom that line would be absent.
  EXPECT_EQ(log, (CallLog{"do Edit text.", "command 40828 empty", "printer", "form items " + bounds, "printer",
                          "refresh 0,0,400,300", "apply text size", "edited", "1726 0 " + bounds}));
  EXPECT_DOUBLE_EQ(dc.Qry_TextScaleX(), 2.0) << "one over the zoom that fits the drawing to the page";
  // The font height of 240 twips is multiplied by the new zoom of 2 to 480 before it is converted
  // to logical units, so the zoom has to be applied before the text size is worked out.
  EXPECT_FALSE(drawing.object.Qry_Property(ICmdDrawing::kPropTextSize).empty());
}

TEST_F(CmdMachineTest, ReCentringComesAfterThePrinterAndBeforeTheFormItems)
{
  LoggingDocument document(log);
  FakeWorkbook workbook;
  context.SetDocument(&document, &workbook, nullptr);
  // The bottom edge lies one unit beyond the limit of 8388608, half of 16777216. The height stays
  // below the full range, so the drawing is moved but not rescaled.
  drawing.object.bounds = SRect(0, 10, 10, -8388609);
  ASSERT_EQ(Machine({{"A", 1}})->Exec_Do(context), 1);
  CallLog steps;
  for (const std::string& line : log)
    if (!line.starts_with("refresh") && !line.starts_with("append") && !line.starts_with("save"))
      steps.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
  EXPECT_EQ(steps,
            (CallLog{"do A", "command 40828", "printer", "delete layer", "form items", "printer", "edited", "1726 0"}));
}

TEST_F(CmdMachineTest, WithoutADocumentNoFormItemsAreRefreshedAndNothingIsMarked)
{
  FakeWorkbook workbook;
  // The workbook is present, so the absent document alone stops the refresh. The frame is still
  // told once.
  context.SetDocument(nullptr, &workbook, nullptr);
  ASSERT_EQ(Machine({{"A", 1}})->Exec_Do(context), 1);
  EXPECT_TRUE(Lines("form items").empty());
  EXPECT_TRUE(Lines("edited").empty());
  EXPECT_EQ(Lines("1726").size(), 1u);
}

TEST_F(CmdMachineTest, AFormPageEditOnlyZoomsTextMarksTheDocumentAndTellsTheFrame)
{
  LoggingDocument document(log);
  FakeWorkbook workbook;
  context.SetDocument(&document, &workbook, nullptr);
  // Starts away from 1 so that the reset on a form page can be seen.
  dc.SetTextScale(3.0);
  MakeFormPage();
  ASSERT_EQ(Machine({{"A", 1}})->Exec_Do(context), 1);
  // The text scale goes from 3 to 1 without a refresh line: on a form page the zoom step sets the
  // scale and returns before the window is invalidated or a printer is asked for.
  EXPECT_EQ(log, (CallLog{"do A", "edited", "1726 0 0"}));
  EXPECT_DOUBLE_EQ(dc.Qry_TextScaleX(), 1.0);
}

TEST_F(CmdMachineTest, MoreThanAHundredCommandsRunUnderProgressWithPaintingLocked)
{
  LoggingProgress* shown = nullptr;
  DrawingDialogs dialogs;
  dialogs.progress = [&](IDrawingWindow*, UINT caption) {
    EXPECT_EQ(caption, 0u);
    auto dialog = std::make_unique<LoggingProgress>(log);
    // The dialog belongs to the machine and is gone when Exec_Do returns, so this pointer is
    // afterwards only compared with null.
    shown = dialog.get();
    return dialog;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  // The two sides of the threshold: 100 commands still run without a dialog, 101 bring one up.
  for (const int count : {100, 101}) {
    log.clear();
    shown = nullptr;
    kCmdMachine machine(&drawing);
    for (int i = 0; i < count; ++i)
      machine.Exec_AddCmd(std::make_unique<FakeCmd>(log, "x"));
    ASSERT_EQ(machine.Exec_Do(context), 1);
    if (count == 100) {
      EXPECT_EQ(shown, nullptr);
      EXPECT_TRUE(Lines("freeze").empty());
      continue;
    }
    ASSERT_NE(shown, nullptr);
    // Painting is locked before the dialog appears, and the dialog is fully set up before the
    // first command runs. The upper end of the range is the number of commands.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
              (CallLog{"freeze", "progress", "pos 1", "range 1 101", "step 1", "hide cancel"}));
    const auto gone = std::find(log.begin(), log.end(), "progress gone");
    ASSERT_NE(gone, log.end());
    EXPECT_EQ(*(gone + 1), "thaw") << "painting stays locked until the dialog is gone";
  }
  // The dialogs set above refer to locals of this test, so the earlier ones are put back before it
  // ends.
  SetDrawingDialogs(previous);
}

TEST_F(CmdMachineTest, BoundsInsideHalfTheCoordinateMaximumAreLeftWhereTheyAre)
{
  // The right and bottom edges lie exactly on the limit, 16777216 / 2 = 8388608. Only an edge
  // beyond it counts, so nothing is saved or moved.
  drawing.object.bounds = SRect(8388000, 100, 8388608, -8388608);
  ASSERT_EQ(Machine({{"A", 1}})->Exec_Do(context), 1);
  EXPECT_TRUE(Lines("save").empty());
  EXPECT_TRUE(Lines("append").empty());
  EXPECT_EQ(drawing.object.bounds, SRect(8388000, 100, 8388608, -8388608));
}

TEST_F(CmdMachineTest, BoundsBeyondTheLimitAreCentredOnTheOriginWithTheViewKept)
{
  drawing.object.bounds = SRect(8388000, 1000, 8389000, 0);
  // Taken before the run, since re-centring fits the window to the moved view.
  const SRect viewBefore = Shown();
  auto machine = Machine({{"A", 1}});
  ASSERT_EQ(machine->Exec_Do(context), 1);
  // The old centre is (8388500, 500); moving by its negative turns 8388000..8389000 into
  // -500..500, and 1000..0 into 500..-500.
  EXPECT_EQ(drawing.object.bounds, SRect(-500, 500, 500, -500));
  EXPECT_TRUE(machine->Qry_HasUndoSnapshot());
  SRect movedView = viewBefore;
  movedView.Offset(-8388500, -500);
  // The snapshot holds the bounds from before the move, which is the state the commands' own undo
  // expects.
  EXPECT_EQ(Lines("save"), CallLog{"save 8388000,1000,8389000,0"});
  EXPECT_EQ(Lines("append"), CallLog{"append $_Temp_$ " + RectText(movedView)});
  EXPECT_EQ(Lines("delete"), CallLog{"delete layer $_Temp_$"});
  EXPECT_TRUE(drawing.layers.empty());
  EXPECT_TRUE(Lines("set resolution").empty()) << "the drawing is narrower than the range";
  EXPECT_EQ(Shown().Qry_Center(), movedView.Qry_Center()) << "the window shows the same part of the drawing";
}

TEST_F(CmdMachineTest, ADrawingWiderThanTheRangeGetsAShrunkResolution)
{
  struct Case {
    const char* name;
    std::int32_t width;
    std::int16_t resolution, expected;
  };
  const Case cases[] = {
      {"20,000,000 wide at 1000", 20000000, 1000, 755},  // 1000 x 15099494.4 / 20000000 = 754.97
      {"never below 1", 2000000000, 1, 1},
  };
  for (const Case& c : cases) {
    log.clear();
    // Set anew for each case, because the run before has changed the drawing's scale.
    drawing.scale.SetResolution(c.resolution);
    drawing.object.bounds = SRect(0, 10, c.width, 0);
    ASSERT_EQ(Machine({{"A", 1}})->Exec_Do(context), 1) << c.name;
    EXPECT_EQ(drawing.scale.Qry_Resolution(), c.expected) << c.name;
    EXPECT_EQ(dc.Qry_Scale().Qry_Resolution(), c.expected) << c.name << ": the window follows";
  }
}

TEST_F(CmdMachineTest, UndoOfARecentredMachineRestoresTheSnapshotFirstAndRedoLoadsTheRedoSnapshot)
{
  drawing.object.bounds = SRect(8388000, 1000, 8389000, 0);
  auto machine = Machine({{"A", 1}});
  ASSERT_EQ(machine->Exec_Do(context), 1);
  log.clear();
  machine->Exec_Undo(context);
  // The centred state is saved for redo before the older one is loaded over it. Loading replaces
  // the drawing's content, so the active layer is chosen again by name afterwards. Only then does
  // A's undo run, on the coordinates A left behind.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (CallLog{"save -500,500,500,-500", "load 8388000,1000,8389000,0", "activate Layer 1"}));
  EXPECT_EQ(Lines("undo"), CallLog{"undo A"}) << "after the snapshot";
  EXPECT_TRUE(machine->Qry_HasUndoSnapshot()) << "kept for later undos";
  EXPECT_TRUE(machine->Qry_HasRedoSnapshot());

  log.clear();
  ASSERT_EQ(machine->Exec_Do(context), 1);
  EXPECT_EQ(drawing.object.bounds, SRect(-500, 500, 500, -500));
  EXPECT_TRUE(Lines("do").empty()) << "no command runs again";
  // Redo restores the state after centring in one step, and the redo snapshot is used up by it;
  // the next undo saves a new one.
  EXPECT_EQ(Lines("load"), CallLog{"load -500,500,500,-500"});
  EXPECT_FALSE(machine->Qry_HasRedoSnapshot());
  EXPECT_EQ(log.back(), "1726 0 " + RectText(machine->Qry_ChangedBounds()));
}

TEST_F(CmdMachineTest, TheTextSizePropertyFollowsTheDrawingFontAtTheTextZoom)
{
  drawing.scale = kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, 1440);  // a logical unit per twip
  dc.SetScale(drawing.scale, 1.0);
  LOGFONT font{};
  // Only a negative height is used for the property; its size is taken as twips.
  font.lfHeight = -240;
  drawing.object.Qry_Style().SetTextStyle(font, 1, 1, viColor(), viColor(), 3);
  drawing.object.Add(10).Add(20, "");
  // With the zoom switched off the text scale stays 1, so 240 twips give exactly 240 logical
  // units.
  const TempProfile profile("[Visual]\nTextZoom=0\n");

  auto machine = std::make_unique<kCmdMachine>(&drawing);
  machine->Exec_AddCmd(std::make_unique<FakeCmd>(log, "A", 1, 0, &drawing, std::vector<DWORD>{10, 20}));
  ASSERT_EQ(machine->Exec_Do(context), 1);
  EXPECT_EQ(drawing.object.Qry_Property(ICmdDrawing::kPropTextSize), "") << "only with drawing flag 1 of set 2";

  drawing.object.drawingFlags = ICmdDrawing::kTextCalcPending;
  ASSERT_EQ(machine->Exec_Do(context), 1);
  EXPECT_EQ(drawing.object.Qry_Property(ICmdDrawing::kPropTextSize), "240");
  EXPECT_TRUE(Lines("apply text size").empty()) << "the shape has no text";

  // Path {10, 21} leads to no shape, so this command is passed over although it is the last one,
  // and the renamed shape of the first command decides.
  machine->Exec_AddCmd(std::make_unique<FakeCmd>(log, "gone", 1, 0, &drawing, std::vector<DWORD>{10, 21}));
  drawing.object.members[0]->members[0]->name = "Label";
  ASSERT_EQ(machine->Exec_Do(context), 1);
  EXPECT_EQ(Lines("apply text size").size(), 1u) << "a command whose shape is gone does not decide";
}

TEST_F(CmdMachineTest, TextZoomFollowsThePrintFitUnlessSwitchedOff)
{
  FakePrinter printer;
  PageOwner owner;
  CEditorInstance editor;
  editor.SetOwner(&owner);
  context.SetEditorInstance(&editor);
  kCmdMachine machine(&drawing);

  {
    const TempProfile off("[Visual]\nTextZoom=0\n");
    frame.printer = &printer;
    machine.Exec_ApplyTextZoom(context);
    EXPECT_DOUBLE_EQ(dc.Qry_TextScaleX(), 1.0);
    // The setting is read before anything else, so not even the printer is asked for.
    EXPECT_TRUE(log.empty()) << "the window is never touched";
  }
  machine.Exec_ApplyTextZoom(context);
  // The printer fits the drawing at 0.5, and 1 / 0.5 = 2 is set in both directions.
  EXPECT_DOUBLE_EQ(dc.Qry_TextScaleX(), 2.0);
  EXPECT_DOUBLE_EQ(dc.Qry_TextScaleY(), 2.0);
  EXPECT_EQ(Lines("refresh").size(), 1u);
  machine.Exec_ApplyTextZoom(context);
  EXPECT_EQ(Lines("refresh").size(), 1u) << "an unchanged zoom invalidates nothing";

  frame.printer = nullptr;
  // The scale is set back from 2 and not merely left alone, because a missing printer gives a zoom
  // of 1.
  machine.Exec_ApplyTextZoom(context);
  EXPECT_DOUBLE_EQ(dc.Qry_TextScaleX(), 1.0) << "without a printer";

  // The scale is already 1 after the previous step, so another value is needed to show that the
  // form page resets it.
  dc.SetTextScale(4.0);
  MakeFormPage();
  frame.printer = &printer;
  machine.Exec_ApplyTextZoom(context);
  EXPECT_DOUBLE_EQ(dc.Qry_TextScaleX(), 1.0) << "a form page";
}

TEST_F(CmdMachineTest, MergingNeedsEqualCountsAndEveryCommandsConsent)
{
  // Names the commands by their index, so the log shows which command was merged into which.
  auto Mergeable = [&](std::initializer_list<int> consents) {
    auto machine = std::make_unique<kCmdMachine>(&drawing);
    int i = 0;
    for (const int consent : consents) {
      auto command = std::make_unique<FakeCmd>(log, std::to_string(i++));
      command->canMerge = consent;
      machine->Exec_AddCmd(std::move(command));
    }
    return machine;
  };
  EXPECT_EQ(Mergeable({1})->Exec_Merge(*Mergeable({1, 1})), 0);
  // The first command consents and the second refuses. The first must not be merged either, or the
  // action would be left half merged.
  EXPECT_EQ(Mergeable({1, 0})->Exec_Merge(*Mergeable({1, 1})), 0);
  EXPECT_TRUE(log.empty()) << "asked all before merging any";

  auto target = Mergeable({1, 1});
  auto following = Mergeable({1, 1});
  AddRecalc(*following, "rows");
  EXPECT_EQ(target->Exec_Merge(*following), 1);
  EXPECT_EQ(log, (CallLog{"merge 0 into 0", "merge 1 into 1"}));
  // The target had no recalculation command, so it takes over the one of the following machine,
  // whose list ends up empty.
  EXPECT_EQ(target->Qry_RecalcCount(), 1u);
  EXPECT_EQ(following->Qry_RecalcCount(), 0u);

  auto another = Mergeable({1, 1});
  AddRecalc(*another, "streets");
  EXPECT_EQ(target->Exec_Merge(*another), 1);
  EXPECT_EQ(target->Qry_RecalcCount(), 1u) << "this machine keeps its own";
  EXPECT_EQ(another->Qry_RecalcCount(), 1u);
}

}  // namespace
}  // namespace cmd_machine_test
