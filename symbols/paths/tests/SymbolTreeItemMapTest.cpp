/*
 * Checks the lookups between tree items and the paths recorded for them, in both directions, and
 * the choice of path for the selected item. The tests share one small map, built afresh by
 * MakeMap, in which an item may hold several entries. The last test adds a fake tree, whose caret
 * and parent set decide which of an item's two paths is given.
 */
#include "symbols/paths/SymbolTreeItemMap.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// A tree whose caret and parent items the test names.
class FakeSymbolTree : public ISymbolTree {
public:
  SymbolTreeItem caret = kNoSymbolTreeItem;
  std::set<SymbolTreeItem> parents;

  SymbolTreeItem GetCaretItem() const override { return caret; }
  bool ItemHasChildren(SymbolTreeItem item) const override { return parents.contains(item); }
};

// Items 3 and 7 share the node path Vehicles\Cars, item 7 made later but added to the map first;
// item 9 holds two entries.
SymbolTreeItemMap MakeMap()
{
  SymbolTreeItemMap map;
  map.insert({7, {"Vehicles\\Cars", "App\\Col\\Dia\\Lay\\Vehicles\\Cars"}});
  map.insert({3, {"Vehicles\\Cars", "App\\Col\\Dia\\Lay\\Vehicles"}});
  map.insert({9, {"Vehicles\\Cars\\Sedan", "App\\Col\\Dia\\Lay\\Vehicles\\Cars\\Sedan"}});
  map.insert({9, {"Vehicles\\Cars\\Coupe", "App\\Col\\Dia\\Lay\\Vehicles\\Cars\\Coupe"}});
  map.insert({1, {"Vehicles", "App\\Col\\Dia\\Lay"}});
  return map;
}

TEST(SymbolTreeItemMap, FindByNodePathGivesTheItemMadeFirst)
{
  const SymbolTreeItemMap map = MakeMap();
  // Item 3 wins over item 7 because its number is lower; the order of insertion plays no part.
  EXPECT_EQ(SymbolUtil::FindItemByNodePath("Vehicles\\Cars", map), 3u);
  EXPECT_EQ(SymbolUtil::FindItemByNodePath("Vehicles\\Trucks", map), kNoSymbolTreeItem);
  // The whole node path has to match, so a leaf name alone finds nothing here.
  EXPECT_EQ(SymbolUtil::FindItemByNodePath("Cars", map), kNoSymbolTreeItem);
}

TEST(SymbolTreeItemMap, FindByLeafNameComparesTheNodePathsLastName)
{
  const SymbolTreeItemMap map = MakeMap();
  EXPECT_EQ(SymbolUtil::FindItemByLeafName("Cars", map), 3u);
  // Coupe is only in the second entry of item 9, so the search must look past an item's first
  // entry.
  EXPECT_EQ(SymbolUtil::FindItemByLeafName("Coupe", map), 9u);
  EXPECT_EQ(SymbolUtil::FindItemByLeafName("Vehicles", map), 1u);
  EXPECT_EQ(SymbolUtil::FindItemByLeafName("cars", map), kNoSymbolTreeItem);
}

TEST(SymbolTreeItemMap, ItemPathsComeFromTheItemsFirstEntry)
{
  const SymbolTreeItemMap map = MakeMap();
  // Entries of one item keep their order of insertion, which puts Sedan before Coupe.
  EXPECT_EQ(SymbolUtil::GetItemNodePath(9, map), "Vehicles\\Cars\\Sedan");
  EXPECT_EQ(SymbolUtil::GetItemSymbolPath(9, map), "App\\Col\\Dia\\Lay\\Vehicles\\Cars\\Sedan");
  // Item 4 falls between existing items and item 10 after the last, so neither a neighbour's entry
  // nor the end of the map may be taken for a hit.
  EXPECT_EQ(SymbolUtil::GetItemNodePath(4, map), "");
  EXPECT_EQ(SymbolUtil::GetItemSymbolPath(10, map), "");
}

TEST(SymbolTreeItemMap, SelectedItemPathIsTheNodePathOfAParentAndTheSymbolPathOfALeaf)
{
  const SymbolTreeItemMap map = MakeMap();
  FakeSymbolTree tree;
  tree.parents = {1, 3};

  tree.caret = 3;
  // Item 3 was given a symbol path that differs from its node path by more than the prefix, so the
  // result shows which was used.
  EXPECT_EQ(SymbolUtil::GetSelectedItemPath(tree, map), "Vehicles\\Cars");
  tree.caret = 9;
  EXPECT_EQ(SymbolUtil::GetSelectedItemPath(tree, map), "App\\Col\\Dia\\Lay\\Vehicles\\Cars\\Sedan");
  tree.caret = 5;
  EXPECT_EQ(SymbolUtil::GetSelectedItemPath(tree, map), "");
  tree.caret = kNoSymbolTreeItem;
  EXPECT_EQ(SymbolUtil::GetSelectedItemPath(tree, map), "");
}

}  // namespace
