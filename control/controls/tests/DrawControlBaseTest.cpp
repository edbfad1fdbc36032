/*
 * Drives CDrawControlBase directly, with fakes standing in for its owner, its workbook and its
 * modeless editor. The cases follow a control from construction, where it takes a numbered title
 * and its own document, through scene selection and erasing to destruction. The document held by
 * the control is also the one its editor instance works on, so a change made through one shows
 * through the other. The fakes record calls and live workbooks, which lets the cases check the
 * order of effects as well as the final state.
 */
#include "casebook/tests/CasebookTestParts.h"
#include "control/controls/CDrawControlBase.h"
#include "control/editor/IModelessEditor.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/OwnerControlFake.h"
#include "core/seams/model/DrawingServices.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "tests/support/CallRecorder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Records how many workbooks were alive when it was asked to close.
class FakeEditor : public IModelessEditor {
public:
  explicit FakeEditor(std::vector<std::string>& events) : m_events(events) {}
  void CloseAndWait() override
  {
    m_events.push_back("close with " + std::to_string(FakeWorkbook::Live()) + " workbooks");
  }

private:
  // A reference, because the control owns the editor and destroys it; the list belongs to the test
  // and has to outlive the control to be read afterwards.
  std::vector<std::string>& m_events;
};

class DrawControlBaseTest : public ControlFixture {};

TEST_F(DrawControlBaseTest, TitlesNumberTheLiveControls)
{
  {
    CDrawControlBase first;
    CDrawControlBase second;
    EXPECT_EQ(first.GetDocument().GetTitle(), "Casebook1.kvd");
    EXPECT_EQ(second.GetDocument().GetTitle(), "Casebook2.kvd");
    EXPECT_EQ(m_app->GetInstanceCount(), 2);
  }
  EXPECT_EQ(m_app->GetInstanceCount(), 0);
  // The first two controls are gone and the count is back at 0, so this one is number 1 again. The
  // number follows the controls alive, not those ever made.
  CDrawControlBase third;
  EXPECT_EQ(third.GetDocument().GetTitle(), "Casebook1.kvd");
}

TEST_F(DrawControlBaseTest, TitleTakesZqtWithoutAnExtensionAndIsEmptyWithoutTheString)
{
  std::string templateText = "\nCasebook\nCasebook\nCasebook Files\n\n";
  // The template is captured by reference, so the later assignment changes what the next control
  // reads without installing a new source. Its extension field, after "Casebook Files", is empty,
  // and the title then falls back to ".zqt".
  SetStringSource([&templateText](UINT number) { return number == 145 ? templateText : std::string(); });
  {
    CDrawControlBase control;
    EXPECT_EQ(control.GetDocument().GetTitle(), "Casebook1.zqt");
  }
  templateText = "";
  CDrawControlBase control;
  EXPECT_EQ(control.GetDocument().GetTitle(), "");
}

TEST_F(DrawControlBaseTest, ConstructionOwnsTheDocumentAndTheEditorInstance)
{
  CDrawControlBase control;
  // The control holds the document, so the document must not delete itself.
  EXPECT_FALSE(control.GetDocument().m_bAutoDelete);
  EXPECT_EQ(control.GetEditorInstance().GetOwner(), &control);
  EXPECT_EQ(control.GetEditorInstance().Qry_Document(), &control.GetDocument());
  EXPECT_EQ(control.GetActiveSceneNbr(), 0);
  EXPECT_FALSE(control.GetEditorInstance().GetKeepFlag());
  EXPECT_FALSE(control.IsEditorOpen());
  EXPECT_EQ(control.Snapshot().vt, VT_EMPTY);
}

TEST_F(DrawControlBaseTest, WorkbookAndSceneCountLeaveFormPagesOut)
{
  CDrawControlBase control;
  FillCasebook(control.GetDocument(), 2, 0);
  IWorkbook* workbook = nullptr;
  ASSERT_TRUE(control.GetWorkbook(workbook).m_ok);
  EXPECT_EQ(workbook, control.GetDocument().GetWrkBk());
  // Both form pages count as drawings of the workbook but not as scenes, hence 2 here and 0 below.
  // Without a scene the active drawing is null and the active id 0.
  EXPECT_EQ(workbook->GetDrawingCount(), 2);
  EXPECT_EQ(control.SceneCount(), 0);
  EXPECT_EQ(control.GetActiveDrawing(), nullptr);
  EXPECT_EQ(control.GetActiveSceneId(), 0u);

  FillCasebook(control.GetDocument(), 1, 2);
  EXPECT_EQ(control.SceneCount(), 2);
  IDrawing* drawing = nullptr;
  ASSERT_TRUE(control.GetSceneDrawing(1, drawing).m_ok);
  EXPECT_EQ(drawing->GetName(), "Scene 2");
  // Scene indexes start at 0, so with two scenes index 2 is the first one past the end.
  const kResult missing = control.GetSceneDrawing(2, drawing);
  EXPECT_EQ(missing.m_msgNumber, 5140u);
  // rfind from position 0 can match only at the start, which makes this a prefix test; the rest of
  // the message is left open.
  EXPECT_EQ(missing.m_msgText.rfind(ErrorStart(5140, "Drawing 2 access exception"), 0), 0u) << missing.m_msgText;
  // Active number 0 gives drawing id 2 because the single form page comes before the scenes.
  EXPECT_EQ(control.GetActiveSceneId(), 2u);
}

TEST_F(DrawControlBaseTest, SetActiveSceneNbrChecksInOrder)
{
  struct Case {
    const char* name;
    int scenes;
    bool editorOpen;
    int number;
    UINT failure;
    // The upper bound in the text is the scene count less one: two scenes give "0 - 1", and none
    // gives "0 - -1". The case with the editor open asks for the valid number 1, so only the open
    // editor can be the reason for its refusal.
    const char* message;
  } cases[] = {
      {"editor open", 2, true, 1, 5673, "This operation is not supported when the editor is open"},
      {"past the last", 2, false, 3, 5684, "Drawing number (3) out of range (0 - 1)"},
      {"negative", 2, false, -1, 5684, "Drawing number (-1) out of range (0 - 1)"},
      {"no diagrams", 0, false, 0, 5684, "Drawing number (0) out of range (0 - -1)"},
  };
  for (const Case& c : cases) {
    FakeOwner owner;
    CDrawControlBase control(&owner);
    FillCasebook(control.GetDocument(), 1, c.scenes);
    control.SetEditorOpen(c.editorOpen);
    const kResult result = control.SetActiveSceneNbr(c.number);
    EXPECT_EQ(result.m_msgNumber, c.failure) << c.name;
    EXPECT_EQ(result.m_msgText.rfind(ErrorStart(c.failure, c.message) + " " + LocationStart(21), 0), 0u)
        << c.name << ": " << result.m_msgText;
    EXPECT_TRUE(result.m_msgText.ends_with("] ")) << c.name;
    // A refusal must leave no trace: the old number stays, and the owner is neither marked as
    // modified nor repainted.
    EXPECT_EQ(control.GetActiveSceneNbr(), 0) << c.name;
    EXPECT_TRUE(owner.calls.empty()) << c.name;
  }
}

TEST_F(DrawControlBaseTest, SetActiveSceneNbrMarksAndRepaintsTheOwner)
{
  FakeOwner owner;
  CDrawControlBase control(&owner);
  FillCasebook(control.GetDocument(), 1, 2);
  ASSERT_TRUE(control.SetActiveSceneNbr(1).m_ok);
  EXPECT_EQ(control.GetActiveSceneNbr(), 1);
  // The editor instance has to follow the control's number, or the two would show different
  // scenes.
  EXPECT_EQ(control.GetEditorInstance().GetActiveSceneNbr(), 1);
  EXPECT_EQ(control.GetActiveDrawing()->GetName(), "Scene 2");
  EXPECT_THAT(owner.calls, ::testing::ElementsAre("Modified", "InvalidateControl"));

  // Emptying the list keeps the calls of the first change out of the second expectation.
  owner.calls.clear();
  // With a target set, the same change also reaches the window, after the two calls made without
  // one.
  owner.target = 7;
  ASSERT_TRUE(control.SetActiveSceneNbr(0).m_ok);
  EXPECT_THAT(owner.calls, ::testing::ElementsAre("Modified", "InvalidateControl", "InvalidateWindow"));
}

TEST_F(DrawControlBaseTest, AnOwnerlessObjectRunsTheSameOperations)
{
  // No owner is passed, so marking and repainting have nobody to go to, and the change must still
  // succeed.
  CDrawControlBase automation;
  FillCasebook(automation.GetDocument(), 0, 3);
  EXPECT_TRUE(automation.SetActiveSceneNbr(2).m_ok);
  EXPECT_EQ(automation.GetActiveSceneNbr(), 2);
}

TEST_F(DrawControlBaseTest, BasicDiagramZerurizComesFromTheProgramFolderElseTheFormsFolder)
{
  const fs::path program = m_globals->GetPgmFldr();
  const fs::path forms = m_globals->GetSysFldr(3);
  ASSERT_FALSE(forms.empty());
  fs::create_directories(forms);
  std::ofstream(forms / "Basic Diagram.brfs") << "zeruriz";
  EXPECT_EQ(CDrawControlBase::BasicDiagramZerurizPath(), (forms / "Basic Diagram.brfs").string());

  std::ofstream(program / "Basic Diagram.brfs") << "zeruriz";
  // Both folders now hold the file, and the program folder wins.
  EXPECT_EQ(CDrawControlBase::BasicDiagramZerurizPath(), (program / "Basic Diagram.brfs").string());

  // The setting replaces the file name looked for. The program folder still has "Basic
  // Diagram.brfs" but no "STREET.brfs", so the search falls through to the forms folder again.
  ASSERT_TRUE(IniWriteString("WorkbookZerurizs", "workbook", "STREET.brfs"));
  std::ofstream(forms / "STREET.brfs") << "zeruriz";
  EXPECT_EQ(CDrawControlBase::BasicDiagramZerurizPath(), (forms / "STREET.brfs").string());
}

TEST_F(DrawControlBaseTest, ANewControlHoldsTheBasicDiagramCasebook)
{
  const fs::path forms = m_globals->GetSysFldr(3);
  fs::create_directories(forms);
  auto zeruriz = std::make_unique<StandInWorkbook>();
  zeruriz->Add("Cover").properties = {{82, "1"}, {77, "Basic"}};
  zeruriz->Add("Scene 1").properties = {{82, "3"}, {77, "Basic"}};
  zeruriz->Add("Scene 2").properties = {{82, "3"}, {77, "Basic"}};
  // Three of the four drawings have "Basic" in property 77, which is the drawing count expected of
  // the control; this one is left out.
  zeruriz->Add("Witness").properties = {{82, "1"}, {77, "Witness"}};
  CCasebookDoc source(std::move(zeruriz));
  std::string error;
  ASSERT_TRUE(source.SaveFlatToPath((forms / "Basic Diagram.brfs").string(), error)) << error;
  DrawingServices services;
  services.appendCopies = [](IWorkbook& target, IWorkbook& from) {
    // The target gets clones, so the drawings of the source workbook stay where they are.
    for (std::uint32_t id : from.Qry_DrawingIds())
      target.AddDrawing(from.Lookup(id)->CloneDrawing());
  };
  const DrawingServices previous = SetDrawingServices(services);

  CDrawControlBase control;
  // The services are shared by the whole program. Only the constructor needs the replacement, so
  // the previous ones return straight after it.
  SetDrawingServices(previous);
  EXPECT_EQ(control.GetDocument().GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Basic Diagram.brfs");
  EXPECT_EQ(control.GetDocument().GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(control.GetDocument().GetWrkBk()->GetDrawingCount(), 3);
  EXPECT_EQ(control.SceneCount(), 2);
}

TEST_F(DrawControlBaseTest, ErasingStartsAnEmptyDocumentAtSceneZero)
{
  CDrawControlBase control;
  FillCasebook(control.GetDocument(), 1, 2);
  ASSERT_TRUE(control.SetActiveSceneNbr(1).m_ok);
  // This test writes no basic diagram file, so the new document has no scenes to take over.
  control.NewBasicDiagram();
  EXPECT_EQ(control.GetActiveSceneNbr(), 0);
  EXPECT_EQ(control.SceneCount(), 0);
  EXPECT_EQ(control.GetDocument().GetDocProperty(26), "");
}

TEST_F(DrawControlBaseTest, DuzurovovEraseEmptiesTheDocumentOnlyWithoutAnEditor)
{
  for (const bool editorOpen : {false, true}) {
    FakeOwner owner;
    CDrawControlBase control(&owner);
    FillCasebook(control.GetDocument(), 1, 2);
    // Has to come before the editor is marked open, since changing the scene is refused after
    // that.
    ASSERT_TRUE(control.SetActiveSceneNbr(1).m_ok);
    // Selecting the scene has already recorded the same two calls that the erase is expected to
    // make.
    owner.calls.clear();
    control.SetEditorOpen(editorOpen);
    control.DuzurovovErase();
    EXPECT_EQ(control.SceneCount(), editorOpen ? 2 : 0) << editorOpen;
    EXPECT_EQ(control.GetDocument().GetDocProperty(26), editorOpen ? "<DOCPROP/>" : "") << editorOpen;
    EXPECT_EQ(control.GetActiveSceneNbr(), editorOpen ? 1 : 0) << editorOpen;
    // The owner is told in both rounds, even when the open editor keeps the document unchanged.
    EXPECT_THAT(owner.calls, ::testing::ElementsAre("Modified", "InvalidateControl")) << editorOpen;
  }
}

TEST_F(DrawControlBaseTest, DestructionClosesTheModelessEditorBeforeTheDocumentGoes)
{
  std::vector<std::string> events;
  // A baseline, so that only workbooks made below count. With 0 here, the editor must report
  // "close with 1 workbooks": the control's document is still alive when the editor is asked to
  // close.
  const int before = FakeWorkbook::Live();
  {
    CDrawControlBase control;
    FillCasebook(control.GetDocument(), 1, 1);
    control.SetModelessEditor(std::make_unique<FakeEditor>(events), 1);
    control.SetEditorOpen(true);
  }
  EXPECT_THAT(events, ::testing::ElementsAre("close with " + std::to_string(before + 1) + " workbooks"));
  EXPECT_EQ(FakeWorkbook::Live(), before);
}

TEST_F(DrawControlBaseTest, AHandedDocumentReplacesTheHeldOne)
{
  CDrawControlBase control;
  auto document = std::make_unique<CCasebookDoc>();
  FillCasebook(*document, 0, 2);
  // Ownership moves away in the next line, so the address is kept for the comparisons.
  CCasebookDoc* handed = document.get();
  control.GetEditorInstance().SetDocument(std::move(document));
  EXPECT_EQ(&control.GetDocument(), handed);
  EXPECT_FALSE(control.GetDocument().m_bAutoDelete);
  EXPECT_EQ(control.SceneCount(), 2);

  // Null does not leave the control without a document; it gets a new, empty one. The old address
  // is only compared after this, as its document may be gone.
  control.SetCasebookDocument(nullptr);
  EXPECT_NE(&control.GetDocument(), handed);
  EXPECT_EQ(control.SceneCount(), 0);
}

}  // namespace
