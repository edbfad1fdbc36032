// The control's editor frame as a window: the modeless editor on the toolkit's main loop and the
// modal editor's own loop, over the window layer's editor services.

#include "casebook/document/CCasebookDoc.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/editor/EditorFrameServices.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/EventSinkFake.h"
#include "control/tests/HostDispatch.h"
#include "control/tests/StoredStreams.h"
#include "control/ui/frame/CViewDgmEditor.h"
#include "control/ui/frame/EditorFrameWindows.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/frame/kCtrlEditDrawingFrame.h"
#include "control/ui/windows/IGridWindow.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterDC.h"
#include "profile/ProfileFile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>

namespace editor_frame_test {

using namespace diagram_form_test;

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A frame that records the messages posted to it.
class RecordingFrame : public kCtrlEditDrawingFrame {
public:
  RecordingFrame(CEditorInstance& editor, CCasebookDoc& document, std::vector<UINT>& messages)
      : kCtrlEditDrawingFrame(editor, document), m_messages(messages)
  {}

protected:
  void OnPostedMessage(const MessageEvent& message) override { m_messages.push_back(message.Message()); }

private:
  std::vector<UINT>& m_messages;
};

class EditorFrameTest : public ControlFixture {
protected:
  EditorFrameTest()
  {
    auto document = std::make_unique<CCasebookDoc>();
    FillDiagramForm(*document, 2, {}, nullptr, false);
    m_control->SetCasebookDocument(std::move(document));
    AddShape("Scene 1");
  }
  ~EditorFrameTest() override
  {
    EditorFrameSlot().Set(m_previous);
    DispatchPendingEvents();
    FramePartsSlot().Set(m_previousParts);
  }

  void AddShape(const std::string& scene)
  {
    kDrawing& drawing = *WorkbookOf(m_control->GetDocument()).Qry_DrawingByName(scene);
    drawing.Exec_AddLayer("Sketch " + std::to_string(++m_layers));
    drawing.Exec_AddShapeToLayer("Sketch " + std::to_string(m_layers),
                                 std::make_unique<FakeMember>(SRect(0, 100, 100, 0)));
  }
  StreamMap Stored()
  {
    COleVariant stored;
    EXPECT_TRUE(DuzurovovToVariant(m_control->GetDocument(), VT_ARRAY | VT_UI1, stored).m_ok);
    return Streams(Bytes(stored));
  }
  // Runs a main loop of the toolkit until `done` holds, at most thirty seconds; whether it holds.
  static bool RunUntil(const std::function<bool()>& done) { return RunEventLoopUntil(done, std::chrono::seconds(30)); }
  // Sends the command to the frame as its menu would; whether the frame handled it.
  static bool Command(wxWindow& frame, int id)
  {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&frame);
    return frame.GetEventHandler()->ProcessEvent(command);
  }
  // Whether the frame's update handlers leave the command enabled, as the ribbon asks before drawing it.
  static bool Enabled(wxWindow& frame, UINT id)
  {
    wxUpdateUIEvent update(static_cast<int>(id));
    update.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
  }
  // The modeless editor on the casebook, its view shown; null when it does not open.
  RecordingFrame* OpenSettledEditor()
  {
    if (CallMethod(m_control.Dispatch(), "OpenEditorModeless").hr != S_OK || m_frames.size() != 1)
      return nullptr;
    RecordingFrame& frame = *m_frames[0];
    return RunUntil([&] { return frame.ActiveViewWindow() != nullptr; }) ? &frame : nullptr;
  }
  void CloseEditor(wxWindow& frame)
  {
    Command(frame, Commands::kDiscardChanges);
    EXPECT_TRUE(RunUntil([&] { return !m_control->IsEditorOpen(); }));
  }

  // The toolkit runs and the window layer's editor services are in place before the control is made.
  bool StartToolkit()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    return error.empty();
  }
  EditorFrameServices InstallFrames()
  {
    return EditorFrameSlot().Exchange(WxEditorFrameServices([this](CEditorInstance& editor, CCasebookDoc& document) {
      auto* frame = new RecordingFrame(editor, document, m_messages);
      m_frames.push_back(frame);
      return frame;
    }));
  }

  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  std::vector<UINT> m_messages;
  std::vector<RecordingFrame*> m_frames;
  int m_layers = 0;
  bool m_toolkit = StartToolkit();
  EditorFrameServices m_previous = InstallFrames();
  // The frame's drawings show in the diagram editor view, as in the module.
  FrameParts m_previousParts = FramePartsSlot().Get();
  bool m_views = (InstallDiagramEditorView(), true);
  // The drawing's edits are made as start-up registers them.
  bool m_commandKinds = (RegisterShapeCmdKinds(), RegisterEditCmdKinds(), RegisterRecalcCmdKinds(), true);
  Held<ZQT6CtlStd> m_control;
  Advised m_events{m_control.Dispatch(), ZQT6CtlStd::kEventsIid};
};

TEST_F(EditorFrameTest, TheModelessEditorRunsOnTheMainLoopAndDiscardsToTheLastSnapshot)
{
  m_control->SetMaximizeEditor(true);
  ASSERT_EQ(CallMethod(m_control.Dispatch(), "OpenEditorModeless").hr, S_OK);
  ASSERT_EQ(m_frames.size(), 1u);
  RecordingFrame& frame = *m_frames[0];
  EXPECT_TRUE(frame.IsShown());
  EXPECT_TRUE(m_control->IsEditorOpen());
  // The frame sees 1739 once shown, and 1725 from the run's idle step.
  const auto seen = [&](UINT message) {
    return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
  };
  ASSERT_TRUE(RunUntil([&] { return seen(1739) && seen(1725); }));

  AddShape("Scene 2");
  const StreamMap second = Stored();
  ASSERT_EQ(CallMethod(m_control.Dispatch(), "OpenEditorModeless").hr, S_OK);
  EXPECT_EQ(m_frames.size(), 1u);
  AddShape("Scene 2");
  Command(frame, Commands::kDiscardChanges);
  // The frame is gone with the run's end, deleted by the toolkit.
  ASSERT_TRUE(RunUntil([&] { return !m_control->IsEditorOpen(); }));
  EXPECT_EQ(Stored(), second);
  ASSERT_EQ(m_events.Events().size(), 1u);
  EXPECT_EQ(m_events.Events()[0].args.at(0).iVal, 0);
}

TEST_F(EditorFrameTest, SavingTheModelessEditorKeepsTheEdits)
{
  ASSERT_EQ(CallMethod(m_control.Dispatch(), "OpenEditorModeless").hr, S_OK);
  ASSERT_EQ(m_frames.size(), 1u);
  AddShape("Scene 2");
  const StreamMap edited = Stored();
  Command(*m_frames[0], Commands::kSaveAndClose);
  ASSERT_TRUE(RunUntil([&] { return !m_control->IsEditorOpen(); }));
  EXPECT_EQ(Stored(), edited);
  ASSERT_EQ(m_events.Events().size(), 1u);
  EXPECT_EQ(m_events.Events()[0].args.at(0).iVal, 1);
}

TEST_F(EditorFrameTest, TheModalEditorRunsItsOwnLoopUntilACommandEndsIt)
{
  wxTheApp->CallAfter([this] {
    ASSERT_EQ(m_frames.size(), 1u);
    EXPECT_TRUE(m_frames[0]->IsShown());
    EXPECT_TRUE(m_control->IsEditorOpen());
    AddShape("Scene 2");
    Command(*m_frames[0], Commands::kDiscardChanges);
  });
  const StreamMap before = Stored();
  const Answer answer = CallMethod(m_control.Dispatch(), "OpenDrawingEditor");
  ASSERT_EQ(answer.hr, S_OK) << answer.description;
  EXPECT_EQ(answer.value.iVal, 0);
  EXPECT_FALSE(m_control->IsEditorOpen());
  EXPECT_EQ(Stored(), before);
}

// The control's frame has no form entry view. With the case wizard hidden, as it is by default with one
// zeruriz installed, its first activation shows the casebook's first page, here the diagram form: the
// diagram editor view shows it, as out of form entry mode, and the frame is never left without a view.
TEST_F(EditorFrameTest, AFirstPageThatIsAFormOpensInTheDiagramEditorView)
{
  auto document = std::make_unique<CCasebookDoc>();
  FillDiagramForm(*document, 1, {}, nullptr, true);
  m_control->SetCasebookDocument(std::move(document));
  std::ofstream(m_profile.File(), std::ios::app) << "\n[ZerurizCustomSettings]\nHideCaseWizard=1\n";
  const kDrawing* firstPage = WorkbookOf(m_control->GetDocument()).Qry_DrawingAt(0);
  ASSERT_NE(firstPage, nullptr);

  ASSERT_EQ(CallMethod(m_control.Dispatch(), "OpenEditorModeless").hr, S_OK);
  ASSERT_EQ(m_frames.size(), 1u);
  RecordingFrame& frame = *m_frames[0];
  IFrameView* editor = frame.GetView(FrameView::DiagramEditor);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(RunUntil([&] { return frame.ActiveViewWindow() != nullptr; })) << "a view shows";
  EXPECT_EQ(frame.ActiveViewWindow(), editor->Window());
  EXPECT_EQ(frame.Navigation().Target().kind, kNavDiagramEditor);
  EXPECT_EQ(frame.Navigation().Target().name, firstPage->GetName());

  Command(frame, Commands::kDiscardChanges);
  ASSERT_TRUE(RunUntil([&] { return !m_control->IsEditorOpen(); }));
}

// The ribbon asks the frame for each command's state; the diagram editor view's drawing window has the
// say over its own commands, so Undo and Redo are drawn disabled while there is nothing to undo or redo.
TEST_F(EditorFrameTest, UndoAndRedoAreDisabledWhenTheEditorOpens)
{
  RecordingFrame* frame = OpenSettledEditor();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(Enabled(*frame, Commands::kEditUndo)) << "nothing done yet";
  EXPECT_FALSE(Enabled(*frame, Commands::kEditRedo)) << "nothing undone yet";
  EXPECT_TRUE(Enabled(*frame, Commands::kEditSelectAll)) << "the window's other commands keep their state";
  CloseEditor(*frame);
}

// Once an edit is made Undo is drawn enabled; once it is undone, Redo is, and Undo is not until the
// next edit.
TEST_F(EditorFrameTest, AnEditEnablesUndoAndUndoEnablesRedo)
{
  RecordingFrame* frame = OpenSettledEditor();
  ASSERT_NE(frame, nullptr);
  kDrawing& scene = *WorkbookOf(m_control->GetDocument()).Qry_DrawingByName("Scene 1");
  ASSERT_TRUE(Command(*frame, Commands::kEditSelectAll));
  ASSERT_TRUE(scene.Qry_HasSelection());
  ASSERT_TRUE(Enabled(*frame, Commands::kEditCut));
  EXPECT_TRUE(Command(*frame, Commands::kEditCut));
  EXPECT_FALSE(scene.Qry_HasSelection()) << "the selected shape is cut";
  EXPECT_TRUE(RunUntil([&] { return Enabled(*frame, Commands::kEditUndo); })) << "the cut can be undone";
  EXPECT_FALSE(Enabled(*frame, Commands::kEditRedo)) << "nothing undone yet";

  EXPECT_TRUE(Command(*frame, Commands::kEditUndo));
  EXPECT_TRUE(RunUntil([&] { return Enabled(*frame, Commands::kEditRedo); })) << "the undone cut can be made again";
  EXPECT_FALSE(Enabled(*frame, Commands::kEditUndo)) << "the only edit is undone";
  CloseEditor(*frame);
}

// "Show Grid" is one press, one toggle of the grid, whether or not a shape is selected, and whether or
// not there is a profile to keep the choice in.
TEST_F(EditorFrameTest, ShowGridTogglesTheGridOncePerPressWithAShapeSelected)
{
  profile::SetApplicationProfile({});
  RecordingFrame* frame = OpenSettledEditor();
  ASSERT_NE(frame, nullptr);
  wxWindow* window = frame->FindWindow(IGridWindow::kControlId);
  const auto* grid = dynamic_cast<const IGridWindow*>(window);
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(Command(*frame, Commands::kEditSelectAll));

  for (int press = 1; press <= 2; ++press) {
    const bool shown = grid->IsGridShown();
    EXPECT_TRUE(Enabled(*frame, Commands::kShowGrid)) << "press " << press;
    EXPECT_TRUE(Command(*frame, Commands::kShowGrid)) << "press " << press;
    EXPECT_NE(grid->IsGridShown(), shown) << "press " << press;
    EXPECT_EQ(window->IsShown(), grid->IsGridShown()) << "press " << press;
  }
  CloseEditor(*frame);
  profile::SetApplicationProfile(m_profile.File());
}

TEST_F(EditorFrameTest, TheFrameTakesAPrinterContextOfTheDefaultPrinterWhenThereIsOne)
{
  for (const std::string defaultPrinter : {"", "Office"}) {
    auto printers = std::make_unique<FilePrinterBackend>(m_folder.Path(), defaultPrinter);
    printers->AddPrinter("Office", PrinterPage{8.5, 11, 300});
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(printers));
    CEditorInstance editor;
    CCasebookDoc document;
    auto* frame = new kCtrlEditDrawingFrame(editor, document);
    ASSERT_TRUE(frame->CreateFrameWindow(RECT{10, 10, 620, 460}, false));
    EXPECT_EQ(frame->GetPrinterContext() != nullptr, !defaultPrinter.empty()) << defaultPrinter;
    EXPECT_TRUE(frame->Core().IsClientCreated());
    frame->Destroy();
    DispatchPendingEvents();
    SetPrinterBackend(std::move(previous));
  }
}

TEST_F(EditorFrameTest, AMessagePostedToTheFrameWaitsForTheEventLoop)
{
  CEditorInstance editor;
  CCasebookDoc document;
  auto* frame = new RecordingFrame(editor, document, m_messages);
  ASSERT_TRUE(frame->CreateFrameWindow(RECT{10, 10, 620, 460}, false));
  DispatchPendingEvents();
  m_messages.clear();
  IEditorFrame& editorFrame = *frame;
  editorFrame.PostMessage(1822, 0, 0);
  EXPECT_TRUE(m_messages.empty()) << "not delivered at once";
  DispatchPendingEvents();
  EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(), 1822u), 1);
  editorFrame.SendMessage(1859, 0, 0);
  EXPECT_EQ(m_messages.back(), 1859u) << "a sent message is delivered at once";
  frame->Destroy();
  DispatchPendingEvents();
}

}  // namespace editor_frame_test
