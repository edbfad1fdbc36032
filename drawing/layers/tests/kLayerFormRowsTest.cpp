/*
 * Checks how a layer finds form items by name, property or row key and where it puts new ones.
 * Items carry their data in numbered properties, which the Add() and Row() helpers fill in: 17 is
 * the name and 508 the row key. Key comparison, item values and wildcard matching come from two
 * global service tables that the fixture installs and later restores. Several tests read Names()
 * to compare the list order, since the place of an item matters as much as its key.
 */
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/FormRowFakes.h"
#include "shapes/seams/RowKeyServices.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
class kLayerFormRowsTest : public ::testing::Test {
protected:
  kLayerFormRowsTest()
  {
    RowKeyServices keys;
    keys.order = FakeRowKeyOrder;
    m_savedKeys = SetRowKeyServices(keys);
    FormRowServices services;
    services.formItemValueText = [](kShape& item) { return std::optional(item.Qry_Property(kFakeValueProperty)); };
    services.matchesWildcard = [](const kShape& item, const std::string& pattern) {
      const std::string name = item.Qry_Property(17);
      // The stem is the pattern up to "[*]". For "Item[*]" it is "Item", which matches "Item[1]"
      // but neither "Items[1]" nor a bare "Item[".
      const std::string stem = pattern.substr(0, pattern.find("[*]"));
      return name.size() > stem.size() + 1 && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '[';
    };
    m_savedForms = SetFormRowServices(services);
  }
  ~kLayerFormRowsTest() override
  {
    SetFormRowServices(m_savedForms);
    SetRowKeyServices(m_savedKeys);
  }

  template <class Kind = fiText>
  Kind& Add(const std::string& name, const std::string& key = "", const SRect& rect = SRect(0, 10, 10, 0))
  {
    auto shape = std::make_unique<Kind>(rect);
    shape->SetProperty(17, name);
    shape->SetProperty(508, key);
    Kind& added = *shape;
    layer.Exec_AddShape(std::move(shape), false);
    return added;
  }
  fiFormRow& Row(const std::string& key, int type, int affinity = 0)
  {
    fiFormRow& row = Add<fiFormRow>("", key);
    // 1901 holds the row's type, where 10 is a repeating row in these tests, and 1908 the
    // direction in which a row looks for one.
    row.SetPropertyInt(1901, type);
    row.SetPropertyInt(1908, affinity);
    return row;
  }
  std::vector<std::string> Names()
  {
    std::vector<std::string> names;
    for (const auto& member : layer.Qry_Shapes().Qry_Members())
      names.push_back(member->Qry_Property(17));
    return names;
  }

  kLayer layer{"Form Entry"};

private:
  RowKeyServices m_savedKeys;
  FormRowServices m_savedForms;
};

TEST_F(kLayerFormRowsTest, AnItemByPropertyIsOneOfTheClassAndWithoutAClassNone)
{
  fiText& item = Add("Case");
  // The value matches regardless of case; the class must fit as well, and a null class finds
  // nothing.
  EXPECT_EQ(layer.Qry_ItemByProperty(RUNTIME_CLASS(fiText), 17, "CASE"), &item);
  EXPECT_EQ(layer.Qry_ItemByProperty(RUNTIME_CLASS(fiFormRow), 17, "Case"), nullptr);
  EXPECT_EQ(layer.Qry_ItemByProperty(nullptr, 17, "Case"), nullptr);
}

TEST_F(kLayerFormRowsTest, NewItemsGoBeforeTheFirstKeyThatSortsAfter)
{
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect()), false);
  Add("a", "1");
  Add("b", "1");
  Add("c", "3");
  Add("d", "1.2.5");
  std::vector<std::unique_ptr<kShape>> items;
  for (const char* name : {"x", "y"}) {
    items.push_back(std::make_unique<fiText>(SRect()));
    items.back()->SetProperty(17, name);
    // An identifier brought along must not survive: the last check expects the layer to have given
    // out another.
    items.back()->SetId(2);
  }
  layer.Exec_ApplyFormRowKey(std::move(items), "2");
  // "3" is the first key after "2", so x and y go in front of c and keep their own order. The
  // later "1.2.5" has no influence, and the member without a key stays in front.
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "a", "b", "x", "y", "c", "d"}));
  EXPECT_NE(layer.Qry_ShapeByName("x")->Qry_Id(), 2u);
}

TEST_F(kLayerFormRowsTest, KeysEqualUpToTheShorterLengthDoNotSortAfter)
{
  Add("long", "1.2.5");
  Add("next", "1.3");
  std::vector<std::unique_ptr<kShape>> items;
  items.push_back(std::make_unique<fiText>(SRect()));
  items.back()->SetProperty(17, "new");
  // "1.2" and "1.2.5" agree over their common length, so "long" does not count as after the new
  // key. "1.3" does, and the item lands between them.
  layer.Exec_ApplyFormRowKey(std::move(items), "1.2");
  EXPECT_EQ(Names(), (std::vector<std::string>{"long", "new", "next"}));
}

TEST_F(kLayerFormRowsTest, AssigningRowKeysByPosition)
{
  fiFormRow& row = Add<fiFormRow>("row", "1.1", SRect(0, 100, 100, 0));
  // Spans 90 to 110 both ways, so its centre is the row's corner (100, 100), and that still counts
  // as on the row.
  fiText& onEdge = Add("edge", "", SRect(90, 110, 110, 90));
  // Lies clear of the row and already has a key, which must be kept.
  fiText& outside = Add("out", "7", SRect(200, 110, 220, 90));
  fiText& inside = Add("in", "", SRect(40, 60, 60, 40));
  onEdge.SetProperty(509, "1");
  outside.SetProperty(509, "1");
  layer.Exec_AssignRowKeys({&row});
  EXPECT_EQ(onEdge.Qry_Property(508), "1.1");
  EXPECT_EQ(inside.Qry_Property(508), "1.1");
  EXPECT_EQ(outside.Qry_Property(508), "7");
  EXPECT_EQ(onEdge.Qry_Property(509), "");
  // Cleared for the item off the row as well, so this reset does not depend on an item being
  // placed.
  EXPECT_EQ(outside.Qry_Property(509), "");
  // 34972 receives the key that holds after the assignment, be it new or kept.
  EXPECT_EQ(inside.Qry_Property(34972), "1.1");
  EXPECT_EQ(outside.Qry_Property(34972), "7");
  // Each placed item moved in front of the previous one: the row, the edge item, the inner one.
  EXPECT_EQ(Names(), (std::vector<std::string>{"row", "edge", "in", "out"}));
}

struct AffinityCase {
  const char* name;
  int affinity;
  const char* expected;
};

class kLayerAffinityTest : public kLayerFormRowsTest, public ::testing::WithParamInterface<AffinityCase> {};

TEST_P(kLayerAffinityTest, FindsTheRepeatingRowInItsDirection)
{
  Row("1.1", 10);
  // Placed between 1.1 and 1.2 on the list. The backward search from 1.2 must pass over it and
  // reach 1.1, because its key belongs to another group.
  Row("2.1", 10);
  Row("1.2", 20, GetParam().affinity);
  Row("1.3", 10);
  kShape* found = layer.Qry_AffinityRow("1.2");
  EXPECT_EQ(found ? found->Qry_Property(508) : "none", GetParam().expected);
}

// 10 and 30 search forward from 1.2 and find 1.3, 40 searches backward and finds 1.1, and 20 names
// no direction.
INSTANTIATE_TEST_SUITE_P(Cases, kLayerAffinityTest,
                         ::testing::Values(AffinityCase{"Next10", 10, "1.3"}, AffinityCase{"Next30", 30, "1.3"},
                                           AffinityCase{"Previous40", 40, "1.1"}, AffinityCase{"Other", 20, "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(kLayerFormRowsTest, ARepeatingRowIsItsOwnAffinityRow)
{
  // The row is itself of type 10, so it is returned without its direction of 40 being followed.
  fiFormRow& row = Row("1.1", 10, 40);
  EXPECT_EQ(layer.Qry_AffinityRow("1.1"), &row);
  EXPECT_EQ(layer.Qry_AffinityRow("9"), nullptr);
}

struct CanAddCase {
  const char* name;
  const char* maximum;
  bool allowed;
};

class kLayerCanAddTest : public kLayerFormRowsTest, public ::testing::WithParamInterface<CanAddCase> {};

TEST_P(kLayerCanAddTest, TheMaximumCountsTheRowsFoundBySnapshot)
{
  for (const char* key : {"1.1", "1.2"}) {
    fiFormRow& row = Row(key, 10);
    row.SetProperty(34972, "1.1");
  }
  // Shares the snapshot key but sits under 2, so it is not counted. If it were, the count would be
  // 3 and the "Above" case would be refused.
  Row("2.1", 10).SetProperty(34972, "1.1");
  fiText& item = Add("item", "1.1");
  item.SetProperty(34972, "1.1");
  // The limit is read from the item that asks, not from the row.
  item.SetProperty(1110, GetParam().maximum);
  EXPECT_EQ(layer.Qry_CanAddRow(item), GetParam().allowed);
}

// Two rows count, so a maximum of 2 is reached and 3 leaves room for one. Empty and "0" mean no
// limit, but "-1" does not: it counts as already exceeded.
INSTANTIATE_TEST_SUITE_P(Cases, kLayerCanAddTest,
                         ::testing::Values(CanAddCase{"Reached", "2", false}, CanAddCase{"Above", "3", true},
                                           CanAddCase{"Empty", "", true}, CanAddCase{"Zero", "0", true},
                                           CanAddCase{"Negative", "-1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(kLayerFormRowsTest, NamesFallBackToTheirSnapshotOnlyWhenAsked)
{
  Add<FakeMember>("Weight");
  fiText& renamed = Add("Weight[1]");
  // 34481 keeps an earlier name, which is consulted only if the second argument is true.
  renamed.SetProperty(34481, "Weight[0]");
  EXPECT_EQ(layer.Qry_FormItemByName("weight[1]", false), &renamed);
  EXPECT_EQ(layer.Qry_FormItemByName("Weight[0]", false), nullptr);
  EXPECT_EQ(layer.Qry_FormItemByName("Weight[0]", true), &renamed);
  // The plain member has this name but is no form item, so only Qry_ShapeByName finds it.
  EXPECT_EQ(layer.Qry_FormItemByName("Weight", true), nullptr);
  EXPECT_NE(layer.Qry_ShapeByName("WEIGHT"), nullptr);
}

TEST_F(kLayerFormRowsTest, TheLaterOfEqualNamesWins)
{
  Add("Total").SetProperty(kFakeValueProperty, "1");
  fiText& later = Add("Total");
  later.SetProperty(kFakeValueProperty, "2");
  Add<FakeMember>("Line");
  std::map<std::string, DWORD> ids;
  layer.Qry_NameIds(ids);
  // "Line" is counted here although it is a plain member, while the values by name below hold form
  // items alone.
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids["Total"], later.Qry_Id());
  std::map<std::string, std::string> values;
  layer.Qry_FormValuesByName(values);
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"Total", "2"}}));
}

TEST_F(kLayerFormRowsTest, WildcardReferencesExpandOverTheMatchingItems)
{
  Add("Item[1]");
  Add("Other[1]");
  Add("Item[2]");
  // The text around the name, "Page!" and ".Value", is repeated for each match, and the matches
  // are joined by commas in list order.
  EXPECT_EQ(layer.Qry_ExpandWildcardRef("Page!Item[*].Value"), "Page!Item[1].Value,Page!Item[2].Value");
  EXPECT_EQ(layer.Qry_ExpandWildcardRef("Item[*]"), "Item[1],Item[2]");
  // A reference without a wildcard gives an empty string, not the reference itself.
  EXPECT_EQ(layer.Qry_ExpandWildcardRef("Page!Item[1].Value"), "");
}

TEST_F(kLayerFormRowsTest, CopiesAreMovedByTheOffset)
{
  kLayer other("Other");
  other.Exec_AddShape(std::make_unique<fiText>(SRect(0, 10, 10, 0)), false);
  // Passed by pointer so that null can mean no move. It shifts y only: top 10 and bottom 0 become
  // -90 and -100.
  const std::int32_t offset = -100;
  layer.Exec_CopyShapesFrom(other.Qry_Shapes(), &offset);
  layer.Exec_CopyShapesFrom(other.Qry_Shapes(), nullptr);
  ASSERT_EQ(layer.Qry_Shapes().Qry_Count(), 2u);
  std::vector<SRect> bounds;
  for (const auto& member : layer.Qry_Shapes().Qry_Members())
    bounds.push_back(member->Qry_Bounds());
  // Searched for rather than indexed, so the test does not depend on the order in which the copies
  // are stored.
  EXPECT_NE(std::find(bounds.begin(), bounds.end(), SRect(0, -90, 10, -100)), bounds.end());
  EXPECT_NE(std::find(bounds.begin(), bounds.end(), SRect(0, 10, 10, 0)), bounds.end());
}
}  // namespace
