// The scene operations and the merging duzurovov operations as a host calls them, over a casebook
// whose scenes are rows of its diagram form, with the form's row operations stood in for.

#include "com/variants/Bstr.h"
#include "control/controls/CtlZQT5Em.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/HostDispatch.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using namespace diagram_form_test;

namespace {

constexpr const char* kTitle = ":Title:DiagramTitle";
constexpr const char* kDescription = ":Thumbnail:DiagramDescription";
const std::string kRecalc = "Diagram Form: RECALC()";
const std::string kScriptEvent = "9 OnRecalc";

COleVariant Number(short number)
{
  return COleVariant(number);
}

COleVariant String(const std::string& text)
{
  return COleVariant(text);
}

class SceneOperationsTest : public ControlFixture {
protected:
  // The control over a casebook of the diagram form and the scenes "Scene 1" to "Scene <scenes>".
  void Start(CDrawControlBase& control, int scenes, const FormSettings& settings = {}, bool withForm = true)
  {
    auto document = std::make_unique<ScriptedCasebook>(m_scripts);
    FillDiagramForm(*document, scenes, settings, &m_broadcasts, withForm);
    control.SetCasebookDocument(std::move(document));
  }
  void Start(int scenes, const FormSettings& settings = {}, bool withForm = true)
  {
    Start(*m_control.object, scenes, settings, withForm);
  }
  Answer Call(const std::string& member, std::vector<COleVariant> args)
  {
    return CallMethod(m_control.Dispatch(), member, std::move(args));
  }
  CCasebookDoc& Document() { return m_control->GetDocument(); }
  kDrawing& Scene(const std::string& name) { return *WorkbookOf(Document()).Qry_DrawingByName(name); }
  std::string ItemText(const std::string& scene, const char* suffix)
  {
    return SceneItem(Document(), scene, suffix)->GetName();
  }
  // The failure reaches the host with its code, text and the control's module in its location.
  static void ExpectFailure(const Answer& answer, WORD code, const std::string& message, const std::string& name)
  {
    EXPECT_EQ(answer.hr, DISP_E_EXCEPTION) << name;
    EXPECT_EQ(answer.code, code) << name << ": " << answer.description;
    EXPECT_EQ(answer.description.rfind(ErrorStart(code, message), 0), 0u) << name << ": " << answer.description;
    EXPECT_NE(answer.description.find(LocationStart(21)), std::string::npos) << name << ": " << answer.description;
  }
  // Clears what the recorders noted so far.
  void ClearRecords()
  {
    m_scripts.events.clear();
    m_broadcasts.clear();
    m_rows.calls.clear();
  }

  // The real workbook class for the documents of the test.
  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  FakeRepeatingRows m_rows;
  RecordingScripts m_scripts;
  std::vector<std::string> m_broadcasts;
  Held<ZQT6CtlStd> m_control;
};

TEST_F(SceneOperationsTest, WithoutADiagramFormEveryOperationButTheEmptinessQueryFails)
{
  Start(2, {}, false);
  const std::string path = (m_folder / "unused.zqt").string();
  const struct {
    const char* member;
    std::vector<COleVariant> args;
  } cases[] = {
      {"AddNewScene", {String("Kitchen")}},
      {"SceneClone", {Number(0), String("")}},
      {"SceneDelete", {Number(0)}},
      {"SceneShift", {Number(0), Number(1)}},
      {"SceneShiftToFirst", {Number(1)}},
      {"SceneShiftToLast", {Number(0)}},
      {"SceneSetTitle", {Number(0), String("Front yard")}},
      {"SceneGetTitle", {Number(0)}},
      {"SceneSetDescription", {Number(1), String("Looking north")}},
      {"SceneGetDescription", {Number(1)}},
      {"DuzurovovInsert", {String(path), Number(0)}},
      {"DuzurovovAppend", {String(path)}},
  };
  // The refusal comes before the search for the form.
  m_control->SetEditorOpen(true);
  for (const auto& c : cases)
    ExpectFailure(Call(c.member, c.args), 5673, "This operation is not supported when the editor is open", c.member);
  m_control->SetEditorOpen(false);
  EXPECT_EQ(Scene("Scene 1").Qry_Property(115), "");
  for (const auto& c : cases)
    ExpectFailure(Call(c.member, c.args), 5668, "Failed to locate Diagram Form in workbook", c.member);
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1", "Scene 2"));
  // The diagrams took the texts before the form was looked for.
  EXPECT_EQ(Scene("Scene 1").Qry_Property(115), "Front yard");
  EXPECT_EQ(Scene("Scene 2").Qry_Property(19), "Looking north");
  const Answer empty = Call("IsSceneEmpty", {Number(0)});
  ASSERT_EQ(empty.hr, S_OK) << empty.description;
  EXPECT_EQ(empty.value.vt, VT_BOOL);
  EXPECT_TRUE(empty.value.boolVal);
}

TEST_F(SceneOperationsTest, MovesTakeOnePlaceByTheSignOrAnEndAndTheActiveSceneFollows)
{
  const struct {
    const char* name;
    const char* member;
    std::vector<COleVariant> args;
    const char* call;
    std::vector<std::string> order;
    short active;
  } cases[] = {
      {"five places on", "SceneShift", {Number(0), Number(5)}, "move R1 1", {"Scene 2", "Scene 1", "Scene 3"}, 0},
      {"no places", "SceneShift", {Number(2), Number(0)}, "move R3 -1", {"Scene 1", "Scene 3", "Scene 2"}, 2},
      {"three places back", "SceneShift", {Number(1), Number(-3)}, "move R2 -1", {"Scene 2", "Scene 1", "Scene 3"}, 0},
      {"the last on", "SceneShift", {Number(2), Number(1)}, "move R3 1", {"Scene 1", "Scene 2", "Scene 3"}, 1},
      {"to the first", "SceneShiftToFirst", {Number(2)}, "move R3 -32767", {"Scene 3", "Scene 1", "Scene 2"}, 2},
      {"to the last", "SceneShiftToLast", {Number(0)}, "move R1 32767", {"Scene 2", "Scene 3", "Scene 1"}, 0},
  };
  for (const auto& c : cases) {
    Start(3);
    ASSERT_TRUE(m_control->SetActiveSceneNbr(1).m_ok);
    ClearRecords();
    const Answer answer = Call(c.member, c.args);
    ASSERT_EQ(answer.hr, S_OK) << c.name << ": " << answer.description;
    EXPECT_THAT(m_rows.calls, ElementsAre(c.call)) << c.name;
    EXPECT_EQ(SceneNames(Document()), c.order) << c.name;
    EXPECT_EQ(m_control->GetActiveSceneNbr(), c.active) << c.name;
    EXPECT_THAT(m_scripts.events, ElementsAre(kScriptEvent)) << c.name;
    EXPECT_THAT(m_broadcasts, ElementsAre(kRecalc)) << c.name;
  }
}

TEST_F(SceneOperationsTest, DeletingKeepsTheActiveDiagramOrTheNewLastScene)
{
  const struct {
    const char* name;
    short active;
    short deleted;
    std::vector<std::string> order;
    short activeAfter;
  } cases[] = {
      {"the active last scene", 2, 2, {"Scene 1", "Scene 2"}, 1},
      {"the active middle scene", 1, 1, {"Scene 1", "Scene 3"}, 1},
      {"a scene before the active one", 2, 0, {"Scene 2", "Scene 3"}, 1},
      {"a scene after the active one", 0, 1, {"Scene 1", "Scene 3"}, 0},
  };
  for (const auto& c : cases) {
    Start(3);
    ASSERT_TRUE(m_control->SetActiveSceneNbr(c.active).m_ok);
    ClearRecords();
    const Answer answer = Call("SceneDelete", {Number(c.deleted)});
    ASSERT_EQ(answer.hr, S_OK) << c.name << ": " << answer.description;
    EXPECT_EQ(SceneNames(Document()), c.order) << c.name;
    EXPECT_EQ(m_control->GetActiveSceneNbr(), c.activeAfter) << c.name;
    EXPECT_THAT(m_scripts.events, ElementsAre(kScriptEvent)) << c.name;
    EXPECT_THAT(m_broadcasts, ElementsAre(kRecalc)) << c.name;
  }

  Start(1);
  ClearRecords();
  ExpectFailure(Call("SceneDelete", {Number(0)}), 5634,
                "Unable to delete drawing; duzurovov must contain at least one drawing.", "the only scene");
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1"));
  EXPECT_TRUE(m_rows.calls.empty());
  EXPECT_TRUE(m_broadcasts.empty());
}

TEST_F(SceneOperationsTest, TheFormItemTakesTheTitleCutToItsMaximumAndTheDiagramTheWholeTitle)
{
  FormSettings settings;
  settings.maxChars = 7;
  Start(2, settings);
  ClearRecords();
  ASSERT_EQ(Call("SceneSetTitle", {Number(1), String("Kitchen and hall")}).hr, S_OK);
  EXPECT_EQ(Scene("Scene 2").Qry_Property(115), "Kitchen and hall");
  EXPECT_EQ(ItemText("Scene 2", kTitle), "Kitchen");
  EXPECT_THAT(m_broadcasts, ElementsAre(kRecalc));
  const Answer title = Call("SceneGetTitle", {Number(1)});
  ASSERT_EQ(title.hr, S_OK) << title.description;
  EXPECT_EQ(title.value.vt, VT_BSTR);
  EXPECT_EQ(Text(title.value), "Kitchen");

  // The form item's text is what the title reads, whatever the diagram holds.
  Scene("Scene 2").SetProperty(115, "Cellar");
  EXPECT_EQ(Text(Call("SceneGetTitle", {Number(1)}).value), "Kitchen");

  ASSERT_EQ(Call("SceneSetDescription", {Number(0), String("North façade")}).hr, S_OK);
  EXPECT_EQ(Scene("Scene 1").Qry_Property(19), "North façade");
  EXPECT_EQ(ItemText("Scene 1", kDescription), "North f");
  EXPECT_EQ(Text(Call("SceneGetDescription", {Number(0)}).value), "North f");

  ExpectFailure(Call("SceneGetTitle", {Number(9)}), 5140, "Drawing 9 access exception", "a missing scene");
}

TEST_F(SceneOperationsTest, TitlesChangeNothingWhileTheEditorIsOpen)
{
  Start(2);
  m_control->SetEditorOpen(true);
  ClearRecords();
  ExpectFailure(Call("SceneSetTitle", {Number(0), String("Porch")}), 5673,
                "This operation is not supported when the editor is open", "set");
  ExpectFailure(Call("SceneGetTitle", {Number(0)}), 5673, "This operation is not supported when the editor is open",
                "get");
  EXPECT_EQ(Scene("Scene 1").Qry_Property(115), "");
  EXPECT_EQ(ItemText("Scene 1", kTitle), "");
  EXPECT_TRUE(m_broadcasts.empty());
  m_control->SetEditorOpen(false);
}

TEST_F(SceneOperationsTest, AnItemWithoutTextComponentTakesNothingAndNothingIsBroadcast)
{
  FormSettings settings;
  settings.textComponents = false;
  Start(2, settings);
  ClearRecords();
  ASSERT_EQ(Call("SceneSetTitle", {Number(0), String("Porch")}).hr, S_OK);
  EXPECT_EQ(Scene("Scene 1").Qry_Property(115), "Porch");
  EXPECT_EQ(Text(Call("SceneGetTitle", {Number(0)}).value), "");
  EXPECT_TRUE(m_broadcasts.empty());
}

TEST_F(SceneOperationsTest, AddNewSceneAppendsATitledRowUntilTheRowMaximum)
{
  Start(2);
  ASSERT_TRUE(m_control->SetActiveSceneNbr(1).m_ok);
  ClearRecords();
  ASSERT_EQ(Call("AddNewScene", {String("Kitchen")}).hr, S_OK);
  EXPECT_THAT(m_rows.calls, ElementsAre("append R1"));
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1", "Scene 2", "Scene 3"));
  EXPECT_EQ(ItemText("Scene 3", kTitle), "Kitchen");
  EXPECT_EQ(Scene("Scene 3").Qry_Property(115), "Kitchen");
  EXPECT_EQ(m_control->GetActiveSceneNbr(), 1);
  EXPECT_THAT(m_scripts.events, ElementsAre(kScriptEvent));

  FormSettings full;
  full.rowOccursMax = 2;
  Start(2, full);
  ClearRecords();
  ExpectFailure(Call("AddNewScene", {String("Kitchen")}), 5666, "Diagram row add rejected by the Diagram Form",
                "at the row maximum");
  EXPECT_TRUE(m_rows.calls.empty());
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1", "Scene 2"));
}

TEST_F(SceneOperationsTest, ARowOperationLaysOutTheDocumentsFormPagesAfterTheFormsScript)
{
  Start(2);
  std::vector<std::string> order;
  FormXmlServices recording;
  recording.recalcFormPages = [&](kWrkBk& workbook, ICasebookDocument* document) {
    order.push_back(m_scripts.events.empty() ? "pages before the script" : "pages");
    EXPECT_EQ(&workbook, &WorkbookOf(Document()));
    EXPECT_EQ(document, &Document());
  };
  const FormXmlServices previous = SetFormXmlServices(recording);
  ClearRecords();
  const Answer answer = Call("AddNewScene", {String("Kitchen")});
  SetFormXmlServices(previous);
  ASSERT_EQ(answer.hr, S_OK);
  EXPECT_THAT(order, ElementsAre("pages"));
}

TEST_F(SceneOperationsTest, SceneCloneTitlesTheCopyAndSucceedsWithoutOne)
{
  Start(2);
  ASSERT_EQ(Call("SceneClone", {Number(0), String("Copy of yard")}).hr, S_OK);
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1", "Scene 3", "Scene 2"));
  EXPECT_EQ(ItemText("Scene 3", kTitle), "Copy of yard");

  m_rows.cloneMakesDiagram = false;
  ClearRecords();
  ASSERT_EQ(Call("SceneClone", {Number(0), String("Lost")}).hr, S_OK);
  EXPECT_THAT(m_rows.calls, ElementsAre("clone R1"));
  EXPECT_EQ(SceneNames(Document()).size(), 3u);
}

TEST_F(SceneOperationsTest, EmptinessIsThatOfTheDiagramsBoundsAndTheActiveAnswerNeverRaises)
{
  Start(2);
  Scene("Scene 2").Exec_AddLayer("Sketch");
  Scene("Scene 2").Exec_AddShapeToLayer("Sketch", std::make_unique<FakeMember>(SRect(0, 100, 100, 0)));
  EXPECT_TRUE(Call("IsSceneEmpty", {Number(0)}).value.boolVal);
  EXPECT_FALSE(Call("IsSceneEmpty", {Number(1)}).value.boolVal);
  ExpectFailure(Call("IsSceneEmpty", {Number(2)}), 5140, "Drawing 2 access exception", "a missing scene");

  ASSERT_TRUE(m_control->SetActiveSceneNbr(1).m_ok);
  EXPECT_FALSE(Get(m_control.Dispatch(), "IsActiveSceneEmpty").value.boolVal);
  m_control->SetEditorOpen(true);
  const Answer active = Get(m_control.Dispatch(), "IsActiveSceneEmpty");
  EXPECT_EQ(active.hr, S_OK);
  EXPECT_TRUE(active.value.boolVal);
  ExpectFailure(Call("IsSceneEmpty", {Number(1)}), 5673, "This operation is not supported when the editor is open",
                "editor open");
  m_control->SetEditorOpen(false);
}

TEST_F(SceneOperationsTest, ThePreviousControlReachesTheTitlesByItsOwnNames)
{
  Held<CtlZQT5Em> previous;
  Start(*previous.object, 2);
  ASSERT_TRUE(previous->SetActiveSceneNbr(1).m_ok);
  ASSERT_EQ(Put(previous.Dispatch(), "ActiveSceneName", String("Garage")).hr, S_OK);
  EXPECT_EQ(previous->GetDocument().GetWrkBk()->LookupByName("Scene 2")->Qry_Property(115), "Garage");
  EXPECT_EQ(Text(Get(previous.Dispatch(), "ActiveSceneName").value), "Garage");
  ASSERT_EQ(CallMethod(previous.Dispatch(), "SceneRename", {Number(0), String("Lane")}).hr, S_OK);
  EXPECT_EQ(Text(CallMethod(previous.Dispatch(), "GetSceneName", {Number(0)}).value), "Lane");

  // The name reads empty, never raising, while the editor is open.
  previous->SetEditorOpen(true);
  const Answer name = Get(previous.Dispatch(), "ActiveSceneName");
  EXPECT_EQ(name.hr, S_OK);
  EXPECT_EQ(Text(name.value), "");
  previous->SetEditorOpen(false);
}

// A casebook file of diagrams named "Plan A", "Plan B", ..., each holding one member on a "Sketch"
// layer whose bounds grow with its place.
class MergeTest : public SceneOperationsTest {
protected:
  std::string WritePlans(int count)
  {
    CCasebookDoc source;
    kWrkBk& workbook = WorkbookOf(source);
    for (int i = 0; i < count; ++i) {
      auto diagram = workbook_test::Diagram(std::string("Plan ") + static_cast<char>('A' + i));
      diagram->Exec_AddLayer("Sketch");
      diagram->Exec_AddShapeToLayer("Sketch", std::make_unique<FakeMember>(Bounds(i)));
      workbook.Exec_AppendDrawing(std::move(diagram));
    }
    const std::string path = (m_folder / ("plans" + std::to_string(count) + ".zqt")).string();
    EXPECT_TRUE(StoreCasebookToFile(source, path, false, false).m_ok);
    return path;
  }
  static SRect Bounds(int place) { return SRect(0, 100 * (place + 1), 200 * (place + 1), 0); }
  // Whether the scene holds the content of plan `place` and its viewport shows the plan's extent.
  void ExpectPlan(const std::string& scene, int place)
  {
    std::vector<std::string> layers;
    Scene(scene).Qry_LayerNames(layers);
    EXPECT_THAT(layers, ElementsAre("Sketch")) << scene;
    EXPECT_EQ(Scene(scene).Qry_Bounds(), Bounds(place)) << scene;
    EXPECT_EQ(SceneItem(Document(), scene, ":View")->Qry_Property(2001), Bounds(place).Format()) << scene;
  }
};

TEST_F(MergeTest, InsertPutsTheFilesDiagramsAfterTheSceneInTheirOrderOrAppends)
{
  const std::string path = WritePlans(2);
  const struct {
    const char* name;
    short insertAfter;
    std::vector<std::string> order;
    const char* call;
  } cases[] = {
      {"after scene 0", 0, {"Scene 1", "Scene 4", "Scene 5", "Scene 2", "Scene 3"}, "insert R2"},
      {"before scene 0", -1, {"Scene 4", "Scene 5", "Scene 1", "Scene 2", "Scene 3"}, "insert R1"},
      {"after the last scene", 2, {"Scene 1", "Scene 2", "Scene 3", "Scene 4", "Scene 5"}, "append R1"},
      {"after a scene beyond the last", 7, {"Scene 1", "Scene 2", "Scene 3", "Scene 4", "Scene 5"}, "append R1"},
  };
  for (const auto& c : cases) {
    Start(3);
    ASSERT_TRUE(m_control->SetActiveSceneNbr(1).m_ok);
    ClearRecords();
    const Answer answer = Call("DuzurovovInsert", {String(path), Number(c.insertAfter)});
    ASSERT_EQ(answer.hr, S_OK) << c.name << ": " << answer.description;
    EXPECT_EQ(SceneNames(Document()), c.order) << c.name;
    EXPECT_THAT(m_rows.calls, ElementsAre(c.call, c.call)) << c.name;
    ExpectPlan("Scene 4", 0);
    ExpectPlan("Scene 5", 1);
    // The active scene stays on "Scene 2".
    EXPECT_EQ(SceneNames(Document())[static_cast<std::size_t>(m_control->GetActiveSceneNbr())], "Scene 2") << c.name;
    EXPECT_THAT(m_scripts.events, ElementsAre(kScriptEvent, kScriptEvent)) << c.name;
  }

  Start(2);
  ASSERT_EQ(Call("DuzurovovAppend", {String(path)}).hr, S_OK);
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1", "Scene 2", "Scene 3", "Scene 4"));
  ExpectPlan("Scene 3", 0);
  ExpectPlan("Scene 4", 1);
}

TEST_F(MergeTest, ARowThatTakesNoMoreSkipsTheRestOfTheDiagrams)
{
  const std::string path = WritePlans(3);
  FormSettings settings;
  settings.rowOccursMax = 4;
  Start(3, settings);
  ASSERT_EQ(Call("DuzurovovInsert", {String(path), Number(0)}).hr, S_OK);
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1", "Scene 4", "Scene 2", "Scene 3"));
  ExpectPlan("Scene 4", 0);
}

TEST_F(MergeTest, AMissingAnchorRowFailsWithTheSceneNumber)
{
  const std::string path = WritePlans(2);
  Start(3);
  Scene("Scene 2").Exec_SetName("Renamed");
  ExpectFailure(Call("DuzurovovInsert", {String(path), Number(0)}), 5667, "Failed to locate form row for diagram 1",
                "insert");
  EXPECT_THAT(SceneNames(Document()), ElementsAre("Scene 1", "Renamed", "Scene 3"));
}

}  // namespace
