// The row tree passes over real rows and items on a "Form Entry" layer: keys from the layout, names,
// indexes and counts, XML paths and briefing numbers.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRows.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/ValuedItem.h"
#include "geometry/figures/closed/cfRect.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Puts rows and items on one layer, runs a pass over them and checks the keys, names, paths and
// numbers it leaves in their properties. Row and Item hand ownership of each shape to the layer
// and return a reference for the later checks. RecalcTree, XmlPaths and Briefing then gather the
// layer's shapes into the shared rows and items lists and start the pass from a temporary root row
// that is not on the layer. Rows with the same master key but different live keys stand for
// instances of one repeating row, so the order of snapshot and key change in Row matters.
class RowPasses : public testing::Test {
protected:
  RowPasses() { layer = drawing.Exec_AddLayer("Form Entry"); }

  // A row keyed `key` whose master key, name and XML path are its own saved copies.
  fiFormRow& Row(const std::string& key, const std::string& name, int type = fiFormRow::kPlainRow,
                 const std::string& master = {}, const std::string& xmlPath = {},
                 const SRect& rect = SRect(0, 100, 500, 0))
  {
    auto made = std::make_unique<fiFormRow>(cfRect(rect));
    made->SetProperty(formItem::kPropRowKey, master.empty() ? key : master);
    made->SetProperty(formItem::kPropName, name);
    made->SetProperty(formItem::kPropXmlPath, xmlPath);
    made->SetPropertyInt(formItem::kPropRowType, type);
    made->Exec_SnapshotProperty();
    // The live key changes only after the snapshot, so the master copy keeps the group's key. A
    // call with key "0.1" and master "0.0" gives a row that lives at 0.1 but still belongs to the
    // group 0.0.
    made->SetProperty(formItem::kPropRowKey, key);
    // The reference is taken before the move. Moving the unique_ptr passes on ownership but leaves
    // the row at its address, so the reference holds as long as the layer keeps the row.
    fiFormRow& placed = *made;
    layer->Exec_AddShape(std::move(made), false);
    return placed;
  }
  ValuedItem& Item(const std::string& name, const std::string& key, const std::string& value = {},
                   const std::string& xmlPath = {})
  {
    auto made = std::make_unique<ValuedItem>(name, value);
    made->SetProperty(formItem::kPropRowKey, key);
    made->SetProperty(formItem::kPropXmlPath, xmlPath);
    // The snapshot comes last here, so an item's master key and live key agree, unlike those of a
    // later row instance.
    made->Exec_SnapshotProperty();
    ValuedItem& placed = *made;
    layer->Exec_AddShape(std::move(made), false);
    return placed;
  }
  void Collect()
  {
    // Both lists hold bare pointers to shapes the layer owns, so they are emptied and filled again
    // before each pass instead of being carried over.
    rows.clear();
    items.clear();
    layer->Qry_FormRowsAndItems(rows, items);
  }
  void RecalcTree()
  {
    Collect();
    fiFormRow root;
    root.Exec_RecalcRowTree(rows, items, -1);
  }
  void XmlPaths(const std::string& rootPath = "Case")
  {
    Collect();
    fiFormRow root;
    // The root's path becomes the front of the paths below it: with "Case", the item Make in the
    // first Vehicle ends up as Case/Vehicle[0]/Make.
    root.SetProperty(formItem::kPropXmlPath, rootPath);
    root.Exec_AssignXmlPaths(rows, items, -1);
  }
  void Briefing()
  {
    Collect();
    fiFormRow root;
    root.Exec_NumberBriefingItems(rows, items, -1, -1);
  }
  // Joins name and key in layer order, so one comparison checks naming, numbering and the new
  // order of the layer together.
  std::vector<std::string> LayerKeys() const
  {
    std::vector<kShape*> all;
    layer->Qry_FormRows(all);
    std::vector<std::string> keys;
    for (const kShape* row : all)
      keys.push_back(row->Qry_Property(formItem::kPropName) + "=" + row->Qry_Property(formItem::kPropRowKey));
    return keys;
  }

  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = nullptr;
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
};

TEST_F(RowPasses, DesignKeysFollowReadingOrderAndNesting)
{
  // Layer order is deliberately not reading order. y grows upwards.
  Row("", "Bottom", 0, {}, {}, SRect(0, 100, 1000, 0));
  Row("", "Top", 0, {}, {}, SRect(0, 300, 1000, 200));
  Row("", "Middle", 0, {}, {}, SRect(0, 200, 1000, 100));
  // Right and Left have the same top, 190, so the left edge decides: Left at 100 becomes 1.0 and
  // Right at 500 becomes 1.1, although Right was added first.
  Row("", "Right", 0, {}, {}, SRect(500, 190, 900, 110));
  Row("", "Left", 0, {}, {}, SRect(100, 190, 400, 110));
  // Nested twice in "Left": its centre lies in "Left" and in "Inner"; the smaller holds it.
  Row("", "Inner", 0, {}, {}, SRect(120, 180, 380, 120));
  // Its centre (200, 150) lies in Middle, Left and Inner. Inner is the smallest of them, which
  // gives the key 1.0.0.0.
  Row("", "", 0, {}, {}, SRect(150, 160, 250, 140));
  Collect();
  fiFormRow root{cfRect(SRect(0, 1000, 1000, 0))};
  root.Exec_AssignDesignKeys(*layer, rows);

  // Keys in reading order; the layer now follows key order; the unnamed row is named.
  EXPECT_EQ(LayerKeys(), (std::vector<std::string>{"Top=0", "Middle=1", "Left=1.0", "Inner=1.0.0", "unnamed=1.0.0.0",
                                                   "Right=1.1", "Bottom=2"}));
}

TEST_F(RowPasses, ClippingKeepsTheRowInsideTheContentWidth)
{
  // The row sticks out on both sides of the width 0 to 600, so both its left edge (-50) and its
  // right edge (800) must move. Its top and bottom stay at 100 and 0.
  fiFormRow& wide = Row("0", "Wide", 0, {}, {}, SRect(-50, 100, 800, 0));
  fiFormRow& inside = Row("1", "Inside", 0, {}, {}, SRect(10, 100, 300, 0));
  wide.Exec_ClipToWidth(SRect(0, 500, 600, -500));
  inside.Exec_ClipToWidth(SRect(0, 500, 600, -500));
  EXPECT_EQ(FormRowFrame(wide), SRect(0, 100, 600, 0));
  EXPECT_EQ(FormRowFrame(inside), SRect(10, 100, 300, 0));
}

TEST_F(RowPasses, InstancesGetNamesIndexesCountsAndGuids)
{
  Row("0", "Parent");
  fiFormRow& a0 = Row("0.0", "A", fiFormRow::kRepeatingRow, "0.0");
  fiFormRow& a1 = Row("0.1", "A", fiFormRow::kRepeatingRow, "0.0");
  // The master key 0.1 starts a second group under the same parent. The index therefore goes back
  // to 0 for B, and each group counts its own 2 instances, not 4.
  fiFormRow& b0 = Row("0.2", "B", fiFormRow::kRepeatingRow, "0.1");
  fiFormRow& b1 = Row("0.3", "B", fiFormRow::kRepeatingRow, "0.1");
  // The item's key is that of a1, the second A, so its name must carry the index 1.
  ValuedItem& field = Item("Field", "0.1");
  RecalcTree();

  const std::vector<fiFormRow*> all{&a0, &a1, &b0, &b1};
  const std::vector<std::string> names{"Parent:A[0]", "Parent:A[1]", "Parent:B[0]", "Parent:B[1]"};
  const std::vector<int> indexes{0, 1, 0, 1};
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(all[i]->Qry_Property(formItem::kPropName), names[i]);
    EXPECT_EQ(all[i]->Qry_PropertyInt(formItem::kPropRowIndex), indexes[i]);
    EXPECT_EQ(all[i]->Qry_PropertyInt(formItem::kPropRowCount), 2);
    // The guid is checked just for being filled in, as its text cannot be known beforehand.
    EXPECT_FALSE(all[i]->Qry_Property(fiFormRow::kPropGuid).empty());
  }
  // The leaf row qualifies its own items.
  EXPECT_EQ(field.Qry_Property(formItem::kPropName), "Parent:A[1]:Field");
}

TEST_F(RowPasses, APlainRowBetweenInstancesRestartsTheRunningIndexButNotTheGroup)
{
  // This row and the one keyed "2" share the master key "0", which makes them one group despite
  // the plain row between them.
  fiFormRow& first = Row("0", "A", fiFormRow::kRepeatingRow, "0");
  Row("1", "Note");
  fiFormRow& second = Row("2", "A", fiFormRow::kRepeatingRow, "0");
  RecalcTree();
  // The running index named both [0]; the group pass still numbers them 0 and 1.
  EXPECT_EQ(first.Qry_Property(formItem::kPropName), "A[0]");
  EXPECT_EQ(second.Qry_Property(formItem::kPropName), "A[0]");
  EXPECT_EQ(first.Qry_PropertyInt(formItem::kPropRowIndex), 0);
  EXPECT_EQ(second.Qry_PropertyInt(formItem::kPropRowIndex), 1);
  EXPECT_EQ(second.Qry_PropertyInt(formItem::kPropRowCount), 2);
}

TEST_F(RowPasses, AnEmptyLaterInstanceLosesItsXmlPathsButTheFirstKeepsItsOwn)
{
  fiFormRow& first = Row("0", "Vehicle", fiFormRow::kRepeatingRow, "0", "Vehicle");
  // The first instance is as empty as the second, yet its paths stay: emptiness drops later
  // instances only.
  ValuedItem& firstMake = Item("Make", "0", "", "Make");
  fiFormRow& second = Row("1", "Vehicle", fiFormRow::kRepeatingRow, "0", "Vehicle");
  ValuedItem& secondMake = Item("Make", "1", "", "Make");
  fiFormRow& third = Row("2", "Vehicle", fiFormRow::kRepeatingRow, "0", "Vehicle");
  ValuedItem& thirdMake = Item("Make", "2", "Ford", "Make");
  ValuedItem& hidden = Item("Secret", "2", "x", "Secret");
  // The item has a value and sits in an instance that is written out, so the flag alone accounts
  // for its empty path.
  hidden.SetFlag(1, formItem::kSuppressXmlOut, true);
  // With this flag the row itself gets a path, ending in RowGuid. The third row lacks the flag and
  // ends with an empty path, even though its instance is kept.
  first.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml, true);
  XmlPaths();

  EXPECT_EQ(firstMake.Qry_Property(formItem::kPropXmlPath), "Case/Vehicle[0]/Make");
  EXPECT_EQ(first.Qry_Property(formItem::kPropXmlPath), "Case/Vehicle[0]/RowGuid");
  EXPECT_EQ(secondMake.Qry_Property(formItem::kPropXmlPath), "");
  EXPECT_EQ(second.Qry_Property(formItem::kPropXmlPath), "");
  // The running index went on past the empty instance.
  EXPECT_EQ(thirdMake.Qry_Property(formItem::kPropXmlPath), "Case/Vehicle[1]/Make");
  EXPECT_EQ(third.Qry_Property(formItem::kPropXmlPath), "");
  EXPECT_EQ(hidden.Qry_Property(formItem::kPropXmlPath), "");
}

TEST_F(RowPasses, EverythingInsideAnExcludedInstanceLosesItsPath)
{
  Row("0", "Vehicle", fiFormRow::kRepeatingRow, "0", "Vehicle");
  Item("Make", "0", "Ford", "Make");
  Row("1", "Vehicle", fiFormRow::kRepeatingRow, "0", "Vehicle");
  fiFormRow& owner = Row("1.0", "Owner", fiFormRow::kPlainRow, "0.0", "Owner");
  // The flag would give the row a RowGuid path, so the empty path checked below must come from the
  // excluded instance around it.
  owner.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml, true);
  // This is the one item inside the second Vehicle, and it is empty. The instance therefore counts
  // as empty, and its nested plain row loses its path as well.
  ValuedItem& name = Item("Name", "1.0", "", "Name");
  XmlPaths();
  EXPECT_EQ(owner.Qry_Property(formItem::kPropXmlPath), "");
  EXPECT_EQ(name.Qry_Property(formItem::kPropXmlPath), "");
}

TEST_F(RowPasses, BriefingNumbersFollowTheInstances)
{
  Row("0", "Person", fiFormRow::kRepeatingRow, "0");
  ValuedItem& first = Item("Name", "0", "Ann");
  Row("1", "Person", fiFormRow::kRepeatingRow, "0");
  ValuedItem& second = Item("Name", "1", "Bob");
  // A plain row inside the third instance takes its parent's index.
  Row("2", "Person", fiFormRow::kRepeatingRow, "0");
  Row("2.0", "Detail", fiFormRow::kPlainRow, "0.0");
  // The value sits one level down, in 2.0, and still keeps the third Person from counting as
  // empty.
  ValuedItem& nested = Item("Note", "2.0", "x");
  // An empty fourth instance is excluded.
  Row("3", "Person", fiFormRow::kRepeatingRow, "0");
  ValuedItem& excluded = Item("Name", "3");
  ValuedItem& silent = Item("Silent", "1", "y");
  // The loop gives each item the same starting state, apart from the master output of "0" for the
  // silent one. The index 9 in the old name matches none of the instances, so a name the pass
  // leaves alone is easy to tell from a renumbered one.
  for (ValuedItem* item : {&first, &second, &nested, &excluded, &silent}) {
    item->SetProperty(formItem::kPropBriefingOutput, item == &silent ? "0" : "2");
    item->SetProperty(formItem::kPropLegacyName, "Slide[9]");
    item->Exec_SnapshotProperty();
    // The live value differs from the master copy it is restored from.
    item->SetProperty(formItem::kPropBriefingOutput, "7");
  }
  Briefing();

  struct Case {
    const char* name;
    ValuedItem* item;
    const char* output;
    const char* row;
    const char* legacy;
  };
  // The last two cases differ on purpose. An excluded item loses output and row and keeps its old
  // name Slide[9], while an item with master output 0 loses just the output and is still numbered
  // by its row.
  const Case cases[] = {
      {"first instance", &first, "2", "0", "Slide[0]"},
      {"second instance", &second, "2", "1", "Slide[1]"},
      {"plain row inside the third", &nested, "2", "2", "Slide[2]"},
      {"empty later instance", &excluded, "", "", "Slide[9]"},
      {"master output 0", &silent, "", "1", "Slide[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.item->Qry_Property(formItem::kPropBriefingOutput), c.output);
    EXPECT_EQ(c.item->Qry_Property(formItem::kPropBriefingRow), c.row);
    EXPECT_EQ(c.item->Qry_Property(formItem::kPropLegacyName), c.legacy);
  }
}
}  // namespace
