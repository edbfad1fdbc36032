// What the drawing library and the casebook ask of the form rows and items through the installed
// services, asked through their own callers over real rows and items.

#include "casebook/export/PresentationData.h"
#include "casebook/reports/GuidReport.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/KindStandIns.h"
#include "forms/tests/ValuedItem.h"
#include "geometry/figures/input/kParentResources.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// A workbook with the form "Form" (its "Form Entry" layer) and the diagrams "Scene A" and "Scene B",
// with the forms' services installed.
class RowSeamsTest : public testing::Test {
protected:
  // The two sets of row slots are swapped for empty ones, so that the installer, which keeps
  // filled slots, puts in the forms' functions. The source of the GUID report's items is only read
  // here, to be restored later.
  RowSeamsTest()
      : m_repeating(SetRepeatingRowServices({})), m_rows(SetFormRowServices({})), m_guidItems(GetFormGuidItemsSource())
  {
    InstallFormServices();
    form = Add("Form");
    sceneA = Add("Scene A");
    sceneB = Add("Scene B");
    layer = form->Exec_AddLayer("Form Entry");
  }
  // Returns the three process-wide slots to their former contents, so the order in which tests run
  // does not matter.
  ~RowSeamsTest() override
  {
    SetRepeatingRowServices(m_repeating);
    SetFormRowServices(m_rows);
    SetFormGuidItemsSource(m_guidItems);
  }

  // The workbook owns the drawing; the returned pointer is valid as long as the fixture's
  // workbook.
  kDrawing* Add(const std::string& name)
  {
    return workbook.Exec_AddDrawing(
        std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
  }
  // All rows share one rectangle, because these tests relate rows and items by key and not by
  // position.
  fiFormRow& Row(const std::string& key, int type = fiFormRow::kPlainRow)
  {
    auto made = std::make_unique<fiFormRow>(cfRect(SRect(0, 100, 500, 0)));
    made->SetProperty(formItem::kPropRowKey, key);
    made->SetProperty(formItem::kPropRowType, std::to_string(type));
    return Place(std::move(made));
  }
  // An empty key leaves the item outside every row.
  ValuedItem& Item(const std::string& name, const std::string& key, const std::string& value = {})
  {
    auto made = std::make_unique<ValuedItem>(name, value);
    made->SetProperty(formItem::kPropRowKey, key);
    return Place(std::move(made));
  }
  // A view of the named scene. A non-empty intermediary makes the row's list of viewed scenes pass
  // over it.
  fiDrView& Viewport(const std::string& key, const std::string& scene, const std::string& intermediary = {})
  {
    auto made = std::make_unique<fiDrView>(cfRect(SRect(0, 100, 200, 0)), "View");
    made->SetProperty(formItem::kPropRowKey, key);
    made->SetProperty(formItem::kPropLinkScene, scene);
    made->SetProperty(formItem::kPropLinkIntermed, intermediary);
    return Place(std::move(made));
  }
  // Takes the reference before the move and keeps the concrete type, so a test can use the members
  // of the row, item or viewport it placed.
  template <class Kind>
  Kind& Place(std::unique_ptr<Kind> made)
  {
    Kind& placed = *made;
    layer->Exec_AddShape(std::move(made), false);
    return placed;
  }

  TempProfile profile;
  FakeStringTable strings;
  kWrkBk workbook;
  kDrawing* form = nullptr;
  kDrawing* sceneA = nullptr;
  kDrawing* sceneB = nullptr;
  kLayer* layer = nullptr;

private:
  RepeatingRowServices m_repeating;
  FormRowServices m_rows;
  FormGuidItemsSource m_guidItems;
};

// Two of the six candidates count: the viewport in row 2 and the one in its descendant 2.1. The
// others fail for one reason each: an intermediary, the foreign row 3, a scene that does not
// exist, and an item that has a scene link but is no viewport.
TEST_F(RowSeamsTest, ARowShowsTheDiagramsOfItsOwnAndDescendantViewportsWithoutIntermediary)
{
  fiFormRow& row = Row("2", fiFormRow::kRepeatingRow);
  Row("2.1");
  Viewport("2", "Scene A");
  Viewport("2.1", "Scene B");
  Viewport("2", "Scene B", "Evidence1");
  Viewport("3", "Scene A");
  Viewport("2", "No Such Scene");
  Item("NotAViewport", "2").SetProperty(formItem::kPropLinkScene, "Scene A");
  kParentResources resources(nullptr, &workbook, form, nullptr, nullptr);

  EXPECT_EQ(RepeatingRowViewedScenes(row, resources), (std::vector<DWORD>{sceneA->Qry_Id(), sceneB->Qry_Id()}));
  // The same row asked with another drawing as the current one: Scene A has no "Form Entry" layer,
  // so there is nothing to search.
  kParentResources elsewhere(nullptr, &workbook, sceneA, nullptr, nullptr);
  EXPECT_TRUE(RepeatingRowViewedScenes(row, elsewhere).empty()) << "a drawing without the form's layer";
  EXPECT_TRUE(RepeatingRowViewedScenes(Item("item", "2"), resources).empty()) << "an item is no row";
}

// Three items placed after Last must be passed over: one is read-only, one is collapsed and one
// belongs to row 2.
TEST_F(RowSeamsTest, TheTriggerItemIsTheRowsLastEditableItem)
{
  fiFormRow& row = Row("1", fiFormRow::kRepeatingRow);
  ValuedItem& first = Item("First", "1");
  ValuedItem& last = Item("Last", "1");
  Item("Locked", "1").SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  Item("Folded", "1").SetProperty(formItem::kPropCollapsedBy, "1");
  Item("Other", "2");

  EXPECT_EQ(RepeatingRowTriggerItem(row, *form), last.Qry_Id());
  // With Last locked as well, the search falls back to the editable item before it.
  last.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  EXPECT_EQ(RepeatingRowTriggerItem(row, *form), first.Qry_Id());
}

// A row is empty when no item in it or in its child rows holds a value that counts.
TEST_F(RowSeamsTest, TheDrawingAsksARowWhetherItsItemsHoldValues)
{
  fiFormRow& parent = Row("1");
  fiFormRow& child = Row("1.1");
  ValuedItem& item = Item("Make", "1.1");
  // This item holds "kept" but is flagged to be left out of the check, so its row still counts as
  // empty.
  ValuedItem& excluded = Item("Note", "1.1", "kept");
  excluded.SetFlag(1, formItem::kExcludeRowEmpty, true);
  // A value outside all rows must not make the layer's rows count as filled.
  Item("Outside", "", "outside rows");

  EXPECT_TRUE(form->Qry_RowIsEmpty(child));
  EXPECT_TRUE(form->Qry_RowIsEmpty(parent)) << "every child row empty";
  // With no parent row given, the question goes to the top rows of the layer.
  EXPECT_TRUE(layer->Qry_FormRowsEmpty(nullptr)) << "every top row empty";
  // The same questions are asked again after the change, so a remembered answer would be caught.
  // The value sits in 1.1 and must reach the parent through it.
  item.value = "Ford";
  EXPECT_FALSE(form->Qry_RowIsEmpty(child));
  EXPECT_FALSE(form->Qry_RowIsEmpty(parent));
  EXPECT_FALSE(layer->Qry_FormRowsEmpty(nullptr));
}

// The [*] stands for any index, so Veh[0]:Make, Veh[1]:Make and Veh[2]:Make match while
// Veh[0]:Model does not. The third holds only blanks, which leaves two entries.
TEST_F(RowSeamsTest, ARowItemTableListsTheItemsTheReferenceNamesWithTheirValues)
{
  Row("1").SetProperty(fiFormRow::kPropGuid, "ROW-GUID");
  ValuedItem& ford = Item("Veh[0]:Make", "1", "Ford");
  ford.SetProperty(formItem::kPropComboValueCode, "F");
  ValuedItem& audi = Item("Veh[1]:Make", "", "Audi");
  Item("Veh[2]:Make", "", "   ");
  Item("Veh[0]:Model", "", "T");

  const std::unique_ptr<kEditTable> table = form->Qry_RowItemTable("Veh[*]:Make");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetCount(), 2) << "a blank value is left out";
  char code[16];
  // The code is the form id and the item id, each padded to six digits: ids 12 and 345 would give
  // 000012000345. The buffer has room for these twelve digits and the terminator.
  std::snprintf(code, sizeof code, "%06u%06u", static_cast<unsigned>(form->Qry_Id()),
                static_cast<unsigned>(ford.Qry_Id()));
  // An item inside a row gets the row's GUID appended after an underscore; the second entry has no
  // row and ends after the digits.
  EXPECT_EQ(table->GetCode(0), std::string(code) + "_ROW-GUID");
  EXPECT_EQ(table->GetText(0), "Ford");
  // The modifier carries the item's combo value code, not its text.
  EXPECT_EQ(table->GetModifier(0), "F");
  std::snprintf(code, sizeof code, "%06u%06u", static_cast<unsigned>(form->Qry_Id()),
                static_cast<unsigned>(audi.Qry_Id()));
  EXPECT_EQ(table->GetCode(1), code);
  EXPECT_EQ(table->GetText(1), "Audi");
  // A reference that matches no item gives no table at all, so callers have to test for null.
  EXPECT_EQ(form->Qry_RowItemTable("Person[*]:Name"), nullptr);
}

// Rows are listed as well as items, in the order they were placed, and one layer after the other.
TEST_F(RowSeamsTest, TheGuidReportListsEveryFormItemOfEveryLayer)
{
  fiFormRow& row = Row("1");
  row.SetProperty(fiFormRow::kPropGuid, "ROW");
  row.SetProperty(formItem::kPropFormItemGuid, "AAAA");
  ValuedItem& item = Item("Make", "1");
  item.SetProperty(formItem::kPropLabel, "Vehicle make");
  item.SetProperty(formItem::kPropFormItemGuid, "BBBB");
  item.SetFlag(1, formItem::kIgnoreItem, true);
  // As on a form made from a zeruriz: the master copies are kept, the layout composes the names.
  row.SetProperty(formItem::kPropName, "Vehicle");
  // The snapshots come after the properties are set, so they include the name "Vehicle". The
  // report is then expected to join row and item as "Vehicle:Make".
  row.Exec_SnapshotProperty();
  item.Exec_SnapshotProperty();
  // A second layer with an item of its own, which shows that the list does not stop at "Form
  // Entry".
  kLayer* lines = form->Exec_AddLayer("Form Lines");
  lines->Exec_AddShape(std::make_unique<ValuedItem>("OnLines", ""), false);

  const std::vector<GuidReportItem> listed = GetFormGuidItemsSource()(*form);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].type, row.Qry_TypeName());
  EXPECT_EQ(listed[0].guid, "AAAA");
  EXPECT_FALSE(listed[0].ignored);
  EXPECT_EQ(listed[1].name, "Vehicle:Make");
  EXPECT_EQ(listed[1].label, "Vehicle make");
  EXPECT_EQ(listed[1].guid, "BBBB");
  EXPECT_TRUE(listed[1].ignored);
  EXPECT_EQ(listed[2].name, "OnLines");
  EXPECT_TRUE(GetFormGuidItemsSource()(*sceneA).empty()) << "a diagram without form items";
}

// The item's name is taken apart: "table-Vehicles[0]2" gives the table Vehicles and the column 2,
// and the zero-based row 0 is reported as 1.
TEST_F(RowSeamsTest, ThePresentationExportCollectsTheBriefingOfRealItems)
{
  ValuedItem& make = Item("table-Vehicles[0]2", "1", "Ford");
  make.SetProperty(formItem::kPropBriefingOutput, "5");
  make.SetProperty(formItem::kPropLabel, "Vehicle make");
  make.SetProperty(formItem::kPropBriefingRow, "0");
  make.SetProperty(formItem::kPropClassCode, "C1");
  // Has a text but no briefing output set, so it must not appear.
  Item("NotBriefed", "", "x");
  // Has the same output type as the listed item, but nothing to show for it.
  Viewport("", "Scene A").SetProperty(formItem::kPropBriefingOutput, "5");

  // The whole workbook is searched; the two diagrams add nothing to the list.
  const std::vector<BriefingItem> items = CollectBriefingItems(workbook, nullptr);
  ASSERT_EQ(items.size(), 1u) << "the viewport has neither label nor text";
  EXPECT_EQ(items[0].name, "table-Vehicles[0]2");
  EXPECT_EQ(items[0].label, "Vehicle make");
  EXPECT_EQ(items[0].text, "Ford");
  EXPECT_EQ(items[0].outputType, 5);
  EXPECT_EQ(items[0].classificationCode, "C1");
  EXPECT_EQ(items[0].row, "1");
  EXPECT_EQ(items[0].column, "2");
  EXPECT_EQ(items[0].tableName, "Vehicles");
}

}  // namespace
