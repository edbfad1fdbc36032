// The row operations on a casebook's form page with the installed services and the real drawing
// operations: new instances from the zeruriz's template row, delete, move and fold, and the row memory.

#include "drawing/rows/FormRowXml.h"
#include "drawing/rows/FormRows.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/RowOperationsFixture.h"
#include "shapes/events/kBroadcastResources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using namespace row_operations_fixture;
// Runs insert, append, clone, delete, move, fold and the row memory on a casebook page and
// compares the page as text before and after. The fixture's page has a group of three instances,
// 4.0 with Ann, 4.1 with Bob and 4.2 with Cy, followed by row 5. Items gives each item as
// key:value@top, so one comparison covers the numbering, the values and the shift of later rows.
// New instances are copied from the zeruriz's form, found through the row's saved key, so the
// tests also change that link to see that nothing happens without it.
TEST_F(RowOperations, InsertPutsANewInstanceFromTheTemplateInTheRowsPlace)
{
  fiFormRow* made = RowAt("4.0")->Exec_InsertRow(resources);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Qry_Property(formItem::kPropRowKey), "4.0");
  EXPECT_EQ(made->Qry_SavedProperty(formItem::kPropRowKey), "4.0") << "the template's key is the master key";
  EXPECT_EQ(Items(), (std::vector<std::string>{"4.0:@990", "4.0:@990", "4.1:Ann@890", "4.2:Bob@790", "4.3:Cy@690",
                                               "5:end@590"}));
  EXPECT_EQ(page->Qry_Layer("Form Lines")->Qry_Shapes().Qry_Count(), 1u);
}

TEST_F(RowOperations, AppendAddsAfterTheLastInstanceOfTheGroup)
{
  // Called on the middle instance to show that the place of the new one depends on the group and
  // not on the row it is called on.
  fiFormRow* made = RowAt("4.1")->Exec_AppendRow(resources);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Qry_Property(formItem::kPropRowKey), "4.3");
  // Instance 4.2 starts at 800 and is 100 high, so the new one begins at 700.
  EXPECT_EQ(FormRowFrame(*made).top, 700) << "at the old bottom of 4.2";
  // Row 5 makes room by going down from 700 to 600, while the instances before the new one keep
  // their tops and their keys.
  EXPECT_EQ(RowTops(), (std::vector<std::string>{"4.0@1000", "4.1@900", "4.2@800", "4.3@700", "5@600", "4@1000"}));
}

TEST_F(RowOperations, CloneCopiesTheValuesButNotTheRowCloneEmptyItems)
{
  // Instance 4.1 has the template's "Notes" too, with a value.
  Item(*page, "Notes", "4.1", 900, "private").SetFlag(6, formItem::kRowCloneEmpty, true);
  fiFormRow* made = RowAt("4.1")->Exec_CloneRow(resources);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Qry_Property(formItem::kPropRowKey), "4.2");
  std::vector<std::string> copied;
  for (const std::string& item : Items())
    if (item.starts_with("4.2:"))
      copied.push_back(item);
  // Both items of the clone are there, but the one marked as clone-empty has lost the text
  // "private". Bob's copy lies at 790, a row height below the original at 890.
  EXPECT_EQ(copied, (std::vector<std::string>{"4.2:Bob@790", "4.2:@790"}));
  EXPECT_NE(RowAt("4.3"), nullptr) << "the former 4.2";
}

TEST_F(RowOperations, DeleteRemovesTheInstanceAndItsDiagram)
{
  kDrawing* scene = workbook.Exec_AppendDrawing(NewForm("Scene 2"));
  auto view = std::make_unique<fiDrView>(cfRect(SRect(0, 100, 200, 0)), "View");
  view->SetProperty(formItem::kPropRowKey, "4.1");
  // The viewport names its diagram, and this link is what lets the delete of the row find the
  // drawing in the workbook.
  view->SetProperty(formItem::kPropLinkScene, "Scene 2");
  page->Qry_Layer("Form Entry")->Exec_AddShape(std::move(view), false);
  // The id is taken before the delete, because the drawing is gone afterwards and can be looked
  // for only by its id.
  const DWORD sceneId = scene->Qry_Id();

  RowAt("4.1")->Exec_DeleteRow(resources);
  // Cy moves up into the freed place and is renumbered from 4.2 to 4.1; row 5 keeps its key and
  // rises by 100.
  EXPECT_EQ(Items(), (std::vector<std::string>{"4.0:Ann@990", "4.1:Cy@890", "5:end@790"}));
  EXPECT_EQ(workbook.Qry_DrawingById(sceneId), nullptr);
}

// The name becomes part of the generated test's name, so it must consist of letters, digits or
// underscores.
struct MoveCase {
  const char* name;
  const char* key;
  int step;
  std::vector<std::string> items;
};

class RowMoves : public RowOperations, public testing::WithParamInterface<MoveCase> {};

TEST_P(RowMoves, MoveWithinTheGroup)
{
  RowAt(GetParam().key)->Exec_MoveRow(resources, GetParam().step);
  EXPECT_EQ(Items(), GetParam().items);
}

// The page as the fixture builds it, expected for a move past the end of the group and for a step
// that is not supported.
const std::vector<std::string> kUnmoved{"4.0:Ann@990", "4.1:Bob@890", "4.2:Cy@790", "5:end@690"};
// Steps of 1 and -1 exchange the row with its neighbour, and 32767 with either sign goes to the
// end of the group. For LastToTheTop, Cy goes from 4.2 to 4.0 and Ann and Bob each move down one
// place. A step of 2 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowMoves,
    testing::Values(MoveCase{"FirstDownByOne", "4.0", 1, {"4.0:Bob@990", "4.1:Ann@890", "4.2:Cy@790", "5:end@690"}},
                    MoveCase{"LastUpByOne", "4.2", -1, {"4.0:Ann@990", "4.1:Cy@890", "4.2:Bob@790", "5:end@690"}},
                    MoveCase{"LastToTheTop", "4.2", -32767, {"4.0:Cy@990", "4.1:Ann@890", "4.2:Bob@790", "5:end@690"}},
                    MoveCase{"LastToTheBottom", "4.2", 32767, kUnmoved}, MoveCase{"FirstUp", "4.0", -1, kUnmoved},
                    MoveCase{"AnotherStep", "4.1", 2, kUnmoved}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(RowOperations, WithoutTheTemplateNothingIsAdded)
{
  const std::vector<std::string> before = Items();
  // First way to lose the template: the page names a form that the zeruriz does not have.
  page->SetProperty(kPropZerurizForm, "Missing");
  EXPECT_EQ(RowAt("4.0")->Exec_InsertRow(resources), nullptr);
  EXPECT_EQ(RowAt("4.0")->Exec_AppendRow(resources), nullptr);
  EXPECT_EQ(RowAt("4.0")->Exec_CloneRow(resources), nullptr);
  // The valid form is put back first, so that the next failure can come only from the row's key.
  page->SetProperty(kPropZerurizForm, "Report");
  // Second way: the form exists, but the saved key 9.9 belongs to none of its rows. The row's own
  // key stays 4.1, so RowAt still finds it.
  RowAt("4.1")->SetProperty(kShape::SavedCopyNumber(formItem::kPropRowKey), "9.9");
  EXPECT_EQ(RowAt("4.1")->Exec_InsertRow(resources), nullptr);
  EXPECT_EQ(Items(), before);
}

TEST_F(RowOperations, TogglingTwiceRestoresTheGeometry)
{
  const std::vector<std::string> before = Items();
  // The same row object is used for both toggles; folding changes it in place and does not replace
  // it.
  fiFormRow& row = *RowAt("4.1");
  row.Exec_ToggleCollapse(resources);
  // The fold stores the height it took away, which is what the second toggle needs to restore the
  // geometry.
  EXPECT_EQ(row.Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 100);
  EXPECT_EQ(Items()[3], "5:end@790") << "later shapes move up";
  row.Exec_ToggleCollapse(resources);
  EXPECT_EQ(Items(), before);
  // The stored height is emptied again on unfolding, so the property also tells a folded row from
  // an open one.
  EXPECT_EQ(row.Qry_Property(fiFormRow::kPropFoldedHeight), "");
}

TEST_F(RowOperations, TheRememberPathStaysInTheUsersDataFolders)
{
  const std::string user = globals->GetUserFldr();
  const std::string data = globals->GetDataFldr();
  // An empty path means that the pattern is refused for that direction. The program data folder is
  // refused for saving and accepted for reading.
  struct Case {
    const char* name;
    const char* pattern;
    std::string saving;
    std::string reading;
  };
  // In the second case the fixed text of the file name is lowered to "keep_" while the value put
  // in for the tag name keeps its capital, Person. Backslashes in a pattern come out as slashes.
  // Without a pattern the name is made up by the row and placed in the user's folder.
  const Case cases[] = {
      {"default", "", user + "/Traffic_Report_Person.xml", user + "/Traffic_Report_Person.xml"},
      {"macros in any case", "&FLDRUSERDATA\\Keep_&TagName.XML", user + "/keep_Person.xml", user + "/keep_Person.xml"},
      {"system data only for reading", "&fldrpgmdata\\&tagname.xml", "", data + "/Person.xml"},
      {"climbing out", "&fldruserdata\\..\\..\\x.xml", "", ""},
      {"absolute elsewhere", "/tmp/x.xml", "", ""},
      {"no valid name", "&fldruserdata\\con", "", ""},
  };
  fiFormRow& row = *RowAt("4.1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row.SetProperty(fiFormRow::kPropRememberPath, c.pattern);
    // The flag is false for the path to save to and true for the path to read from.
    EXPECT_EQ(row.Qry_RememberPath(resources, false), c.saving);
    EXPECT_EQ(row.Qry_RememberPath(resources, true), c.reading);
  }
}

TEST_F(RowOperations, TheRememberQuestionDependsOnTheRowsContent)
{
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  page->Qry_Layer("Form Entry")->Qry_FormRowsAndItems(rows, items);
  fiFormRow& filled = *RowAt("4.0");
  // This row is never added to the page, and no item collected above has the key 9, so it counts
  // as empty.
  fiFormRow empty{cfRect(SRect(0, 100, 100, 0))};
  empty.SetProperty(formItem::kPropRowKey, "9");
  struct Case {
    const char* name;
    // Held by reference, so the rows must outlive the table; both are declared before it.
    const fiFormRow& row;
    bool saving;
    UINT question;
  };
  const Case cases[] = {
      {"saving an empty row", empty, true, fiFormRow::kAskErase},
      {"saving a filled row", filled, true, fiFormRow::kAskRemember},
      {"loading over a filled row", filled, false, fiFormRow::kAskReplace},
      {"loading into an empty row", empty, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer 0 stands for no question: loading into an empty row overwrites nothing.
    EXPECT_EQ(c.row.Qry_RememberQuestion(rows, items, c.saving), c.question);
  }
}

TEST_F(RowOperations, RememberedValuesComeBackWithTheirInstances)
{
  fiFormRow& people = *RowAt("4");
  const std::string path = people.Qry_RememberPath(resources, false);
  ASSERT_FALSE(path.empty());
  // The folder is created first, so that the save does not depend on an earlier run having made
  // it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(people.Exec_RememberSave(path, resources));

  // One instance fewer and another value; the second instance is marked as loaded before.
  RowAt("4.2")->Exec_DeleteRow(resources);
  // The expected list has an empty "Notes" in 4.1 as well, which shows that the marked instance is
  // replaced by a copy of the template and not filled in place.
  RowAt("4.1")->SetEditState(FormRowXml::kLoadedMark);
  // Ann's value is changed after the save, so the Ann expected below can only come from the file.
  for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<ValuedItem*>(member.get()); item != nullptr && item->value == "Ann")
      item->value = "Zed";
  // The row is looked up again because rows were deleted since people was taken.
  RowAt("4")->Exec_RememberLoad(path, resources);
  // The instances the load grows are copies of the template: they also carry its empty "Notes".
  EXPECT_EQ(Items(), (std::vector<std::string>{"4.0:Ann@990", "4.1:Bob@890", "4.1:@890", "4.2:Cy@790", "4.2:@790",
                                               "5:end@690"}));

  // One instance is removed again, so that a load that wrongly went through would show as a
  // difference.
  RowAt("4.1")->Exec_DeleteRow(resources);
  const std::vector<std::string> before = Items();
  RowAt("4")->Exec_RememberLoad(path + ".missing", resources);
  EXPECT_EQ(Items(), before) << "an unreadable file loads nothing";
  page->SetProperty(kPropZerurizForm, "Missing");
  RowAt("4")->Exec_RememberLoad(path, resources);
  EXPECT_EQ(Items(), before) << "without the zeruriz's form nothing loads";
}
}  // namespace

namespace {
// A valued item that notes the notifications it receives with the layer they name.
class NotedItem : public XmlValuedItem {
public:
  explicit NotedItem(std::vector<std::string>& notes) : XmlValuedItem("Noted", ""), m_notes(notes) {}
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    // The cast gives null both for no layer and for a shape that is not a layer, and either is
    // noted as "none".
    const auto* layer = dynamic_cast<const kLayer*>(resources.layer);
    m_notes.push_back(key + " on " + (layer != nullptr ? layer->GetLayerName() : std::string("none")));
    // Passed on to the base class, so that noting the message does not change how the item reacts
    // to it.
    XmlValuedItem::Ntfy_broadcast(key, data, resources);
  }

private:
  // Borrowed from the test, which reads it after the item has been handed to the layer.
  std::vector<std::string>& m_notes;
};

TEST_F(RowOperations, NewSummaryAndHiddenRowsStartFoldedAndEveryNewShapeIsPrepared)
{
  // Summary rows (type 20, key ".0" below) in 4.1 and 4.2, each with an item; 4.2 is hidden in the
  // form editor.
  fiFormRow& summary = Row(*page, "4.1.0", 20, 900, {}, 40);
  fiFormRow& hidden = *RowAt("4.2");
  hidden.SetFlag(1, formItem::kHideInFrmEditor, true);
  fiFormRow& header = Row(*page, "4.2.0", 20, 800, {}, 40);
  XmlValuedItem& headerItem = Item(*page, "Total", "4.2.0", 800, "");
  std::vector<std::string> notes;
  auto noted = std::make_unique<NotedItem>(notes);
  noted->SetProperty(formItem::kPropRowKey, "4.1.0");
  // The reference is taken before the pointer is moved into the layer, since the test needs the
  // item in the call and in the checks.
  NotedItem& prepared = *noted;
  page->Qry_Layer("Form Entry")->Exec_AddShape(std::move(noted), false);

  // The shapes are passed as if they had just been made; they already lie on the page, where the
  // folding looks for the rows and items around them.
  fiFormRow::Exec_PrepareFirstUse({&summary, &hidden, &header, &headerItem, &prepared}, resources);
  EXPECT_EQ(summary.Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 40) << "a summary row starts folded";
  EXPECT_FALSE(prepared.Qry_IsExpanded());
  // The hidden row is 100 high, and its summary row has already given up 40 when it is folded, so
  // 60 remain to be stored.
  EXPECT_EQ(hidden.Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 60) << "less its folded summary";
  for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
    if (const auto* item = dynamic_cast<const ValuedItem*>(member.get());
        item != nullptr && item->Qry_Property(formItem::kPropRowKey) == "4.2")
    {
      EXPECT_FALSE(item->Qry_IsExpanded()) << "the hidden row's items fold";
    }
  EXPECT_EQ(header.Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 40);
  EXPECT_TRUE(headerItem.Qry_IsExpanded()) << "its summary row shows its items";
  // A single entry shows that the item was told once and that the notification named the layer it
  // lies on.
  EXPECT_EQ(notes, (std::vector<std::string>{"PREPARE_FIRSTUSE on Form Entry"}));
}
}  // namespace

namespace {
// The scenes of a casebook are the instances of its diagram row: a new instance brings a new diagram,
// copied from the one the template's viewport shows, into the workbook with the page's form group.
TEST_F(RowOperations, ANewSceneRowBringsItsDiagramIntoTheWorkbook)
{
  kDrawing& master = *zeruriz->forms.Qry_DrawingByName("Report");
  zeruriz->forms.Exec_AppendDrawing(NewForm("Blank Scene"));
  auto sketch = std::make_unique<fiDrView>(cfRect(SRect(0, 100, 200, 0)), "Sketch");
  sketch->SetProperty(formItem::kPropRowKey, "4.0");
  sketch->SetProperty(formItem::kPropLinkScene, "Blank Scene");
  // Must follow the SetProperty calls: the snapshot saves the current values, and the saved row
  // key is what ties the viewport to the template row.
  sketch->Exec_SnapshotProperty();
  master.Qry_Layer("Form Entry")->Exec_AddShape(std::move(sketch), false);
  page->SetProperty(WorkbookProp::kFormGroupName, "Scenes");
  page->SetProperty(WorkbookProp::kFormGroupId, "3");
  const int before = workbook.Qry_DrawingCount();

  // Called on the last instance, so the new one is 4.3 and the viewport and its diagram are made
  // along with the row.
  fiFormRow* made = RowAt("4.2")->Exec_AppendRow(resources);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(workbook.Qry_DrawingCount(), before + 1);
  std::vector<DWORD> scenes;
  // The new diagram is reached through the row's viewport and not by its place in the workbook, so
  // the link itself is tested.
  made->Qry_LinkedSceneIds(resources, scenes);
  ASSERT_EQ(scenes.size(), 1u) << "the new viewport shows the new diagram";
  const kDrawing* scene = workbook.Qry_DrawingById(scenes.front());
  ASSERT_NE(scene, nullptr);
  // The page's form group was set before the append and must arrive on the new diagram; the
  // template's drawing was given none here.
  EXPECT_EQ(scene->Qry_Property(WorkbookProp::kFormGroupName), "Scenes");
  EXPECT_EQ(scene->Qry_Property(WorkbookProp::kFormGroupId), "3");

  // Deleting the instance takes its diagram out again.
  made->Exec_DeleteRow(resources);
  EXPECT_EQ(workbook.Qry_DrawingCount(), before);
}
}  // namespace
