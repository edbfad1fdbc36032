// The editor frame's navigation over a stand-in of its windows: what ShowNavTarget shows, keeps and
// switches, the ribbon masks and panes of each kind, the navigating messages, the layer tab and the
// map capture.

#include "control/navigation/FrameNavigation.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/navigation/RibbonContext.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/NavigationFrameFake.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/ShapeFlags.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <set>

namespace frame_navigation_test {

using diagram_form_test::WorkbookOf;
using Calls = std::vector<std::string>;

// Gives each test a fresh document holding one form page and two diagrams, a fake frame that
// records the calls made on it as texts, and the navigation under test between them. Tests send a
// request, then compare the recorded calls or the resulting target. Take also empties the record,
// so a test calls it to drop the calls of its preparation.
class FrameNavigationTest : public ::testing::Test {
protected:
  FrameNavigationTest()
  {
    // The contents are reset before the drawings are added. Their order matters to the tests: the
    // form page is drawing 0 and so the first page, while the diagrams are scenes 0 and 1.
    m_document.DeleteContents();
    m_form = Workbook().Exec_AppendDrawing(workbook_test::Form("Form A"));
    m_scene = Workbook().Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
    m_scene2 = Workbook().Exec_AppendDrawing(workbook_test::Diagram("Scene 2"));
  }

  kWrkBk& Workbook() { return WorkbookOf(m_document); }
  static std::string Id(const kDrawing* drawing) { return std::to_string(drawing->Qry_Id()); }
  void Show(int kind, const kDrawing* drawing, bool force = false)
  {
    m_navigation.ShowNavTarget(kind, Id(drawing), drawing->GetName(), {}, {}, force);
  }
  // Shows the drawing in the diagram editor and leaves its window showing it at that zoom and centre.
  void ShowInEditor(const kDrawing* drawing, double zoom, SPoint centre)
  {
    Show(kNavDiagramEditor, drawing);
    // The fake does not fill in the editor window's state by itself. It is set here because the
    // navigation reads it when the drawing is left, and stores a record only if the drawing id
    // agrees with the one shown.
    m_frame.editorWindow = EditorWindowState{drawing->Qry_Id(), zoom, centre};
  }
  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam)
  {
    // Starting at -1 keeps a handler that sets no result apart from one that answers 0 or 1.
    LRESULT result = -1;
    EXPECT_TRUE(m_navigation.HandleMessage(msg, wParam, lParam, result)) << msg;
    return result;
  }
  static bool Has(const Calls& calls, const std::string& call)
  {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  // The declaration order is needed: the frame holds a pointer to the document and the navigation
  // a reference to the frame, so each is built after, and destroyed before, what it uses.
  CCasebookDoc m_document;
  NavigationFrameFake m_frame{&m_document};
  FrameNavigation m_navigation{m_frame};
  kDrawing* m_form = nullptr;
  kDrawing* m_scene = nullptr;
  kDrawing* m_scene2 = nullptr;
};

TEST(SceneEditSettingsTest, DefaultsAndTheZoomARestoreTakes)
{
  const kSceneEditSettings defaults;
  EXPECT_EQ(defaults.GetDrawingId(), 0u);
  EXPECT_EQ(defaults.GetActiveLayerId(), 0u);
  EXPECT_EQ(defaults.GetZoom(), 1.0);
  EXPECT_EQ(defaults.GetCentre(), SPoint(0, 0));
  // The last two rows sit on both sides of the limit: 1000000.0 passes the <= comparison and is
  // kept, 1000000.5 fails it and gives 1.0. Both are exact as doubles, so EXPECT_EQ is no risk.
  const struct {
    const char* name;
    double stored;
    double restored;
  } cases[] = {
      {"a zoom in", 2.5, 2.5},
      {"a zoom out", 0.25, 0.25},
      {"the largest zoom kept", 1000000.0, 1000000.0},
      {"above the largest", 1000000.5, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kSceneEditSettings(7, 3, c.stored, SPoint(1, 2)).GetRestoredZoom(), c.restored) << c.name;
}

TEST(RibbonContextTest, MasksByKindModeAndDocument)
{
  // The conditions are positional: kind, read-only, ribbon, attachments mode, form entry mode,
  // docType. DocType 7 is neither master nor template, so those rows carry 0x1000. The "no ribbon"
  // row shows that the missing ribbon is tested first: neither its attachments kind nor its form
  // editing adds a bit, leaving 0x00800000 | 0x1000.
  const struct {
    const char* name;
    RibbonConditions conditions;
    DWORD allow;
    DWORD context;
  } cases[] = {
      {"form entry", {kNavFormEntry, false, true, 0, true, 7}, 0xFF000000, 0x00801200},
      {"read-only diagram", {kNavDiagramEditor, true, true, 0, true, 7}, 0xFE000000, 0x00801000},
      {"diagram with form editing", {kNavDiagramEditor, false, true, 0, false, 7}, 0xFF000000, 0x00801200},
      {"attachments mode 1", {kNavAttachments, false, true, 1, true, 7}, 0xFF000000, 0x00821000},
      {"attachments mode 1, form editing", {kNavAttachments, false, true, 1, false, 7}, 0xFF000000, 0x00821200},
      {"attachments other mode", {kNavAttachments, false, true, 2, true, 7}, 0xFB000000, 0x04841000},
      {"read-only attachments other mode", {kNavAttachments, true, true, 2, false, 7}, 0xFA000000, 0x04841200},
      {"no ribbon", {kNavAttachments, false, false, 2, false, 7}, 0xFF000000, 0x00801000},
      {"zeruriz master", {kNavDiagramEditor, false, true, 0, true, 1}, 0xFF000000, 0x00800100},
      {"template", {kNavDiagramEditor, false, true, 0, true, 6}, 0xFF000000, 0x00800800},
  };
  for (const auto& c : cases) {
    const RibbonContext context = ComputeRibbonContext(c.conditions);
    EXPECT_EQ(context.allow, c.allow) << c.name;
    EXPECT_EQ(context.context, c.context) << c.name;
  }
}

// The middle request equals the stored target and must leave no call at all, not even a pane or
// ribbon update.
TEST_F(FrameNavigationTest, TheSameTargetRunsAgainOnlyWhenForced)
{
  Show(kNavDiagramEditor, m_scene);
  EXPECT_TRUE(Has(m_frame.Take(), "activate 4"));
  Show(kNavDiagramEditor, m_scene);
  EXPECT_TRUE(m_frame.Take().empty());
  Show(kNavDiagramEditor, m_scene, true);
  EXPECT_TRUE(Has(m_frame.Take(), "activate 4"));
}

TEST_F(FrameNavigationTest, ShowingADrawingInTheEditor)
{
  Show(kNavDiagramEditor, m_scene);
  // The whole sequence is pinned, order included. The second "pane show nav" begins the pane
  // update that UpdatePanesForKind makes; the first comes before it. 59650 is the diagram editor's
  // child id, 59648 + 2, and the ribbon call carries the kind and the two masks in hex: 0x00800000
  // | 0x1000 gives 801000.
  EXPECT_EQ(m_frame.Take(), (Calls{"pane show nav", "pane show nav", "side windows show", "pane show symbols",
                                   "prepare Scene 1", "properties show", "symbol bar to editor", "activate 4",
                                   "properties target " + Id(m_scene), "reposition 59650", "update views 1",
                                   "properties refresh", "title", "navigator refresh", "ribbon 4 ff000000 801000"}));
  EXPECT_EQ(m_navigation.Target(), (NavTarget{kNavDiagramEditor, Id(m_scene), "Scene 1", "", ""}));
}

TEST_F(FrameNavigationTest, TheFirstPageResolvesToTheFirstDrawing)
{
  // The form entry view has to be present, otherwise the first page, a form, would open in the
  // diagram editor instead.
  m_frame.views.insert(FrameView::FormEntry);
  // The frame starts at kind 1 with empty texts: only a forced request of kind 1 runs.
  m_navigation.ShowNavTarget(kNavFirstPage, {}, {}, {}, {}, false);
  // The request is compared with the target as it was given, before kind 1 is resolved to a
  // drawing. Kind 1 with empty texts therefore equals the initial target and is dropped.
  EXPECT_TRUE(m_frame.Take().empty());
  m_navigation.ShowNavTarget(kNavFirstPage, {}, {}, {}, {}, true);
  EXPECT_EQ(m_navigation.Target(), (NavTarget{kNavFormEntry, Id(m_form), "Form A", "", ""}));

  CCasebookDoc scenesOnly;
  scenesOnly.DeleteContents();
  const kDrawing* scene = WorkbookOf(scenesOnly).Exec_AppendDrawing(workbook_test::Diagram("Only"));
  NavigationFrameFake frame(&scenesOnly);
  FrameNavigation navigation(frame);
  navigation.ShowNavTarget(kNavFirstPage, {}, {}, {}, {}, true);
  EXPECT_EQ(navigation.Target(), (NavTarget{kNavDiagramEditor, Id(scene), "Only", "", ""}));

  // With no drawing to resolve to, the target stays at kind 1. The navigation pane is shown and
  // then closed again by the pane update for that kind, and the ribbon falls to the default
  // context.
  CCasebookDoc empty;
  empty.DeleteContents();
  NavigationFrameFake emptyFrame(&empty);
  FrameNavigation emptyNavigation(emptyFrame);
  emptyNavigation.ShowNavTarget(kNavFirstPage, {}, {}, {}, {}, true);
  EXPECT_EQ(emptyNavigation.Target().kind, kNavFirstPage);
  EXPECT_EQ(emptyFrame.Take(), (Calls{"pane show nav", "pane close nav", "side windows hide", "pane close symbols",
                                      "ribbon 1 ff000000 801000"}));
}

TEST_F(FrameNavigationTest, AFormPageOpensByFormEntryMode)
{
  m_frame.views.insert(FrameView::FormEntry);
  // The kind asked for is only a wish: a form page asked for in the diagram editor still lands in
  // the form entry view while form entry mode is on, which is how the navigation starts.
  Show(kNavDiagramEditor, m_form);
  EXPECT_EQ(m_navigation.Target().kind, kNavFormEntry);
  EXPECT_EQ(m_frame.active, FrameView::FormEntry);

  // The form entry mode command shows the page again, forced.
  m_navigation.SetFormEntryMode(false);
  // Force is needed because this request equals the target the first step left, and an equal
  // request is otherwise dropped.
  Show(kNavFormEntry, m_form, true);
  EXPECT_EQ(m_navigation.Target().kind, kNavDiagramEditor);
  EXPECT_EQ(m_frame.active, FrameView::DiagramEditor);
  EXPECT_FALSE(m_frame.IsViewVisible(FrameView::FormEntry)) << "the view left is hidden";
}

TEST_F(FrameNavigationTest, TheWebEditorSettingSendsDiagramsThereButNotFormPages)
{
  TempProfile profile("[WorkbookManager]\nUseZarnikDgmEditor=1\n");
  // The web editor view is part of the set because the profile setting alone is not enough to show
  // a drawing there; the frame needs the view too.
  m_frame.views = {FrameView::DiagramEditor, FrameView::WebEditor, FrameView::FormEntry};
  m_navigation.ShowDrawing(*m_scene);
  EXPECT_EQ(m_navigation.Target().kind, kNavWebEditor);
  EXPECT_TRUE(Has(m_frame.Take(), "web drawing " + Id(m_scene)));
  // The form page keeps its own route to the form entry view although the setting is on. "hide 16"
  // is the web editor's kind value, recorded as that view is left.
  m_navigation.ShowDrawing(*m_form);
  EXPECT_EQ(m_navigation.Target().kind, kNavFormEntry);
  EXPECT_TRUE(Has(m_frame.Take(), "hide 16")) << "leaving the web editor hides it";
}

TEST_F(FrameNavigationTest, AWebEditorItemIsTheDrawingItsGuidNames)
{
  m_frame.views = {FrameView::DiagramEditor, FrameView::WebEditor};
  // The drawing's name is its GUID here, stored in upper case; the last row asks for it in lower
  // case, so the match must ignore case.
  m_scene2->Exec_SetName("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  // The misses come before the hit on purpose: the navigation is shared by the rows, and once the
  // hit has set kind 16 a later miss would leave it there and fail the kind check.
  const struct {
    const char* name;
    std::string guid;
    bool shown;
  } cases[] = {
      {"unknown GUID", "{FFFFFFFF-4E5F-6071-8293-A4B5C6D7E8F9}", false},
      {"empty GUID", "", false},
      {"the drawing's GUID in lower case", "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_navigation.ShowWebEditorItem(c.guid);
    const Calls calls = m_frame.Take();
    EXPECT_EQ(Has(calls, "web drawing " + Id(m_scene2)), c.shown);
    EXPECT_EQ(m_navigation.Target().kind == kNavWebEditor, c.shown);
  }
  EXPECT_EQ(m_navigation.Target().id, Id(m_scene2));
  EXPECT_EQ(m_frame.active, FrameView::WebEditor);
}

TEST_F(FrameNavigationTest, LeavingTheEditorKeepsTheDrawingsViewAndComingBackFindsIt)
{
  m_scene->Exec_AddLayer("Sketch");
  ShowInEditor(m_scene, 2.5, SPoint(120, -40));
  kSceneEditSettings settings;
  // The settings are asked for the drawing now shown, and a record is written only when the editor
  // leaves a drawing, so there is none yet.
  EXPECT_FALSE(m_navigation.GetSceneEditSettings(settings)) << "nothing stored before the editor is left";

  // Leaving the first scene stores its zoom 2.5 and centre (120, -40) under its id. The question
  // is now about the second scene, which has no record, so the answer is still false.
  Show(kNavDiagramEditor, m_scene2);
  EXPECT_TRUE(m_navigation.GetSceneEditSettings(settings) == false) << "the record is the first drawing's";
  // The window now reports the second scene, as the real one would after the switch, so leaving it
  // cannot touch the first scene's record. Coming back then finds 2.5 and (120, -40) unchanged.
  m_frame.editorWindow = EditorWindowState{m_scene2->Qry_Id(), 1.0, SPoint()};
  Show(kNavDiagramEditor, m_scene);
  ASSERT_TRUE(m_navigation.GetSceneEditSettings(settings));
  EXPECT_EQ(settings.GetDrawingId(), m_scene->Qry_Id());
  EXPECT_EQ(settings.GetActiveLayerId(), m_scene->Qry_ActiveLayerId());
  EXPECT_EQ(settings.GetRestoredZoom(), 2.5);
  EXPECT_EQ(settings.GetCentre(), SPoint(120, -40));

  // Storing replaces the record.
  m_frame.editorWindow = EditorWindowState{m_scene->Qry_Id(), 4.0, SPoint(1, 1)};
  // Leaving with zoom 4.0 overwrites the 2.5 kept for the same drawing id; there is one record per
  // drawing, not a history.
  Show(kNavDiagramEditor, m_scene2);
  Show(kNavDiagramEditor, m_scene);
  ASSERT_TRUE(m_navigation.GetSceneEditSettings(settings));
  EXPECT_EQ(settings.GetZoom(), 4.0);

  // The case manager removes a deleted page's record.
  m_navigation.RemoveSceneEditSettings(m_scene->Qry_Id());
  // The first scene is still the target, so the false answer comes from the removal and not from a
  // change of drawing.
  EXPECT_FALSE(m_navigation.GetSceneEditSettings(settings));
}

TEST_F(FrameNavigationTest, AWindowShowingAnotherDrawingStoresNothing)
{
  ShowInEditor(m_scene, 3.0, SPoint(5, 5));
  // The target is the first scene but the window claims the second. Storing would put one
  // drawing's zoom under another's id, so the navigation skips the whole leaving step, as the
  // absent "editor leaving" call shows.
  m_frame.editorWindow->drawingId = m_scene2->Qry_Id();
  Show(kNavDiagramEditor, m_scene2);
  EXPECT_FALSE(Has(m_frame.Take(), "editor leaving"));
  // No window state at all is the second way to have nothing to store.
  m_frame.editorWindow.reset();
  Show(kNavDiagramEditor, m_scene);
  // The record is filled with 9.0 rather than left at the default 1.0, so the check below can tell
  // an untouched record from one reset to defaults.
  kSceneEditSettings settings(1, 1, 9.0, SPoint(9, 9));
  EXPECT_FALSE(m_navigation.GetSceneEditSettings(settings));
  EXPECT_EQ(settings.GetZoom(), 9.0) << "the record is left as it was";
}

TEST_F(FrameNavigationTest, OnlyTheDiagramEditorKindAnswersTheSettings)
{
  m_frame.views.insert(FrameView::FormEntry);
  // With form entry mode off the form page opens in the diagram editor, and leaving it there
  // stores a record for the form's id. The mode is then switched back on, so the same page returns
  // in the form entry view; the false answer is then due to the kind and not to a missing record.
  m_navigation.SetFormEntryMode(false);
  ShowInEditor(m_form, 2.0, SPoint(3, 3));
  m_navigation.SetFormEntryMode(true);
  Show(kNavDiagramEditor, m_scene);
  Show(kNavFormEntry, m_form);
  EXPECT_EQ(m_navigation.Target().kind, kNavFormEntry);
  kSceneEditSettings settings;
  EXPECT_FALSE(m_navigation.GetSceneEditSettings(settings)) << "the form entry view uses no record";
}

TEST_F(FrameNavigationTest, TheIdlePassOpensTheControlsEditorOnItsActiveScene)
{
  // Scenes count the diagrams only: index 1 is "Scene 2", after the form page and "Scene 1".
  EXPECT_TRUE(m_navigation.ShowActiveScene(1));
  EXPECT_EQ(m_navigation.Target(), (NavTarget{kNavDiagramEditor, Id(m_scene2), "Scene 2", "", ""}));
  EXPECT_EQ(m_frame.active, FrameView::DiagramEditor);
  // Once a page is shown the idle pass leaves it.
  m_frame.Take();
  EXPECT_FALSE(m_navigation.ShowActiveScene(0));
  EXPECT_TRUE(m_frame.Take().empty());
  EXPECT_EQ(m_navigation.Target().id, Id(m_scene2));

  // The document has two scenes, so valid indexes are 0 and 1. The last row uses the valid index
  // 0, which leaves the form entry view as the sole reason nothing is shown.
  const struct {
    const char* name;
    int scene;
    bool formEntryView;
  } nothingShown[] = {
      {"a scene past the last", 2, false},
      {"a negative scene", -1, false},
      {"a frame with a form entry view", 0, true},
  };
  for (const auto& c : nothingShown) {
    // Each row gets its own frame and navigation, because the idle pass works only while no page
    // has been shown; the fixture's navigation already shows one.
    NavigationFrameFake frame(&m_document);
    if (c.formEntryView)
      frame.views.insert(FrameView::FormEntry);
    FrameNavigation navigation(frame);
    EXPECT_FALSE(navigation.ShowActiveScene(c.scene)) << c.name;
    EXPECT_EQ(navigation.Target().kind, kNavFirstPage) << c.name;
    EXPECT_TRUE(frame.Take().empty()) << c.name;
  }
}

TEST_F(FrameNavigationTest, AttachmentsByGuid)
{
  // The attachments maker is a global hook. It is replaced only while this document is constructed
  // and put back at once, so other tests keep the maker they expect. The fixture's document was
  // built before this and cannot be used here.
  const AttachmentsMaker previous = GetAttachmentsMaker();
  InstallAttachColl();
  CCasebookDoc document;
  InstallAttachmentsMaker(previous);
  document.DeleteContents();
  const kDrawing* scene = WorkbookOf(document).Exec_AppendDrawing(workbook_test::Diagram("Scene"));
  kAttachColl* attachments = document.GetAttachments();
  ASSERT_NE(attachments, nullptr);
  auto photo = std::make_unique<kWrkBk>();
  // Property 60 holds the Guid that the attachment is looked up by, and the "10" in property 82 is
  // what Qry_TargetSceneType answers once the attachment is shown.
  photo->SetProperty(60, "{GUID-1}");
  photo->SetProperty(82, "10");
  photo->Exec_AppendDrawing(workbook_test::Diagram("Photo"));
  attachments->InsertTail(std::move(photo));
  NavigationFrameFake frame(&document);
  frame.views.insert(FrameView::Attachments);
  FrameNavigation navigation(frame);
  LRESULT result = 0;

  // The string is allocated with new because the handler takes ownership and frees it; a pointer
  // to a local would be deleted twice.
  navigation.HandleMessage(Messages::kShowAttachment, 0, reinterpret_cast<LPARAM>(new std::string("{GUID-1}")), result);
  // The attachment was given no text of its own, and the target's name shows the Guid in that
  // place.
  EXPECT_EQ(navigation.Target(), (NavTarget{kNavAttachments, "{GUID-1}", "{GUID-1}", "", ""}));
  const Calls shown = frame.Take();
  EXPECT_TRUE(Has(shown, "prepare Photo"));
  EXPECT_TRUE(Has(shown, "attachment {GUID-1}"));
  EXPECT_EQ(navigation.Qry_TargetSceneType(), 10);

  // Leaving records the view's width and asks for a rebuild while the preview is stale.
  kDrawing stale;
  stale.SetProperty(83, "999");
  frame.attachmentsDrawing = &stale;
  // The width in effect when the attachment is left is kept under its Guid, so 812 must be
  // readable after the switch to the diagram.
  frame.viewAreaWidth = 812;
  navigation.ShowNavTarget(kNavDiagramEditor, Id(scene), "Scene", {}, {}, false);
  EXPECT_EQ(navigation.AttachmentViewWidth("{GUID-1}"), 812);
  EXPECT_TRUE(Has(frame.Take(), "navigator refresh rebuilt"));
  EXPECT_EQ(navigation.Qry_TargetSceneType(), 3) << "a drawing without a scene type";

  // An unknown Guid leaves the frame at kind 1; the message shows nothing for it.
  navigation.HandleMessage(Messages::kShowAttachment, 0, reinterpret_cast<LPARAM>(new std::string("{NONE}")), result);
  EXPECT_EQ(navigation.Target().kind, kNavDiagramEditor);
  // Asking directly is different from sending the message: the message leaves the diagram in place
  // when the Guid is unknown, while this call gives up the current target, with empty texts and
  // scene type 0.
  navigation.ShowAttachment("{NONE}");
  EXPECT_EQ(navigation.Target().kind, kNavFirstPage);
  EXPECT_EQ(navigation.Target().id, "");
  EXPECT_EQ(navigation.Qry_TargetSceneType(), 0);
}

TEST_F(FrameNavigationTest, AMissingViewShowsNothingButKeepsTheTarget)
{
  // The frame has no rich text view, so nothing is activated, yet the target takes all four texts.
  // Code that reads the target must not conclude from it that a view is on screen.
  m_navigation.ShowNavTarget(kNavRichText, "a", "b", "c", "d", false);
  EXPECT_EQ(m_navigation.Target(), (NavTarget{kNavRichText, "a", "b", "c", "d"}));
  EXPECT_FALSE(m_frame.active.has_value());
}

// The control's editor frame has no form entry view: a form page opens in the diagram editor view, as out
// of form entry mode, rather than in no view at all.
TEST_F(FrameNavigationTest, WithoutAFormEntryViewAFormPageOpensInTheDiagramEditor)
{
  Show(kNavFormEntry, m_form);
  EXPECT_EQ(m_navigation.Target(), (NavTarget{kNavDiagramEditor, Id(m_form), "Form A", "", ""}));
  EXPECT_EQ(m_frame.active, FrameView::DiagramEditor);
  // ShowDrawing chooses the kind itself, so it is checked apart from a request that names the form
  // entry kind.
  m_navigation.ShowDrawing(*m_form);
  EXPECT_EQ(m_navigation.Target().kind, kNavDiagramEditor);
}

TEST_F(FrameNavigationTest, PanesFollowTheKindTheViewsAndTheirStoredState)
{
  // State 0 means collapsed, so wherever the symbols pane is shown a collapse call must follow it.
  // The test of showing a drawing has no stored state, and there the collapse is absent.
  m_navigation.PaneStates().Set(DockingPaneStates::kSymbolsPaneId, 0);
  using Views = std::set<FrameView>;
  const Views editor{FrameView::DiagramEditor};
  const Views both{FrameView::DiagramEditor, FrameView::Attachments};
  // The views decide which calls are made and the kind decides their direction. Side window calls
  // need the diagram editor view, tools pane calls the attachments view, and the symbols pane
  // needs at least one of the two. The navigation pane is closed for kind 1 alone.
  const struct {
    const char* name;
    Views views;
    int kind;
    Calls calls;
  } cases[] = {
      {"first page", editor, kNavFirstPage, {"pane close nav", "side windows hide", "pane close symbols"}},
      {"diagram editor",
       editor,
       kNavDiagramEditor,
       {"pane show nav", "side windows show", "pane show symbols", "pane collapse symbols"}},
      {"attachments without their view",
       editor,
       kNavAttachments,
       {"pane show nav", "side windows hide", "pane close symbols"}},
      {"attachments: their tools in the symbol bar's place",
       both,
       kNavAttachments,
       {"pane show nav", "side windows hide", "tools pane show", "pane show symbols", "pane collapse symbols"}},
      {"diagram editor beside the attachments view",
       both,
       kNavDiagramEditor,
       {"pane show nav", "side windows show", "tools pane hide", "pane show symbols", "pane collapse symbols"}},
      {"form entry beside both",
       both,
       kNavFormEntry,
       {"pane show nav", "side windows hide", "tools pane hide", "pane close symbols"}},
      {"first page beside both",
       both,
       kNavFirstPage,
       {"pane close nav", "side windows hide", "tools pane hide", "pane close symbols"}},
      {"the attachments view alone",
       {FrameView::Attachments},
       kNavAttachments,
       {"pane show nav", "tools pane show", "pane show symbols", "pane collapse symbols"}},
      {"neither view: no symbols pane work", {}, kNavDiagramEditor, {"pane show nav"}},
  };
  // One navigation serves all rows. The update makes its calls without comparing with the previous
  // state, so a row's result does not depend on the row before it.
  for (const auto& c : cases) {
    m_frame.views = c.views;
    m_navigation.UpdatePanesForKind(c.kind);
    EXPECT_EQ(m_frame.Take(), c.calls) << c.name;
  }
}

TEST_F(FrameNavigationTest, OpenPageMessage)
{
  // For the diagram editor the text is a drawing's name, not its id; the handler looks it up and
  // the target then carries the id.
  Send(Messages::kOpenPage, kNavDiagramEditor, reinterpret_cast<LPARAM>(new std::string("Scene 2")));
  EXPECT_EQ(m_navigation.Target().id, Id(m_scene2));
  // For rich text the message text is split at semicolons into the target's four texts. Missing
  // parts become empty, and a fifth is dropped: "a;b;c;d;e" gives a, b, c and d.
  const struct {
    const char* name;
    const char* text;
    NavTarget target;
  } cases[] = {
      {"four parts", "id;name;three;four", {kNavRichText, "id", "name", "three", "four"}},
      {"two parts", "id;name", {kNavRichText, "id", "name", "", ""}},
      {"more than four", "a;b;c;d;e", {kNavRichText, "a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    Send(Messages::kOpenPage, kNavRichText, reinterpret_cast<LPARAM>(new std::string(c.text)));
    EXPECT_EQ(m_navigation.Target(), c.target) << c.name;
  }
  // Other kinds show nothing; the text is freed all the same (the leak checker sees it).
  Send(Messages::kOpenPage, kNavAttachments, reinterpret_cast<LPARAM>(new std::string("x")));
  Send(Messages::kOpenPage, kNavDiagramEditor, reinterpret_cast<LPARAM>(new std::string("No such")));
  // Neither the unsupported kind nor the unknown name may disturb the target, so the rich text of
  // the last row is still there.
  EXPECT_EQ(m_navigation.Target().kind, kNavRichText);
}

TEST_F(FrameNavigationTest, InsertFormPutsTheNewDrawingAfterItsReference)
{
  auto added = workbook_test::Form("Form B");
  // The raw pointer is kept before release() gives up ownership, so the drawing's identity can be
  // compared once the workbook has it.
  IDrawing* inserted = added.get();
  // Both drawings are cast to IDrawing* before they become integers. The handler can only turn the
  // number back into the type that went in, and a base class pointer may differ from the kDrawing
  // pointer. The reference goes in wParam, the new drawing in lParam.
  Send(Messages::kInsertForm, reinterpret_cast<WPARAM>(static_cast<IDrawing*>(m_form)),
       reinterpret_cast<LPARAM>(static_cast<IDrawing*>(added.release())));
  // The reference is drawing 0, so the new form takes index 1 and the two scenes move up.
  EXPECT_EQ(Workbook().Qry_DrawingAt(1), inserted);
  EXPECT_EQ(m_navigation.Target().id, Id(Workbook().Qry_DrawingAt(1)));
  EXPECT_TRUE(Has(m_frame.Take(), "navigator rebuild"));
  // Without a reference the frame still owns, and frees, the new drawing.
  Send(Messages::kInsertForm, 0, reinterpret_cast<LPARAM>(static_cast<IDrawing*>(workbook_test::Form("C").release())));
  // The three drawings of the fixture and "Form B" make four; the form sent without a reference
  // was not inserted.
  EXPECT_EQ(Workbook().Qry_DrawingCount(), 4);
}

TEST_F(FrameNavigationTest, StepFormSkipsHiddenFormsAndStopsAtTheEnd)
{
  kDrawing* hidden = Workbook().Exec_AppendDrawing(workbook_test::Form("Form Hidden"));
  // The workbook is now Form A, Scene 1, Scene 2, Form Hidden, Form Z. A forward step from Form A
  // has to pass two diagrams and the hidden form to reach Form Z.
  hidden->SetFlag(1, ShapeFlag::kHideInFrmEditor, true);
  kDrawing* last = Workbook().Exec_AppendDrawing(workbook_test::Form("Form Z"));
  m_frame.views.insert(FrameView::FormEntry);

  Send(Messages::kStepForm, 1, 0);
  EXPECT_TRUE(m_frame.Take().empty()) << "only in the form entry kind";
  Show(kNavFormEntry, m_form);
  m_frame.Take();
  // wParam 1 steps forward and 0 back. lParam packs a follow-up message in its low word and its
  // argument in the high word, which is posted to the form entry view after the step; here that is
  // message 1835 with 42.
  Send(Messages::kStepForm, 1, MAKELONG(Messages::kTestValues, 42));
  EXPECT_EQ(m_navigation.Target().id, Id(last));
  EXPECT_TRUE(Has(m_frame.Take(), "post form entry 1835 0 42"));
  Send(Messages::kStepForm, 1, 0);
  EXPECT_TRUE(m_frame.Take().empty()) << "nothing past the last form";
  Send(Messages::kStepForm, 0, MAKELONG(Messages::kTestValues, 42));
  EXPECT_EQ(m_navigation.Target().id, Id(m_form));
  EXPECT_FALSE(Has(m_frame.Take(), "post form entry 1835 0 42")) << "the follow-up is for forward steps";
}

TEST_F(FrameNavigationTest, ReplaceShownAndGuidsReplaced)
{
  Show(kNavDiagramEditor, m_scene);
  // wParam is the new drawing's id and lParam the id expected to be on show. The first message
  // expects the form while the scene is shown, so it is ignored; the second matches and switches.
  Send(Messages::kReplaceShown, m_scene2->Qry_Id(), m_form->Qry_Id());
  EXPECT_EQ(m_navigation.Target().id, Id(m_scene)) << "another drawing expected";
  Send(Messages::kReplaceShown, m_scene2->Qry_Id(), m_scene->Qry_Id());
  EXPECT_EQ(m_navigation.Target().id, Id(m_scene2));

  m_navigation.ShowNavTarget(kNavRichText, "{OLD}", "n", "", "{OLD4}", false);
  // The message carries the address of this local map, so the handler may only read it, unlike the
  // texts of the open page message, which it frees. Texts without an entry, here "n" and the empty
  // one, stay as they are.
  const std::map<std::string, std::string> replaced{{"{OLD}", "{NEW}"}, {"{OLD4}", "{NEW4}"}};
  m_frame.Take();
  Send(Messages::kGuidsReplaced, 0, reinterpret_cast<LPARAM>(&replaced));
  EXPECT_EQ(m_navigation.Target(), (NavTarget{kNavRichText, "{NEW}", "n", "", "{NEW4}"}));
  // The exact list shows that the navigator alone is redrawn; the page is not activated again for
  // its new Guids.
  EXPECT_EQ(m_frame.Take(), (Calls{"navigator rebuild", "navigator refresh"}));
}

TEST_F(FrameNavigationTest, LayerTab)
{
  LogCapture log;
  // A tab of -1 stands for an error from the tab control: the message answers 1 and logs it
  // instead of passing the index on to the view.
  m_frame.layerTab = -1;
  EXPECT_EQ(Send(Messages::kLayerTab, 0, 0), 1);
  EXPECT_NE(log.Text().find("Layer tab returned an error"), std::string::npos);

  m_frame.layerTab = 2;
  m_frame.Take();
  EXPECT_EQ(Send(Messages::kLayerTab, 0, 0), 0);
  // The editor view is brought up first and then receives the selected tab index 2 as the argument
  // of message 1854.
  EXPECT_EQ(m_frame.Take(), (Calls{"show 4", "properties show", "layout", "to view 4 1854 2 0"}));
  Send(Messages::kForwardLayerTab, 0, 0);
  Send(Messages::kLayerTab, 0, 0);
  EXPECT_TRUE(m_frame.Take().empty()) << "shown already, and forwarding is off";
  m_frame.created = false;
  // Forwarding is switched back on here, so the silence that follows can only come from the frame
  // not being created.
  Send(Messages::kForwardLayerTab, 0, 1);
  Send(Messages::kLayerTab, 0, 0);
  EXPECT_TRUE(m_frame.Take().empty()) << "nothing before the frame is created";
}

TEST_F(FrameNavigationTest, MapCapture)
{
  // These three calls take the capture's conditions one at a time: a saved image counts only while
  // a capture is pending, and starting one needs both a map view and a browser in it.
  EXPECT_EQ(Send(Messages::kMapSaved, 5, 0), 0) << "no capture pending";
  EXPECT_EQ(Send(Messages::kMapSaveImage, 0, 0), 0) << "no map view";
  m_frame.views.insert(FrameView::Map);
  EXPECT_EQ(Send(Messages::kMapSaveImage, 0, 0), 0) << "no browser";
  m_frame.browser = true;
  // A diagram is shown before the map so that there is a kind to return to when the capture ends.
  Show(kNavDiagramEditor, m_scene);
  m_frame.Take();

  Send(Messages::kMapShow, 77, 0);
  // The map is laid over the diagram editor and is no target of its own. Only the ribbon changes
  // to kind 8, which takes the default branch of the context choice and so gives the same masks as
  // kind 4.
  EXPECT_EQ(m_frame.Take(), (Calls{"deselect all", "properties refresh", "hide 4", "map request 77", "activate map",
                                   "ribbon 8 ff000000 801000", "layout"}));
  Send(Messages::kMapLoadPage, 0, 0);
  EXPECT_EQ(m_frame.Take(), (Calls{"map page Map/index.html"}));
  EXPECT_EQ(Send(Messages::kMapSaveImage, 0, 0), 1);
  EXPECT_TRUE(m_navigation.IsMapCapturePending());
  m_frame.Take();
  // The value 5 from the message is passed on to the main window's descendants, and the answer is
  // now 1 because a capture is pending.
  EXPECT_EQ(Send(Messages::kMapSaved, 5, 0), 1);
  EXPECT_EQ(m_frame.Take(), (Calls{"to frame 1885 0 0", "to main descendants 1888 5 0"}));
  Send(Messages::kMapDone, 0, 0);
  // Ending the capture undoes the overlay: the map is hidden, the diagram editor is activated
  // again and the ribbon goes back to kind 4.
  EXPECT_EQ(m_frame.Take(), (Calls{"hide map", "activate 4", "ribbon 4 ff000000 801000", "layout"}));
  EXPECT_FALSE(m_navigation.IsMapCapturePending());

  // Navigating away from the map view abandons the capture.
  Send(Messages::kMapShow, 77, 0);
  Send(Messages::kMapSaveImage, 0, 0);
  m_frame.Take();
  Show(kNavDiagramEditor, m_scene2);
  // The symbol bar is told with message 1889 that the capture is off, and the pending flag is
  // cleared, so an image saved late finds no capture to belong to.
  EXPECT_TRUE(Has(m_frame.Take(), "to symbol bar 1889 0 0"));
  EXPECT_FALSE(m_navigation.IsMapCapturePending());
}

TEST_F(FrameNavigationTest, UnknownMessagesAreNotNavigation)
{
  LRESULT result = 0;
  // HandleMessage is called directly because Send expects every message to be handled. A false
  // return tells the caller that the message is not one of navigation's.
  EXPECT_FALSE(m_navigation.HandleMessage(1726, 0, 0, result));
}

TEST(DockingPaneStatesTest, StatesComeFromTheProfileAndGoBack)
{
  TempProfile profile;
  DockingPaneStates states;
  states.Set(DockingPaneStates::kNavigationPaneId, 1);
  states.Set(DockingPaneStates::kSymbolsPaneId, 1);
  states.Load();
  EXPECT_EQ(states.Get(DockingPaneStates::kSymbolsPaneId), 1) << "no section: pinned";
  states.Set(DockingPaneStates::kSymbolsPaneId, 0);
  states.Save();

  DockingPaneStates next;
  // Both states are set to 1 before loading, so the 0 found for the symbols pane can only have
  // come from the profile.
  next.Set(DockingPaneStates::kNavigationPaneId, 1);
  next.Set(DockingPaneStates::kSymbolsPaneId, 1);
  next.Load();
  EXPECT_EQ(next.Get(DockingPaneStates::kSymbolsPaneId), 0) << "collapsed from one editing to the next";
  EXPECT_EQ(next.Get(DockingPaneStates::kNavigationPaneId), 1);
  // An id that was never set answers 1, the pinned state.
  EXPECT_EQ(next.Get(12345), 1);
}

TEST(DockingPaneStatesTest, AFailedWriteIsLogged)
{
  LogCapture log;
  DockingPaneStates states;
  states.Set(DockingPaneStates::kSymbolsPaneId, 0);
  states.Save();  // no profile file: the write fails
  // The search stops before the error value, which depends on the system; 59409 is the id of the
  // symbols pane set above.
  EXPECT_NE(log.Text().find("Failed to save docking pane state for pane (59409); Error: "), std::string::npos);
}

}  // namespace frame_navigation_test
