/*
 * Checks the path from zeruriz facts to a tree of checkable items and back to a stored hidden
 * list. Facts are grouped by name, BuildTree turns the groups into items with check states,
 * HiddenListOf turns the states into keys, and a new tree built from those keys must look the
 * same. Trees are compared as short strings, so a failed check shows texts, children and check
 * states together. Tests that store the list create a TempProfile before they write it.
 */
#include "casebook/zeruriz/ZerurizSelection.h"

#include "profile/ProfileFile.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zeruriz_selection_test {
namespace {

using namespace zeruriz_selection;

// A tree item as "text" (checked) or "-text" (unchecked), its children after ":" separated by ",".
std::string Describe(const TreeItem& item)
{
  std::string text = (item.checked ? "" : "-") + item.text;
  for (std::size_t i = 0; i < item.children.size(); ++i)
    text += (i == 0 ? ":" : ",") + Describe(item.children[i]);
  return text;
}

std::vector<std::string> Describe(const std::vector<TreeItem>& tree)
{
  std::vector<std::string> items;
  for (const TreeItem& item : tree)
    items.push_back(Describe(item));
  return items;
}

std::vector<std::string> TreeOf(const std::vector<ZerurizFacts>& zerurizs, const std::string& hiddenList = {})
{
  return Describe(BuildTree(GroupZerurizs(zerurizs, "Miscellaneous"), hiddenList));
}

// Each zeruriz is given as its description, its group names separated by bars, and its master
// file.
struct FillCase {
  const char* name;
  std::vector<ZerurizFacts> zerurizs;
  std::vector<std::string> tree;
};

class TreeFilling : public testing::TestWithParam<FillCase> {};

TEST_P(TreeFilling, ListsTheZerurizsUnderTheirGroups)
{
  EXPECT_EQ(TreeOf(GetParam().zerurizs), GetParam().tree);
}

// The expected order ignores case: groups a, b and C come out in that order, where a plain byte
// comparison would put C first. Matching a description with its group does respect case, so "site"
// stays a child of "Site", while "A" in group "A" becomes the group item itself.
INSTANTIATE_TEST_SUITE_P(
    Zerurizs, TreeFilling,
    testing::Values(
        FillCase{"TwoGroupNamesTrimmed",
                 {{"Crash Report", "Traffic | Police ", "cr.brfs"}},
                 {"Police:Crash Report", "Traffic:Crash Report"}},
        FillCase{"DescriptionAloneNamesAChildlessGroup", {{"Site", "", "site.brfs"}}, {"Site"}},
        FillCase{"NoDescriptionNotListed", {{"", "", "x.brfs"}, {"", "Core", "y.brfs"}}, {}},
        FillCase{"SystemZerurizNotListedInAnyCase",
                 {{"System", "Core", "System.BRFS"}, {"System", "Core", "system.brfs"}},
                 {}},
        FillCase{"GroupItemStandsForTheZerurizNamedLikeIt",
                 {{"A", "", "a.brfs"}, {"Second", "A", "b.brfs"}, {"First", "A", "c.brfs"}},
                 {"A:First,Second"}},
        FillCase{"GroupsAndChildrenSortedByText",
                 {{"zeta", "b", "1.brfs"}, {"Alpha", "b", "2.brfs"}, {"one", "C", "3.brfs"}, {"two", "a", "4.brfs"}},
                 {"a:two", "b:Alpha,zeta", "C:one"}},
        FillCase{"DescriptionComparedWithTheGroupByCase", {{"site", "Site", "s.brfs"}}, {"Site:site"}},
        FillCase{"BlankPiecesNameNoGroup", {{"Report", "| |Traffic||", "r.brfs"}}, {"Traffic:Report"}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(ZerurizSelection, HiddenZerurizsStartUncheckedAndTheirGroupFollows)
{
  // A key is the group name followed directly by the master file, so "Traffic" and "cr.brfs" give
  // "Trafficcr.brfs". The same zeruriz has another key under Police.
  const std::vector<ZerurizFacts> zerurizs = {
      {"Crash Report", "Traffic|Police", "cr.brfs"}, {"Ticket", "Traffic", "t.brfs"}, {"Site", "", "site.brfs"}};
  // Hidden under Traffic only: still shown under Police.
  EXPECT_EQ(TreeOf(zerurizs, "|Trafficcr.brfs|"),
            (std::vector<std::string>{"Police:Crash Report", "Site", "Traffic:-Crash Report,Ticket"}));
  // With both children hidden, Traffic is unchecked too. Site has no children, so its own key
  // decides its state.
  EXPECT_EQ(TreeOf(zerurizs, "|Trafficcr.brfs|Traffict.brfs|Sitesite.brfs|"),
            (std::vector<std::string>{"Police:Crash Report", "-Site", "-Traffic:-Crash Report,-Ticket"}));
}

TEST(ZerurizSelection, KeysAreFoundAfterABarOnly)
{
  EXPECT_EQ(HiddenKey("Crash Report|Trafficcr.brfs"), "Trafficcr.brfs|");
  EXPECT_TRUE(IsHidden("|Trafficcr.brfs|", "Crash Report|Trafficcr.brfs"));
  // The wanted key is a substring of this list, and only the bar in front of it tells the two
  // names apart.
  EXPECT_FALSE(IsHidden("|XTrafficcr.brfs|", "Crash Report|Trafficcr.brfs"));
  EXPECT_FALSE(IsHidden("Trafficcr.brfs|", "Crash Report|Trafficcr.brfs"));
}

TEST(ZerurizSelection, TheHiddenListNamesUncheckedGroupsByTheirFirstEntryAndUncheckedChildren)
{
  const GroupMap groups = GroupZerurizs(
      {{"A", "", "a.brfs"}, {"Second", "A", "b.brfs"}, {"Ticket", "Traffic", "t.brfs"}, {"Site", "", "s.brfs"}}, "");
  std::vector<TreeItem> tree = BuildTree(groups, "");
  ASSERT_EQ(Describe(tree), (std::vector<std::string>{"A:Second", "Site", "Traffic:Ticket"}));
  EXPECT_EQ(HiddenListOf(tree, groups), "");
  // Group A unchecked with its child: the group's first entry ("A" itself), then the child.
  tree[0].checked = false;
  tree[0].children[0].checked = false;
  // Traffic itself stays checked here, so its one key in the list comes from the unchecked child.
  tree[2].children[0].checked = false;
  EXPECT_EQ(HiddenListOf(tree, groups), "|Aa.brfs|Ab.brfs|Traffict.brfs|");
  EXPECT_TRUE(AnyGroupChecked(tree));
  tree[1].checked = false;
  tree[2].checked = false;
  EXPECT_FALSE(AnyGroupChecked(tree));
}

TEST(ZerurizSelection, AnUncheckedGroupHidesTheZerurizItStandsForWhereverItWasLoaded)
{
  // The zeruriz named like its group comes after a zeruriz of the group: the group's first entry is
  // the other one.
  const GroupMap groups = GroupZerurizs({{"Second", "A", "b.brfs"}, {"A", "", "a.brfs"}}, "");
  std::vector<TreeItem> tree = BuildTree(groups, "");
  ASSERT_EQ(Describe(tree), std::vector<std::string>{"A:Second"});
  tree[0].checked = false;
  tree[0].children[0].checked = false;
  const std::string hidden = HiddenListOf(tree, groups);
  // The group item gives the first entry, b.brfs, and then the zeruriz it stands for, a.brfs. The
  // unchecked child adds b.brfs again, and the repeated key does no harm when the tree is rebuilt.
  EXPECT_EQ(hidden, "|Ab.brfs|Aa.brfs|Ab.brfs|");
  EXPECT_EQ(Describe(BuildTree(groups, hidden)), std::vector<std::string>{"-A:-Second"});
}

TEST(ZerurizSelection, ARoundTripRestoresTheCheckStates)
{
  const std::vector<ZerurizFacts> zerurizs = {{"Crash Report", "Traffic | Police", "cr.brfs"},
                                              {"Ticket", "Traffic", "t.brfs"},
                                              {"Site", "", "site.brfs"},
                                              {"Plan", "Site", "plan.brfs"}};
  const GroupMap groups = GroupZerurizs(zerurizs, "");
  std::vector<TreeItem> tree = BuildTree(groups, "");
  ASSERT_EQ(Describe(tree),
            (std::vector<std::string>{"Police:Crash Report", "Site:Plan", "Traffic:Crash Report,Ticket"}));
  // Plan is the one child of Site, yet Site must come back checked, because the zeruriz that the
  // group item stands for is not hidden. Crash Report is unchecked under Traffic and stays checked
  // under Police.
  tree[1].children[0].checked = false;
  tree[2].children[0].checked = false;
  const TempProfile profile;
  ASSERT_TRUE(WriteHiddenList(HiddenListOf(tree, groups)));
  EXPECT_EQ(Describe(BuildTree(groups, ReadHiddenList())), Describe(tree));
}

TEST(ZerurizSelection, ALongHiddenListIsReadWhole)
{
  std::string hidden = "|";
  // The current length goes into each name, which keeps the keys distinct: "Group1f.brfs|" is 13
  // characters long, so the next one is "Group14f.brfs|".
  while (hidden.size() < 6000)
    hidden += "Group" + std::to_string(hidden.size()) + "f.brfs|";
  // The key checked through the tree stands at the very end, so a read that stops early would
  // leave its group checked.
  hidden += "Lastlast.brfs|";
  const TempProfile profile;
  ASSERT_TRUE(WriteHiddenList(hidden));
  EXPECT_EQ(ReadHiddenList(), hidden);
  EXPECT_EQ(TreeOf({{"Final", "Last", "last.brfs"}}, ReadHiddenList()), std::vector<std::string>{"-Last:-Final"});
}

TEST(ZerurizSelection, LineBreaksInAZerurizsTextsAddNoSettings)
{
  // If the line breaks reached the profile, the group name would end the value and add a PropBar
  // setting under ToolXml.
  const std::vector<ZerurizFacts> zerurizs = {{"Report", "Traffic\r\n[ToolXml]\r\nPropBar=elsewhere.xml", "r.brfs\n"},
                                              {"Other", "Other", "o.brfs"}};
  const GroupMap groups = GroupZerurizs(zerurizs, "");
  std::vector<TreeItem> tree = BuildTree(groups, "");
  for (TreeItem& group : tree)
    for (TreeItem& child : group.children)
      child.checked = false;
  // Groups are sorted, so index 1 is the Traffic group. Other has no child, as its only zeruriz is
  // named like it, and it stays checked.
  tree[1].checked = false;
  // The section already exists with another setting, so the checks below show that it gained
  // nothing and that just one new section was added.
  const TempProfile profile("[ToolXml]\r\nSymbols=symbols.xml\r\n");
  ASSERT_TRUE(WriteHiddenList(HiddenListOf(tree, groups)));
  EXPECT_FALSE(profile::ReadString(profile.File(), "ToolXml", "PropBar").has_value());
  EXPECT_EQ(profile::ReadSections(profile.File()), (std::vector<std::string>{"ToolXml", "ZerurizCustomSettings"}));
  // The group item's first entry and the unchecked child are the same zeruriz; its key comes twice.
  EXPECT_EQ(ReadHiddenList(),
            "|Traffic[ToolXml]PropBar=elsewhere.xmlr.brfs|Traffic[ToolXml]PropBar=elsewhere.xmlr.brfs|");
}

TEST(ZerurizSelection, FileKeysAreFoundWholeAndTheListGrowsFromABar)
{
  std::string hidden;
  // The first key put into an empty list also gets the leading bar that the search relies on.
  AppendHiddenKey(hidden, "b.xml|");
  AppendHiddenKey(hidden, "c.xml|");
  EXPECT_EQ(hidden, "|b.xml|c.xml|");
  EXPECT_TRUE(HoldsHiddenKey(hidden, "c.xml|"));
  // A name that ends another name is not that name.
  EXPECT_FALSE(HoldsHiddenKey("|ab.xml|", "b.xml|"));
}

TEST(ZerurizSelection, GroupsHoldTheCleanedFactsOfEachZeruriz)
{
  // The entry without a description is dropped from group A, which leaves two, and the line breaks
  // at the ends of the second one's texts are removed.
  const GroupFactsMap groups =
      GroupZerurizFacts({{"First", "A|B", "a.xml"}, {"Second\n", "A", "b.xml\r"}, {"", "A", "none.xml"}}, "Misc");
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups.at("A").size(), 2u);
  EXPECT_EQ(groups.at("A")[1].description, "Second");
  EXPECT_EQ(groups.at("A")[1].masterFile, "b.xml");
  ASSERT_EQ(groups.at("B").size(), 1u);
  EXPECT_EQ(groups.at("B")[0].masterFile, "a.xml");
}

}  // namespace
}  // namespace zeruriz_selection_test
