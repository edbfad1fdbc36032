// The modal and the modeless editor on the control's side, over frames without windows: the
// snapshot, the keep flag, the frame's run and the host's answers.

#include "afx/CMemFile.h"
#include "afx/MessageBox.h"
#include "casebook/tests/CasebookTestParts.h"
#include "com/objects/DispatchException.h"
#include "control/controls/CControlMembers.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/EditorFrameFake.h"
#include "control/tests/EventSinkFake.h"
#include "control/tests/HostDispatch.h"
#include "control/tests/OwnerControlFake.h"
#include "control/tests/StoredStreams.h"
#include "core/app/CAppCommon.h"
#include "core/app/CEditorInstance.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using namespace diagram_form_test;

namespace {

class EditorRunTest : public ControlFixture {
protected:
  // The control's document: the diagrams "Scene 1" to "Scene <scenes>", where "Scene 2" holds a shape.
  void Start(CDrawControlBase& control, int scenes)
  {
    auto document = std::make_unique<CCasebookDoc>();
    FillDiagramForm(*document, scenes, {}, nullptr, false);
    control.SetCasebookDocument(std::move(document));
    AddShape(control, "Scene 2");
  }
  static void AddShape(CDrawControlBase& control, const std::string& scene)
  {
    // The shape goes straight into the drawing model, without the frame or any user command.
    kDrawing& drawing = *WorkbookOf(control.GetDocument()).Qry_DrawingByName(scene);
    drawing.Exec_AddLayer("Sketch");
    drawing.Exec_AddShapeToLayer("Sketch", std::make_unique<FakeMember>(SRect(0, 100, 100, 0)));
  }
  // The streams of the document as a byte array holds it.
  static StreamMap Stored(CDrawControlBase& control)
  {
    // Comparing the streams of a stored copy shows whether the content of two states is equal,
    // whichever objects hold it.
    COleVariant stored;
    EXPECT_TRUE(DuzurovovToVariant(control.GetDocument(), VT_ARRAY | VT_UI1, stored).m_ok);
    return Streams(Bytes(stored));
  }

  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  // Declared before the fakes, which refer to it, so it is built first and destroyed last.
  FrameScript m_script;
  EditorFrameFakes m_fakes{m_script};
};

TEST_F(EditorRunTest, TheModalEditorEndsAsTheUserDecides)
{
  // Each run adds a shape to the first scene and marks the document modified, then ends so.
  using Ending = std::function<void(CDrawControlBase&, kCtrlEditDrawingFrameCore&)>;
  const Ending close = [](CDrawControlBase&, kCtrlEditDrawingFrameCore& core) { core.OnClose(); };
  const Ending systemClose = [](CDrawControlBase&, kCtrlEditDrawingFrameCore& core) { core.OnSysCommand(0xF060, 0); };
  const Ending save = [](CDrawControlBase& control, kCtrlEditDrawingFrameCore& core) {
    core.OnSaveAndClose();
    EXPECT_FALSE(control.GetDocument().IsModified());
  };
  const Ending discard = [](CDrawControlBase& control, kCtrlEditDrawingFrameCore& core) {
    core.OnDiscardChanges();
    EXPECT_FALSE(control.GetDocument().IsModified());
  };
  // After the cancelled question the loop must still be running with the flags untouched: changes
  // not kept, document modified. The save afterwards then decides the result.
  const Ending cancelThenSave = [](CDrawControlBase& control, kCtrlEditDrawingFrameCore& core) {
    core.OnClose();
    EXPECT_TRUE(core.ContinueModal());
    EXPECT_FALSE(control.GetEditorInstance().GetKeepFlag());
    EXPECT_TRUE(control.GetDocument().IsModified());
    core.OnSaveAndClose();
  };
  // Scene numbers count from 0, so scene 0 is the empty "Scene 1" and scene 1 is "Scene 2" with
  // its shape. Closing after drawing on the empty scene keeps the drawing without a question, even
  // though the recorder would answer IDNO. An explicit discard still wins there and brings the old
  // content back.
  const struct {
    const char* name;
    short scene;
    int answer;
    Ending ending;
    bool asked;
    short kept;
    bool restored;
  } cases[] = {
      {"empty scene, drawn and closed", 0, IDNO, close, false, 1, false},
      {"shapes, no", 1, IDNO, close, true, 0, true},
      {"shapes, yes", 1, IDYES, close, true, 1, false},
      {"shapes, system close, no", 1, IDNO, systemClose, true, 0, true},
      {"save and close", 1, IDNO, save, false, 1, false},
      {"discard changes", 0, IDYES, discard, false, 0, true},
      {"cancel, then save and close", 1, IDCANCEL, cancelThenSave, true, 1, false},
  };
  for (const auto& c : cases) {
    Held<ZQT6CtlStd> control;
    Start(*control.object, 3);
    ASSERT_TRUE(control->SetActiveSceneNbr(c.scene).m_ok);
    const StreamMap before = Stored(*control.object);
    MessageBoxRecorder boxes(c.answer);
    StreamMap snapshot;
    // Runs while the editor is open, in place of the user. The snapshot is read before the edit,
    // so it must equal the state stored before the call.
    m_script.during = [&](FakeEditFrame& frame) {
      snapshot = Streams(Bytes(control->Snapshot()));
      AddShape(*control.object, "Scene 1");
      // Set by hand, so that the close question does not depend on whether the drawing calls mark
      // the document as modified.
      control->GetDocument().SetModifiedFlag(true);
      c.ending(*control.object, frame.Core());
    };
    // Called by name through the dispatch interface, as a host does; the keep decision comes back
    // as a short, 1 or 0.
    const Answer answer = CallMethod(control.Dispatch(), "OpenDrawingEditor");

    ASSERT_EQ(answer.hr, S_OK) << c.name << ": " << answer.description;
    EXPECT_EQ(answer.value.vt, VT_I2) << c.name;
    EXPECT_EQ(answer.value.iVal, c.kept) << c.name;
    EXPECT_EQ(boxes.shown.size(), c.asked ? 1u : 0u) << c.name;
    EXPECT_EQ(snapshot, before) << c.name;
    // A restored document equals the snapshot. A kept one must differ from it, since the added
    // shape is part of what is stored.
    if (c.restored)
      EXPECT_EQ(Stored(*control.object), snapshot) << c.name;
    else
      EXPECT_NE(Stored(*control.object), snapshot) << c.name;
    // Restoring replaces the document's content, but the scene the user was on must stay the
    // active one.
    EXPECT_EQ(control->GetActiveSceneNbr(), c.scene) << c.name;
    EXPECT_EQ(control->Snapshot().vt, VT_EMPTY) << c.name;
    EXPECT_FALSE(control->IsEditorOpen()) << c.name;
    // The script is shared by the cases, so its calls are dropped before the next run.
    m_script.calls.clear();
  }
}

TEST_F(EditorRunTest, DuringTheModalRunTheEditorIsOpenAndTheFrameIsTheMainWindow)
{
  FakeOwner owner;
  CControlMembers control(&owner);
  Start(control, 3);
  ASSERT_TRUE(control.SetActiveSceneNbr(2).m_ok);
  // Reaches past the fake desktop of 1920 by 1080 on the left and on the right, so the window is
  // expected at 0,20,1920,700.
  control.GetEditorRectangle() = {-10, 20, 2400, 700};
  control.SetMaximizeEditor(true);
  // Filling the control may already have called the owner; only the calls around the run are of
  // interest.
  owner.calls.clear();
  CAppCommon* app = GetAppCommon();
  ASSERT_NE(app, nullptr);
  FakeEditFrame* previous = nullptr;
  {
    // A script of its own keeps this window's calls out of the list checked for the editor frame.
    FrameScript other;
    FakeEditFrame window(other, control.GetEditorInstance(), control.GetDocument());
    previous = &window;
    app->SetMainWindow(previous);
    const std::filesystem::path directory = std::filesystem::current_path();
    m_script.during = [&](FakeEditFrame& frame) {
      // Marks the run in the owner's list, to prove that it lies between PreModalDialog and
      // PostModalDialog.
      owner.calls.push_back("Run");
      EXPECT_TRUE(control.IsEditorOpen());
      EXPECT_EQ(app->GetMainWindow(), &frame);
      EXPECT_EQ(control.GetDocument().GetTitle(), "Casebook3");
      // Starts as true so that the check below proves the refused call wrote false. A second
      // editor over the same document is refused with 5673 while the first one goes on.
      bool nested = true;
      const kResult refused = control.OpenDrawingEditor(nested);
      EXPECT_EQ(refused.m_msgNumber, 5673u);
      EXPECT_FALSE(nested);
      frame.Core().OnSaveAndClose();
    };
    bool kept = false;
    ASSERT_TRUE(control.OpenDrawingEditor(kept).m_ok);
    EXPECT_TRUE(kept);
    // The main window from before the run is put back, not merely cleared.
    EXPECT_EQ(app->GetMainWindow(), previous);
    EXPECT_EQ(std::filesystem::current_path(), directory);
    // The window dies at the end of this block, so the application must not keep a pointer to it.
    app->SetMainWindow(nullptr);
  }
  EXPECT_THAT(m_script.calls, ElementsAre("Make", "Create 0,20,1920,700", "Show maximized", "Run", "Hide", "Destroy"));
  EXPECT_THAT(owner.calls, ElementsAre("PreModalDialog", "Run", "PostModalDialog", "InvalidateControl"));
}

// Both failures end with the same error and an untouched document, but they stop at different
// points: without a frame object nothing after "Make" happens, and without a window the creation
// has been tried. Only the second one has the control redrawn. PostModalDialog follows in both
// cases, so the owner does not stay in its modal state.
TEST_F(EditorRunTest, AFrameThatCannotBeMadeFailsTheModalEditorAndLeavesTheDocument)
{
  const struct {
    const char* name;
    bool failMake;
    std::vector<std::string> calls;
    std::vector<std::string> owner;
  } cases[] = {
      {"no frame object", true, {"Make"}, {"PreModalDialog", "PostModalDialog"}},
      {"no frame window",
       false,
       {"Make", "Create 0,0,1920,1080"},
       {"PreModalDialog", "PostModalDialog", "InvalidateControl"}},
  };
  for (const auto& c : cases) {
    FakeOwner owner;
    CControlMembers control(&owner);
    Start(control, 2);
    ASSERT_TRUE(control.SetActiveSceneNbr(1).m_ok);
    const StreamMap before = Stored(control);
    owner.calls.clear();
    m_script.calls.clear();
    m_script.failMake = c.failMake;
    // Has no effect in the first case, where there is no frame object to create a window for.
    m_script.failCreate = true;
    // Starts as true to prove that a failed call sets it to false.
    bool kept = true;
    const kResult result = control.OpenDrawingEditor(kept);

    EXPECT_FALSE(result.m_ok) << c.name;
    EXPECT_EQ(result.m_msgNumber, 5139u) << c.name;
    EXPECT_NE(result.m_msgText.find("Failed to create drawing editor frame window"), std::string::npos) << c.name;
    EXPECT_FALSE(kept) << c.name;
    EXPECT_EQ(m_script.calls, c.calls) << c.name;
    EXPECT_EQ(owner.calls, c.owner) << c.name;
    EXPECT_EQ(Stored(control), before) << c.name;
    EXPECT_EQ(control.Snapshot().vt, VT_EMPTY) << c.name;
    EXPECT_FALSE(control.IsEditorOpen()) << c.name;
    EXPECT_EQ(GetAppCommon()->GetMainWindow(), nullptr) << c.name;
  }
}

// An attachment lives in two places, as an entry in the document's collection and as bytes in the
// working file. Discarding has to bring back both, so the test deletes through the document and
// afterwards checks the entry and the stream.
TEST_F(EditorRunTest, DiscardingBringsBackAnAttachmentDeletedDuringTheEdit)
{
  const std::string guid = "0A1B2C3D-0000-4000-8000-00000000000A";
  FakeOwner owner;
  CControlMembers control(&owner);
  Start(control, 2);
  ASSERT_TRUE(control.GetDocument().CreateTempStorage());
  // An attachment of the drawing model with its bytes in the working file.
  auto attachment = std::make_unique<kWrkBk>();
  attachment->SetProperty(8, "/photos/photo.jpg");
  attachment->SetProperty(17, "photo");
  // Property 60 holds the guid; the storage below gets the same guid as its class, which ties the
  // entry to its bytes.
  attachment->SetProperty(60, guid);
  attachment->Exec_AppendDrawing(
      std::make_unique<kDrawing>("photo", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100)));
  control.GetDocument().GetAttachColl()->InsertTail(std::move(attachment));
  {
    // These storage objects go out of scope before the editor opens, so the test holds nothing
    // open in the working file during the run.
    std::unique_ptr<storage::Storage> attachments;
    ASSERT_EQ(
        control.GetDocument().GetTempStorage()->OpenStorage("Attachments", storage::Access::ReadWrite, attachments),
        storage::Status::Ok);
    std::unique_ptr<storage::Storage> sub;
    ASSERT_EQ(attachments->CreateStorage("photo.jpg", storage::CreateDisposition::FailIfExists, sub),
              storage::Status::Ok);
    ASSERT_EQ(sub->SetClass(*storage::Clsid::Parse(guid)), storage::Status::Ok);
    std::unique_ptr<storage::Stream> stream;
    ASSERT_EQ(sub->CreateStream("Contents", storage::CreateDisposition::FailIfExists, stream), storage::Status::Ok);
    ASSERT_EQ(stream->Write("pixels", 6), storage::Status::Ok);
  }
  // Discarding asks no question, so this answer to keep the changes must have no influence on the
  // result.
  MessageBoxRecorder boxes(IDYES);
  m_script.during = [&](FakeEditFrame& frame) {
    std::string error;
    EXPECT_EQ(control.GetDocument().Attachments_Delete(guid, error), 1);
    // Proves that the attachment is really gone during the run; otherwise finding it afterwards
    // would show nothing.
    EXPECT_TRUE(control.GetDocument().GetAttachColl()->IsEmpty());
    frame.Core().OnDiscardChanges();
  };
  bool kept = true;
  ASSERT_TRUE(control.OpenDrawingEditor(kept).m_ok);

  EXPECT_FALSE(kept);
  ASSERT_EQ(control.GetDocument().GetAttachColl()->GetCount(), 1);
  EXPECT_EQ(control.GetDocument().GetAttachColl()->GetAt(0)->Qry_Property(60), guid);
  CMemFile bytes;
  std::string error;
  ASSERT_TRUE(control.GetDocument().ReadAttachmentStream(guid, "Contents", bytes, error)) << error;
  // The six bytes of "pixels" written above.
  EXPECT_EQ(bytes.GetLength(), 6u);
}

// The Standard control's modeless editor, its messages delivered by pumping.
class ModelessEditorTest : public EditorRunTest {
protected:
  ModelessEditorTest() { Start(*m_control.object, 3); }

  Answer Open() { return CallMethod(m_control.Dispatch(), "OpenEditorModeless"); }
  // The order matters: a quit waiting at the run's target ends the run, which then posts the
  // closed message to the control. Pumping the control first would leave that message in its
  // queue.
  void Deliver()
  {
    m_fakes.PumpTargets();
    m_control->PumpMessages();
  }

  Held<ZQT6CtlStd> m_control;
  // Connects to the dispatch interface of the control, so it has to be declared after it.
  Advised m_events{m_control.Dispatch(), ZQT6CtlStd::kEventsIid};
};

TEST_F(ModelessEditorTest, DiscardingReturnsToTheSnapshotOfTheLastCall)
{
  ASSERT_TRUE(m_control->SetActiveSceneNbr(1).m_ok);
  m_control->GetEditorRectangle() = {10, 10, 620, 460};
  m_control->SetMaximizeEditor(false);
  ASSERT_EQ(Open().hr, S_OK);
  EXPECT_TRUE(m_control->IsEditorOpen());
  EXPECT_NE(m_control->GetEditorRunId(), 0u);
  ASSERT_NE(m_script.frame, nullptr);
  EXPECT_EQ(m_script.frame->Core().GetEditorRunId(), m_control->GetEditorRunId());
  EXPECT_EQ(GetAppCommon()->GetMainWindow(), m_script.frame);
  EXPECT_THAT(m_script.calls, ElementsAre("Make", "Create 10,10,620,460", "Show", "Raise"));
  // The 1739 message was posted and not sent, so it shows up only once the frame's queue is
  // pumped.
  m_script.frame->PumpMessages();
  EXPECT_THAT(m_script.messages, ElementsAre("1739 1 0"));

  // A second call raises the frame and starts nothing, over a new snapshot.
  AddShape(*m_control.object, "Scene 1");
  // Set so that the check after the second call proves that the call clears it.
  m_control->GetDocument().SetModifiedFlag(true);
  const StreamMap second = Stored(*m_control.object);
  m_script.calls.clear();
  ASSERT_EQ(Open().hr, S_OK);
  EXPECT_FALSE(m_control->GetDocument().IsModified());
  EXPECT_EQ(Streams(Bytes(m_control->Snapshot())), second);
  // The second call only posts the raise request to the run; the frame comes to the front here.
  Deliver();
  EXPECT_THAT(m_script.calls, ElementsAre("Raise"));

  // Added after the second snapshot. Discarding must remove this shape but keep the one in "Scene
  // 1", which was drawn before the second call.
  AddShape(*m_control.object, "Scene 3");
  // Only posts the quit to the run. The frame is hidden and destroyed when Deliver pumps it.
  m_script.frame->Core().OnDiscardChanges();
  Deliver();
  EXPECT_THAT(m_script.calls, ElementsAre("Raise", "Hide", "Destroy"));
  EXPECT_EQ(m_script.frame, nullptr);
  EXPECT_EQ(GetAppCommon()->GetMainWindow(), nullptr);
  EXPECT_FALSE(m_control->IsEditorOpen());
  EXPECT_EQ(m_control->GetEditorRunId(), 0u);
  EXPECT_EQ(Stored(*m_control.object), second);
  EXPECT_EQ(m_control->Snapshot().vt, VT_EMPTY);
  // Two calls but a single run, so the host gets one event; its argument 0 says that the changes
  // were not kept.
  ASSERT_EQ(m_events.Events().size(), 1u);
  EXPECT_EQ(m_events.Events()[0].args.at(0).iVal, 0);
}

TEST_F(ModelessEditorTest, SavingKeepsTheEditsAndAStaleKeepFlagIsNotReused)
{
  // A modal run that ended with the changes kept leaves the keep flag set.
  m_script.during = [](FakeEditFrame& frame) { frame.Core().OnSaveAndClose(); };
  ASSERT_EQ(CallMethod(m_control.Dispatch(), "OpenDrawingEditor").value.iVal, 1);
  ASSERT_TRUE(m_control->GetEditorInstance().GetKeepFlag());

  ASSERT_TRUE(m_control->SetActiveSceneNbr(1).m_ok);
  // Only 290 wide, below the minimum of 500, so the window is expected to take the whole desktop.
  m_control->GetEditorRectangle() = {10, 10, 300, 460};
  m_control->SetMaximizeEditor(true);
  m_script.calls.clear();
  ASSERT_EQ(Open().hr, S_OK);
  // If the flag of the earlier run survived, the close below would ask nothing and count the
  // changes as kept.
  EXPECT_FALSE(m_control->GetEditorInstance().GetKeepFlag());
  EXPECT_THAT(m_script.calls, ElementsAre("Make", "Create 0,0,1920,1080", "Show maximized", "Raise"));
  AddShape(*m_control.object, "Scene 1");
  const StreamMap edited = Stored(*m_control.object);
  m_control->GetDocument().SetModifiedFlag(true);
  {
    MessageBoxRecorder boxes(IDYES);
    m_script.frame->Core().OnClose();
    EXPECT_EQ(boxes.shown.size(), 1u);
  }
  Deliver();
  EXPECT_FALSE(m_control->IsEditorOpen());
  EXPECT_EQ(Stored(*m_control.object), edited);
  ASSERT_EQ(m_events.Events().size(), 1u);
  EXPECT_EQ(m_events.Events()[0].args.at(0).iVal, 1);
}

// The call succeeds even though no frame comes up, because the failure travels the same way as a
// normal close. The failed start posts the closed message, and until that is delivered the control
// still takes the editor as open. The second round also shows that a failed start does not block
// the next one.
TEST_F(ModelessEditorTest, AFrameThatCannotBeMadeStillTellsTheControl)
{
  for (const bool failMake : {true, false}) {
    m_script.failMake = failMake;
    m_script.failCreate = true;
    ASSERT_EQ(Open().hr, S_OK) << failMake;
    EXPECT_TRUE(m_control->IsEditorOpen()) << failMake;
    Deliver();
    EXPECT_FALSE(m_control->IsEditorOpen()) << failMake;
    EXPECT_EQ(m_control->GetEditorRunId(), 0u) << failMake;
    EXPECT_EQ(GetAppCommon()->GetMainWindow(), nullptr) << failMake;
  }
  // One event for each of the two failed runs.
  EXPECT_EQ(m_events.Events().size(), 2u);
}

TEST_F(EditorRunTest, WithoutAnOwnerTargetNothingStartsAndTheMemberRaises1800)
{
  FakeOwner owner;
  // The owner is left without a message target here, so a run would have nobody to tell when it
  // ends. The member turns this into a dispatch exception before any frame is made.
  CControlMembers control(&owner);
  try {
    control.OpenEditorModelessMember();
    ADD_FAILURE() << "no exception";
  } catch (const COleDispatchException& exception) {
    EXPECT_EQ(exception.Code(), 1800);
    EXPECT_EQ(exception.Description(), "EditorErr: No Active Document");
  }
  EXPECT_TRUE(m_script.calls.empty());
  EXPECT_FALSE(control.IsEditorOpen());
}

// Over the casebook tests' stand-in workbook, which counts its live objects.
class EditorDestroyTest : public ControlFixture {
protected:
  FrameScript m_script;
  EditorFrameFakes m_fakes{m_script};
};

TEST_F(EditorDestroyTest, DestroyingTheControlClosesTheFrameBeforeTheDocumentGoes)
{
  // The control is going away, so a closed message to its owner would be wrong; any message that
  // arrives fails the test.
  QueuedMessageTarget ownerTarget([](UINT, WPARAM, LPARAM) { ADD_FAILURE() << "the owner was told"; });
  FakeOwner owner;
  owner.target = ownerTarget.Id();
  const int before = FakeWorkbook::Live();
  // Counts the workbooks alive at the moment the frame is destroyed, beyond those that existed
  // before the control. The 1 expected in the calls proves that the document was still there for
  // the frame to refer to.
  m_script.onDestroy = [&] { m_script.calls.push_back(std::to_string(FakeWorkbook::Live() - before) + " workbooks"); };
  {
    CControlMembers control(&owner);
    FillCasebook(control.GetDocument(), 1, 1);
    ASSERT_TRUE(control.OpenEditorModeless().m_ok);
    ASSERT_TRUE(control.IsEditorOpen());
    // Drops the calls made while opening, so that only the teardown at the end of this block is
    // checked.
    m_script.calls.clear();
  }
  EXPECT_EQ(FakeWorkbook::Live(), before);
  // Both queues are pumped after the control is gone, since a message that was merely posted would
  // go unnoticed otherwise.
  m_fakes.PumpTargets();
  ownerTarget.Pump();
  EXPECT_THAT(m_script.calls, ElementsAre("Hide", "Destroy", "1 workbooks"));
}

}  // namespace
