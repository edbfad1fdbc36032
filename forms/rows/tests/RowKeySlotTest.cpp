// The shapes' and layers' row operations with the row keys that start-up installs.
#include "drawing/layers/kLayer.h"
#include "forms/items/formItem.h"
#include "forms/rows/CRowKeyServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/seams/RowKeyServices.h"
#include "shapes/tests/FormRowLayoutCases.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Checks how shapes and layers use the installed row keys when rows are moved, removed or
// inserted. The constructor swaps in the key services and keeps the previous ones, which the
// destructor puts back. Item builds a form item with fixed id and position, so the layout cases
// can compare its bottom, keys and removal path with a shared table; the insert tests read the
// layer's order through Names. The last test calls the installed functions directly.
class RowKeySlot : public ::testing::Test {
protected:
  RowKeySlot() : m_previous(SetRowKeyServices(CRowKeyServices())) { layer.SetId(7); }
  ~RowKeySlot() override { SetRowKeyServices(m_previous); }

  // A form item of the row at y 1000 with the key and the key of the row that collapsed it.
  static std::unique_ptr<formItem> Item(const std::string& name, const char* key, const char* collapsedBy = "")
  {
    auto item = std::make_unique<formItem>(cfRect(SRect(0, 1100, 100, 1000)), name);
    // Together with the layer id 7 from the constructor this gives the path {7, 12} that a removed
    // item must report.
    item->SetId(12);
    item->SetProperty(formItem::kPropRowKey, key);
    item->SetProperty(formItem::kPropCollapsedBy, collapsedBy);
    return item;
  }
  std::vector<std::string> Names() const
  {
    std::vector<std::string> names;
    for (const auto& member : layer.Qry_Shapes().Qry_Members())
      names.push_back(member->Qry_Property(formItem::kPropName));
    return names;
  }
  void AddToLayer(const std::string& name, const char* key) { layer.Exec_AddShape(Item(name, key), false); }

  kLayer layer{"Form Entry"};

private:
  RowKeyServices m_previous;
};

TEST_F(RowKeySlot, FormItemsMoveAndAreRenumberedOrCollectedByTheirKeys)
{
  for (const FormRowLayoutCase& c : kFormRowLayoutCases) {
    const std::unique_ptr<formItem> item = Item("item", c.key, c.collapsedBy);
    kMultShapePath paths;
    // The item is not taken out of the layer here; a case that removes it is recognised by the
    // path collected in paths.
    item->Exec_FormRowLayout(c.kind, "2", nullptr, 40, &layer, &paths);
    EXPECT_EQ(item->Qry_Figure()->Qry_BoundingRect().bottom, c.bottom) << c.name;
    EXPECT_EQ(item->Qry_Property(formItem::kPropRowKey), c.newKey) << c.name;
    EXPECT_EQ(item->Qry_Property(formItem::kPropCollapsedBy), c.newCollapsedBy) << c.name;
    // Ends the test on a wrong count, because the first path is dereferenced below and exists only
    // when one was collected.
    ASSERT_EQ(paths.Qry_Count(), c.removed ? 1u : 0u) << c.name;
    if (c.removed) {
      EXPECT_EQ(*paths.Qry_FirstPath(), (kMultShapePath::Path{7, 12})) << c.name;
    }
  }
}

TEST_F(RowKeySlot, NewItemsGoBeforeTheFirstKeyThatSortsAfter)
{
  AddToLayer("a", "1");
  AddToLayer("b", "1");
  AddToLayer("c", "3");
  AddToLayer("d", "1.2.5");
  std::vector<std::unique_ptr<kShape>> items;
  for (const char* name : {"x", "y"})
    items.push_back(Item(name, ""));
  // Both items with key 1 stay in front and the insert goes before c, the first with a greater
  // key. The item d has the smaller key 1.2.5 but comes later, so it is not reached, and x and y
  // keep their order.
  layer.Exec_ApplyFormRowKey(std::move(items), "2");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "x", "y", "c", "d"}));
}

TEST_F(RowKeySlot, KeysEqualUpToTheShorterLengthDoNotSortAfter)
{
  AddToLayer("long", "1.2.5");
  AddToLayer("next", "1.3");
  std::vector<std::unique_ptr<kShape>> items;
  items.push_back(Item("new", ""));
  // 1.2 and 1.2.5 agree in the two parts they share, so "long" does not count as later; 1.3
  // differs in the second part and does.
  layer.Exec_ApplyFormRowKey(std::move(items), "1.2");
  EXPECT_EQ(Names(), (std::vector<std::string>{"long", "new", "next"}));
}

TEST_F(RowKeySlot, TheSlotTellsFormItemsByTheirClass)
{
  const RowKeyServices keys = GetRowKeyServices();
  const std::unique_ptr<formItem> item = Item("item", "1");
  // A wrapper around the same figure type, so that the class and not the geometry decides.
  const kCfWrap plain{cfRect(SRect(0, 10, 10, 0))};
  EXPECT_TRUE(keys.isFormItem(*item));
  EXPECT_FALSE(keys.isFormItem(plain));
  EXPECT_FALSE(keys.isFormRow(*item));
  EXPECT_EQ(keys.normalize("3."), "3.0");
  EXPECT_EQ(keys.order("2.3", "2.4"), 1);
  EXPECT_EQ(keys.relation("2.3", "2.4.1"), 6);
  // The second part changes from 4 to 3 with the new key, while the part below it, 7, is kept.
  EXPECT_EQ(keys.renumber(3, "2.3", "2.4.7"), "2.3.7");
}

}  // namespace
