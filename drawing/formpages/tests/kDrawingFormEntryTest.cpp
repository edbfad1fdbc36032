#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/FormRowFakes.h"
#include "geometry/figures/input/kParentResources.h"

#include <gtest/gtest.h>

namespace {
// Stand-in items accept the filter named by their property 5001 and show property 5000.
constexpr WORD kFilterProperty = 5001;

class kDrawingFormEntryTest : public ::testing::Test {
protected:
  kDrawingFormEntryTest()
  {
    FormRowServices services;
    services.acceptsFilter = [](kShape& item, const std::string& filter) {
      return item.Qry_Property(kFilterProperty) == filter;
    };
    services.displayText = [](kShape& item) { return item.Qry_Property(kFakeValueProperty); };
    // This records which items the drawing hands over instead of running a rule. The lambda holds
    // `this`, so it must not stay installed after the fixture is gone.
    services.applyEnableRule = [this](kShape& item, kParentResources&) { applied.push_back(item.Qry_Id()); };
    m_saved = SetFormRowServices(services);
  }
  ~kDrawingFormEntryTest() override { SetFormRowServices(m_saved); }

  fiText& Item(const std::string& text, const std::string& filter = "list")
  {
    fiText& item = page.Add<fiText>(page.Entry(), SRect(0, 10, 10, 0));
    item.SetProperty(kFakeValueProperty, text);
    item.SetProperty(kFilterProperty, filter);
    return item;
  }

  FormPage page;
  std::vector<DWORD> applied;

private:
  FormRowServices m_saved;
};

TEST_F(kDrawingFormEntryTest, RowItemTableCodesTextsAndModifiers)
{
  // The drawing's id is the first half of each code, padded to six digits; the shape's id is the
  // second. Shape 7 on drawing 12 would give "000012000007".
  page.drawing->SetId(12);
  fiFormRow& row = page.Add<fiFormRow>(page.Entry(), SRect());
  // The row and the item `inRow` share the key "1.2" in property 508, which is how the item's code
  // gets the row's property 60 as its suffix.
  row.SetProperty(508, "1.2");
  row.SetProperty(60, "ROW-GUID");
  // A text of spaces only counts as no text, so of the four items two reach the table: this one
  // goes for its text, "Other" for its filter.
  Item("   ");
  fiText& plain = Item("Smith");
  plain.SetProperty(68, "S");
  Item("Other", "another filter");
  fiText& inRow = Item("Jones");
  inRow.SetProperty(508, "1.2");
  const std::unique_ptr<kEditTable> table = page.drawing->Qry_RowItemTable("list");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetCount(), 2);
  char code[16];
  std::snprintf(code, sizeof code, "000012%06u", static_cast<unsigned>(plain.Qry_Id()));
  EXPECT_EQ(table->GetCode(0), code);
  EXPECT_EQ(table->GetText(0), "Smith");
  EXPECT_EQ(table->GetModifier(0), "S");
  std::snprintf(code, sizeof code, "000012%06u", static_cast<unsigned>(inRow.Qry_Id()));
  EXPECT_EQ(table->GetCode(1), std::string(code) + "_ROW-GUID");
  // A filter that no item accepts gives null and not an empty table.
  EXPECT_EQ(page.drawing->Qry_RowItemTable("nothing"), nullptr);
  Item("Brown", "row:list");
  IFormHelper& helper = *page.drawing->GetFormHelper();
  EXPECT_EQ(helper.Qry_RowItem("row:list")->GetCount(), 1) << "a reference with \":\" filters the items";
}

TEST_F(kDrawingFormEntryTest, APageWithoutFormEntryAnswersNothing)
{
  // The item would match the query on property 17 below, so the empty answers come from the
  // deleted layer and not from a page without items.
  Item("x").SetProperty(17, "Item[1]");
  page.drawing->Exec_DeleteLayer("Form Entry");
  std::vector<kShape*> shapes;
  std::map<std::string, DWORD> ids;
  page.drawing->Qry_DrViews(shapes);
  page.drawing->Qry_FormItemsByProperty(17, "Item[1]", shapes);
  page.drawing->Qry_NameIdMap(ids);
  EXPECT_TRUE(shapes.empty());
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(page.drawing->Qry_FormItemById(1), nullptr);
  EXPECT_EQ(page.drawing->Qry_RowItemTable("list"), nullptr);
  EXPECT_EQ(page.drawing->Qry_ReferenceText("Item[*]"), "");
}

TEST_F(kDrawingFormEntryTest, FormItemsByIdentifierOnly)
{
  fiText& item = Item("x");
  // The plain member lies on the same layer and has an id too, so the null below shows that the
  // lookup also asks whether the shape is a form item.
  FakeMember& plain = page.Add<FakeMember>(page.Entry(), SRect());
  EXPECT_EQ(page.drawing->Qry_FormItemById(item.Qry_Id()), &item);
  EXPECT_EQ(page.drawing->Qry_FormItemById(plain.Qry_Id()), nullptr);
}

TEST_F(kDrawingFormEntryTest, UnplacedEvidenceLinks)
{
  fiEvidLink& free = page.Add<fiEvidLink>(page.Entry(), SRect());
  // A value in property 95 marks a link as placed, which keeps it out of the result.
  page.Add<fiEvidLink>(page.Entry(), SRect()).SetProperty(95, "1");
  std::vector<kShape*> links;
  page.drawing->Qry_EvidLinks(links);
  EXPECT_EQ(links, std::vector<kShape*>{&free});
}

TEST_F(kDrawingFormEntryTest, EnableRulesOfItemsThatHaveOne)
{
  Item("a");
  fiText& ruled = Item("b");
  ruled.SetProperty(1107, "x > 1");
  kParentResources resources;
  page.drawing->Exec_ApplyEnableRules(resources);
  EXPECT_EQ(applied, std::vector<DWORD>{ruled.Qry_Id()});
}

TEST_F(kDrawingFormEntryTest, PrintItemsAndTheFirstWebLineAreRemoved)
{
  Item("1").SetProperty(84, "PrintPageNumber");
  Item("Acme").SetProperty(84, "PrintCustomerName");
  fiText& kept = Item("k");
  kept.SetProperty(84, "Other");
  FakeMember& first = page.Add<FakeMember>(page.Lines(), SRect());
  first.SetProperty(17, "WWW.example.com");
  FakeMember& second = page.Add<FakeMember>(page.Lines(), SRect());
  second.SetProperty(17, "www.other.com");
  // The id is copied before the removal, because the reference would dangle if the wrong line were
  // removed.
  const DWORD secondId = second.Qry_Id();
  page.drawing->Exec_RemovePrintItems();
  EXPECT_EQ(page.Entry().Qry_Shapes().Qry_Count(), 1u);
  ASSERT_EQ(page.Lines().Qry_Shapes().Qry_Count(), 1u);
  kShape* left = nullptr;
  EXPECT_TRUE(page.Lines().Qry_Shapes().Qry_FindById(secondId, left));
}

TEST_F(kDrawingFormEntryTest, LayerShapesAndReferencesByName)
{
  page.Add<FakeMember>(page.Lines(), SRect()).SetProperty(17, "Border");
  // The name is found whatever its case. The next check spells it exactly but asks the other
  // layer, so the search stays within the layer named.
  EXPECT_NE(page.drawing->Qry_LayerShapeByName("Form Lines", "BORDER"), nullptr);
  EXPECT_EQ(page.drawing->Qry_LayerShapeByName("Form Entry", "Border"), nullptr);
}
}  // namespace
