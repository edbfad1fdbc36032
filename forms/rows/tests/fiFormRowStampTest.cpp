// A row's first edit: its time in the row and its parents, and in their empty time-stamp items.

#include "forms/rows/fiFormRow.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
// 2023-11-14 22:13:20 in universal time.
constexpr std::time_t kFirstEdit = 1700000000;

// Builds two nested rows and four items that the rows name as targets, so each test only has to
// send an edit and read the results.
class RowStamp : public FormPageFixture {
protected:
  RowStamp()
  {
    parent.SetProperty(formItem::kPropRowKey, "1");
    parent.SetProperty(fiFormRow::kPropTimestampTargets, "Opened");
    row.SetProperty(formItem::kPropRowKey, "1.0");
    // Covers the forms a target list may take: blanks around a name, a "(GMT)" suffix that asks
    // for universal time, a name with no item (Nowhere) and an empty entry after the last comma.
    row.SetProperty(fiFormRow::kPropTimestampTargets, "Start, Arrival (GMT) ,Kept,Nowhere,");
    // The layer takes ownership here, which is why parent and row are bare references made with
    // new: the fixture must not delete them.
    layer->Exec_AddShape(std::unique_ptr<kShape>(&parent), false);
    layer->Exec_AddShape(std::unique_ptr<kShape>(&row), false);
    for (const char* name : {"Start", "Arrival", "Kept", "Opened"})
      items[name] = &AddItem(name);
    Item("Start").SetProperty(formItem::kPropFormat, "%Y-%m-%d %H:%M");
    // Kept has text before the first edit, so it must come through unchanged although the row
    // lists it as a target.
    Item("Kept").SetText(nullptr, {}, "was here");
  }
  formItem& Item(const std::string& name) { return *items.at(name); }
  std::string ValueOf(const std::string& name) { return Item(name).Qry_Value(); }

  // Five hours behind universal time with no daylight saving, so 22:13:20 reads 17:13:20 in the
  // local-time checks whatever zone the machine is in.
  ScopedTimeZone zone{"EST5"};
  fiFormRow& parent = *new fiFormRow(cfRect(SRect(0, 1000, 1000, 0)));
  fiFormRow& row = *new fiFormRow(cfRect(SRect(0, 1000, 1000, 500)));
  kParentResources resources{nullptr, nullptr, &drawing, &context, nullptr};
  std::map<std::string, formItem*> items;
};

TEST_F(RowStamp, TheFirstEditStampsTheRowItsParentsAndTheirEmptyTargets)
{
  row.Exec_StampFirstEdit(resources, kFirstEdit);
  EXPECT_EQ(row.Qry_Property(fiFormRow::kPropFirstEdit), "1700000000");
  EXPECT_EQ(parent.Qry_Property(fiFormRow::kPropFirstEdit), "1700000000");
  EXPECT_EQ(ValueOf("Start"), "2023-11-14 17:13") << "local time by the item's format";
  EXPECT_EQ(ValueOf("Arrival"), "11/14/23 22:13:20") << "universal time, \"%c\" in its fixed form";
  EXPECT_EQ(ValueOf("Kept"), "was here");
  EXPECT_EQ(ValueOf("Opened"), "11/14/23 17:13:20");

  // A second edit changes nothing.
  Item("Start").SetText(nullptr, {}, "");
  // Start was emptied just before and could take a stamp again. That it stays empty shows that the
  // recorded first edit stops the second call, not a filled target.
  row.Exec_StampFirstEdit(resources, kFirstEdit + 3600);
  EXPECT_EQ(row.Qry_Property(fiFormRow::kPropFirstEdit), "1700000000");
  EXPECT_EQ(ValueOf("Start"), "");
}

TEST_F(RowStamp, WithoutAViewOnlyTheTimeIsKept)
{
  resources.windowContext = nullptr;
  row.Exec_StampFirstEdit(resources, kFirstEdit);
  EXPECT_EQ(row.Qry_Property(fiFormRow::kPropFirstEdit), "1700000000");
  EXPECT_EQ(ValueOf("Start"), "");
}
}  // namespace
