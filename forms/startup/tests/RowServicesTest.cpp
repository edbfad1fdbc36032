/*
 * Checks that InstallFormServices makes the free row functions answer for real fiFormRow objects.
 * The fixture swaps the repeating-row services out, installs the forms' ones and puts the earlier
 * set back on destruction. Two tests then set row properties and call the query and print layout
 * functions, and the third makes a row through a layer command and reads it back from the layer.
 */
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/FormPageFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
class InstalledRowServices : public FormPageFixture {
protected:
  // The initializer takes the earlier services before the body installs new ones; in the other
  // order the destructor would put back the wrong set.
  InstalledRowServices() : m_previous(SetRepeatingRowServices({})) { InstallFormServices(); }
  ~InstalledRowServices() override { SetRepeatingRowServices(m_previous); }

private:
  RepeatingRowServices m_previous;
};

TEST_F(InstalledRowServices, TheRepeatingRowQueriesAnswerForRealRows)
{
  auto made = std::make_unique<fiFormRow>(cfRect(SRect(0, 100, 500, 0)));
  // Taken before the move, because the layer then owns the row and made is null.
  fiFormRow& row = *made;
  row.SetProperty(formItem::kPropRowKey, "3");
  row.SetProperty(fiFormRow::kPropRowType, "10");
  row.SetProperty(fiFormRow::kPropOccursMax, "2");
  row.SetProperty(fiFormRow::kPropRowCount, "1");
  row.SetProperty(fiFormRow::kPropAutoAdd, "20");
  layer->Exec_AddShape(std::move(made), false);
  formItem& item = AddItem("inRow");
  // The key "3.1" extends the row's key "3", which is how the item belongs to that row without any
  // pointer between them.
  item.SetProperty(formItem::kPropRowKey, "3.1");

  EXPECT_TRUE(FormServicesInstalled());
  EXPECT_EQ(RepeatRowAnchor(item, *layer), &row);
  EXPECT_TRUE(RepeatingRowCanAddRow(row));
  EXPECT_EQ(RepeatingRowAutoGrowMode(row), 20);
  // With a maximum of 2, a count of 1 left room for one more row; a count of 2 reaches the limit
  // and the answer turns false.
  row.SetProperty(fiFormRow::kPropRowCount, "2");
  EXPECT_FALSE(RepeatingRowCanAddRow(row));
  EXPECT_FALSE(RepeatingRowCanAddRow(item)) << "an item is no row";
}

TEST_F(InstalledRowServices, ThePaginationSlotsAnswerForRealRows)
{
  auto parent = std::make_unique<fiFormRow>(cfRect(SRect(0, 100, 500, 0)));
  parent->SetProperty(formItem::kPropRowKey, "2");
  parent->SetProperty(fiFormRow::kPropPlacedOn, "9");
  auto child = std::make_unique<fiFormRow>(cfRect(SRect(0, 100, 500, 50)));
  child->SetProperty(formItem::kPropRowKey, "2.0");
  // Holds plain pointers only; parent and child keep ownership and must outlive the calls that
  // take this list.
  std::vector<kShape*> rows{parent.get(), child.get()};
  EXPECT_TRUE(FormRowHasSiblings(*parent, rows)) << "it heads a group";
  EXPECT_FALSE(FormRowHasSiblings(*child, rows)) << "a leaf row";

  kDrawing host("Host", drawing.Qry_Scale());
  SRect page(0, 0, 500, -1000);
  SRect current = page;
  const std::vector<kShape*> none;
  // The leading 0 is the pass number. The row was marked as placed on "9" above, so the empty
  // property afterwards shows that this call cleared it.
  EXPECT_EQ(FormRowPrintLayout(*parent, {0, dc, drawing, host, page, current, rows, none, none, none}), 1);
  EXPECT_EQ(parent->Qry_Property(fiFormRow::kPropPlacedOn), "") << "pass 0 forgets the last placement";
}

TEST_F(InstalledRowServices, TheLayerConsoleMakesAFormRowSample)
{
  layer->Exec_LayerCommand(context, "*fiFormRow");
  std::vector<kShape*> rows;
  layer->Qry_FormRows(rows);
  // An assertion rather than an expectation, since front() on an empty vector is undefined.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(dynamic_cast<fiFormRow*>(rows.front()), nullptr);
  EXPECT_EQ(rows.front()->Qry_Property(formItem::kPropName), "RowManager");
  std::vector<kShape*> rowsAndItems;
  layer->Qry_FormRowsAndItems(rows, rowsAndItems);
  EXPECT_TRUE(rowsAndItems.empty()) << "no members";
}

}  // namespace
