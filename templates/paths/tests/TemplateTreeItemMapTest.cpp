/*
 * Checks the lookups against one small map whose entries are listed out of item order and which
 * holds one item twice. Those two traits let the tests tell map order from insertion order, and
 * the first entry of an item from a later one.
 */
#include "templates/paths/TemplateTreeItemMap.h"

#include "templates/tests/RecordingTemplateTree.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The multimap sorts these to items 1, 1, 3, 5 and keeps "Police\Roads" ahead of "Police\Later",
// because entries with equal keys stay in the order they were added.
TemplateTreeItemMap SampleMap()
{
  return {
      {3, {"Police\\Site", "/t/site"}},
      {1, {"Police\\Roads", "/t/roads"}},
      {5, {"Fire\\Roads", "/t/fire"}},
      {1, {"Police\\Later", "/t/later"}},
  };
}

TEST(TemplateTreeItemMap, SelectedItemText)
{
  const TemplateTreeItemMap map = SampleMap();
  struct Case {
    const char* name;
    TemplateTreeItem selected;
    bool hasChildren;
    std::string text;
  };
  const Case cases[] = {
      {"a node gives its first text", 3, true, "Police\\Site"},
      {"a leaf gives its second text", 3, false, "/t/site"},
      {"the first entry of an item", 1, true, "Police\\Roads"},
      {"no selection", kNoTemplateTreeItem, false, ""},
      {"an item not in the map", 9, true, ""},
  };
  for (const Case& c : cases) {
    RecordingTemplateTree tree;
    tree.selected = c.selected;
    // Marks the selected item as a parent, which is what decides between the first and second
    // text.
    if (c.hasChildren)
      tree.parents.insert(c.selected);
    EXPECT_EQ(TemplateUtil::GetSelectedItemText(tree, map), c.text) << c.name;
  }
}

TEST(TemplateTreeItemMap, FindByTextAndLastLevel)
{
  const TemplateTreeItemMap map = SampleMap();
  EXPECT_EQ(TemplateUtil::FindItemByText(map, "Police\\Site"), 3u);
  EXPECT_EQ(TemplateUtil::FindItemByText(map, "police\\site"), kNoTemplateTreeItem) << "case counts";
  EXPECT_EQ(TemplateUtil::FindItemByText(map, "Site"), kNoTemplateTreeItem);
  // Items 1 and 5 both end in "Roads"; item 1 wins by its lower number.
  EXPECT_EQ(TemplateUtil::FindItemByLastLevel(map, "Roads"), 1u) << "first in map order";
  EXPECT_EQ(TemplateUtil::FindItemByLastLevel(map, "Site"), 3u);
  // "Police" occurs only as a first level, so no entry matches.
  EXPECT_EQ(TemplateUtil::FindItemByLastLevel(map, "Police"), kNoTemplateTreeItem);
}

TEST(TemplateTreeItemMap, ItemTextsAndNames)
{
  const TemplateTreeTextMap texts{{4, "Police"}, {7, "Fire"}};
  EXPECT_EQ(TemplateUtil::GetItemText(texts, 7), "Fire");
  // Key 5 falls between 4 and 7, so the lower bound is item 7 and only the key comparison yields
  // the empty text.
  EXPECT_EQ(TemplateUtil::GetItemText(texts, 5), "");
  const TemplateNameMap names{{-1, "None"}, {2, "Two"}};
  EXPECT_EQ(TemplateUtil::GetItemName(names, -1), "None");
  EXPECT_EQ(TemplateUtil::GetItemName(names, 3), "");
}

}  // namespace
