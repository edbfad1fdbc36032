// What the ribbon shows for a view kind, restriction byte and state flags, decided on the records.

#include "ui/ribbon/RibbonContext.h"

#include "ui/ribbon/RibbonTables.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace ribbon_context_test {
namespace {

// Takes newly made tab records, lets ApplyRibbonContext decide on them for a view kind, a
// restriction and flags, and reads back the shown, visible and enabled marks left in the vector.
// The context cases compare the shown tabs and the content of chosen tabs with expected lists, and
// two rule tests look at one group in many contexts and at what a second context leaves on a
// hidden tab. Marks survive from one context to the next, so a test that wants a clean start must
// take its own fresh tabs. The last two suites need no records: they pass masks straight to
// IsRibbonItemVisible and IsRibbonItemEnabled.
std::vector<RibbonTab> FreshTabs()
{
  return RibbonTabOrder(MakeRibbonTabRecords());
}

std::vector<UINT> ShownTabs(const std::vector<RibbonTab>& tabs)
{
  std::vector<UINT> shown;
  for (const RibbonTab& tab : tabs)
    if (tab.shown)
      shown.push_back(tab.tabId);
  return shown;
}

// The shown groups of a tab by caption, each with its visible items: "40591(33419 33420)".
std::string Content(const std::vector<RibbonTab>& tabs, UINT tabId)
{
  std::string text;
  for (const RibbonTab& tab : tabs) {
    // The tab's own shown mark is not looked at here, so a hidden tab would give whatever its
    // groups still hold; ShownTabs has to settle first that the tab shows.
    if (tab.tabId != tabId)
      continue;
    for (const RibbonGroup& group : tab.groups) {
      if (!group.shown)
        continue;
      std::string items;
      for (const RibbonItem& item : group.items)
        if (item.visible)
          items += (items.empty() ? "" : " ") + std::to_string(item.commandId);
      // A shown group without visible items still leaves its caption, as in "40568()", whereas a
      // tab with no shown group gives an empty text.
      text += (text.empty() ? "" : " ") + std::to_string(group.captionId) + "(" + items + ")";
    }
  }
  return text;
}

struct ContextCase {
  const char* name;
  DWORD kind;
  // The restriction is the high byte with one bit cleared: 0xFE000000 lacks 0x01000000, 0xFD000000
  // lacks 0x02000000 and 0xFB000000 lacks 0x04000000, while 0xFF000000 lacks none.
  DWORD restriction;
  DWORD flags;
  std::vector<UINT> shownTabs;
  // The content of the tabs the case looks into.
  std::map<UINT, std::string> content;
};

class RibbonContextTest : public ::testing::TestWithParam<ContextCase> {};

// The lists are compared element by element, so the order of the tabs counts as well as their
// presence. A case with an empty content map checks the tabs alone.
TEST_P(RibbonContextTest, ShowsTheTabsGroupsAndItemsOfTheContext)
{
  const ContextCase& c = GetParam();
  std::vector<RibbonTab> tabs = FreshTabs();
  ApplyRibbonContext(tabs, c.kind, c.restriction, c.flags);
  EXPECT_EQ(ShownTabs(tabs), c.shownTabs);
  for (const auto& [tabId, content] : c.content)
    EXPECT_EQ(Content(tabs, tabId), content) << "tab " << tabId;
}

// Neighbouring cases differ in few bits, which shows what a bit decides: the two form entry cases
// share kind 0x02 and restriction 0xFF000000, and going from flags 0x801200 to 0x800300 adds item
// 40087 to group 40633. The names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Contexts, RibbonContextTest,
    ::testing::Values(
        ContextCase{"FirstUpdateAfterCreation", 0x01, 0xFD000000, 0, {}, {}},
        ContextCase{"NoViewActive",
                    0x01,
                    0xFF000000,
                    0x801000,
                    {40805, 40804},
                    {{40805, "40654(33008 33000) 40570(57635 57634 57637) 40591(33419 33420)"}, {40804, ""}}},
        ContextCase{"WebDiagramEditorLeavesManageEmpty",
                    0x10,
                    0xFF000000,
                    0x801200,
                    {40805, 40567, 40800, 40647},
                    {{40647, ""}}},
        ContextCase{"ViewOnlyDocumentInTheDiagramEditor",
                    0x04,
                    0xFE000000,
                    0x801000,
                    {40805, 40647},
                    {{40805, "40591(33419 33420 33121 33422)"}, {40647, "40568()"}}},
        ContextCase{"AttachmentThatIsNoDrawing",
                    0x40,
                    0xFB000000,
                    0x04841000,
                    {40805},
                    {{40805, "40570(57635 57634 57637) 40667(40666 40665)"}}},
        ContextCase{"DrawingAttachment",
                    0x40,
                    0xFF000000,
                    0x821000,
                    {40805, 40800, 40644},
                    {{40805,
                      "40654(33008 33000) 40570(57643 57644 57635 57634 57637) 40806(33824 33803 33389 33387) "
                      "40591(33419 33420 33422 33810)"},
                     {40644,
                      "40570(57643 57644 57635 57634 57637) 40825(211 202 33112 33110 33280 33281 33351 33356 "
                      "33350)"}}},
        ContextCase{
            "FormEntryOfACasebook", 0x02, 0xFF000000, 0x801200, {40805, 40567}, {{40567, "40633(40020 40007)"}}},
        ContextCase{"FormEntryOfAZerurizMaster",
                    0x02,
                    0xFF000000,
                    0x800300,
                    {40805, 40567},
                    {{40567, "40633(40020 40007 40087)"}}}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

// Tries seven view kinds (0x01 doubled up to 0x40) with four restrictions and seven flag values,
// 196 contexts in all, each on fresh tabs so that no mark of an earlier context can decide the
// result.
TEST(RibbonContextRulesTest, TheZerurizGroupNeverShows)
{
  const std::vector<DWORD> restrictions{0xFF000000, 0xFE000000, 0xFD000000, 0xFB000000};
  const std::vector<DWORD> flags{0, 0x801000, 0x801200, 0x800300, 0x800900, 0x821000, 0x04841000};
  for (DWORD kind = 0x01; kind <= 0x40; kind <<= 1) {
    for (const DWORD restriction : restrictions) {
      for (const DWORD flag : flags) {
        std::vector<RibbonTab> tabs = FreshTabs();
        ApplyRibbonContext(tabs, kind, restriction, flag);
        // The group is found by its position in the tab order, so moving tabs or groups in the
        // records means changing these indexes.
        const RibbonGroup& zeruriz = tabs[1].groups[1];
        // Both marks are needed for the group to be seen: on a hidden tab the group's own mark may
        // be left as it was.
        EXPECT_FALSE(tabs[1].shown && zeruriz.shown) << kind << " " << restriction << " " << flag;
      }
    }
  }
}

TEST(RibbonContextRulesTest, AHiddenTabOrGroupKeepsWhatItsItemsRecorded)
{
  std::vector<RibbonTab> tabs = FreshTabs();
  // The web diagram editor shows DRAW, hides its STREET TOOLS and the dimension tools of BASIC SHAPES.
  ApplyRibbonContext(tabs, 0x10, 0xFF000000, 0x801200);
  // The references point into the vector and are read again after the second call, which works
  // only while the records are changed in place and the vector is not reallocated.
  const RibbonTab& draw = tabs[2];
  ASSERT_TRUE(draw.shown);
  // These assertions make sure that the first context left marks the second could overturn;
  // without a hidden group and a switched-off item, the comparison below would prove little.
  ASSERT_FALSE(draw.groups[1].shown);
  const RibbonItem& dimension = draw.groups[2].items[8];
  ASSERT_EQ(dimension.commandId, 33807u);
  ASSERT_FALSE(dimension.visible);
  ASSERT_FALSE(dimension.enabled);
  // A full copy, so the second call cannot change what it is compared with.
  const std::vector<RibbonTab> before = tabs;

  // View-only in the diagram editor hides DRAW, where the dimension tools would otherwise show.
  ApplyRibbonContext(tabs, 0x04, 0xFE000000, 0x801000);
  EXPECT_FALSE(draw.shown);
  for (std::size_t g = 0; g < draw.groups.size(); ++g) {
    EXPECT_EQ(draw.groups[g].shown, before[2].groups[g].shown) << g;
    for (std::size_t i = 0; i < draw.groups[g].items.size(); ++i) {
      EXPECT_EQ(draw.groups[g].items[i].visible, before[2].groups[g].items[i].visible) << g << " " << i;
      EXPECT_EQ(draw.groups[g].items[i].enabled, before[2].groups[g].items[i].enabled) << g << " " << i;
    }
  }
}

struct VisibleCase {
  const char* name;
  DWORD visibilityMask;
  DWORD kind;
  DWORD restriction;
  DWORD flags;
  bool visible;
};

class RibbonVisibleTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(RibbonVisibleTest, FollowsTheVisibilityMask)
{
  const VisibleCase& c = GetParam();
  EXPECT_EQ(IsRibbonItemVisible(c.visibilityMask, c.kind, c.restriction, c.flags), c.visible);
}

// A mask holds view kinds in its low byte, flags in the middle and restrictions in the high byte.
// Mask 0x018000FF shows in kind 0x04 with flags 0x801000, since 0x800000 is among them, but not
// with 0x800004, where the kind's own bit stands among the flags. Under 0xFE000000 the mask must
// carry the cleared bit 0x01000000: 0x01000014 does, 0x00000054 does not.
INSTANTIATE_TEST_SUITE_P(
    Masks, RibbonVisibleTest,
    ::testing::Values(VisibleCase{"EverywhereInAnyView", 0x00FFFFFF, 0x08, 0xFF000000, 0, true},
                      VisibleCase{"ItsViewWithItsFlags", 0x018000FF, 0x04, 0xFF000000, 0x801000, true},
                      VisibleCase{"ItsViewWithoutOneOfItsFlags", 0x00001004, 0x04, 0xFF000000, 0x800100, false},
                      VisibleCase{"ItsViewKindAmongTheFlags", 0x018000FF, 0x04, 0xFF000000, 0x800004, false},
                      VisibleCase{"AnotherView", 0x01000014, 0x02, 0xFF000000, 0x801000, false},
                      VisibleCase{"UnderARestrictionItsMaskAllows", 0x01000014, 0x04, 0xFE000000, 0x801000, true},
                      VisibleCase{"UnderARestrictionItsMaskLacks", 0x00000054, 0x04, 0xFE000000, 0x801000, false}),
    [](const ::testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

struct EnableCase {
  const char* name;
  DWORD enableMask;
  DWORD visibilityMask;
  DWORD kind;
  DWORD restriction;
  DWORD flags;
  bool enabled;
};

class RibbonEnableTest : public ::testing::TestWithParam<EnableCase> {};

TEST_P(RibbonEnableTest, FollowsTheEnableMask)
{
  const EnableCase& c = GetParam();
  EXPECT_EQ(IsRibbonItemEnabled(c.enableMask, c.visibilityMask, c.kind, c.restriction, c.flags), c.enabled);
}

// Unlike visibility, a matching view kind is enough without the mask's flags: 0x00000102 enables
// in kind 0x02 with flags 0, yet not in kind 0x04 with flag 0x100. A mask without kinds goes by
// its flags, as 0x00010000 does with 0x810000. The everywhere mask has no high bits and so fails
// under 0xFE000000, while 0x05040040 carries the bit 0x04000000 that 0xFB000000 lacks.
INSTANTIATE_TEST_SUITE_P(
    Masks, RibbonEnableTest,
    ::testing::Values(EnableCase{"EverywhereMask", 0x00FFFFFF, 0x00FFFFFF, 0x08, 0xFF000000, 0, true},
                      EnableCase{"EverywhereMaskUnderARestriction", 0x00FFFFFF, 0x00FFFFFF, 0x08, 0xFE000000, 0, false},
                      EnableCase{"ItsViewKind", 0x00000102, 0x00000102, 0x02, 0xFF000000, 0, true},
                      EnableCase{"AnotherViewKind", 0x00000102, 0x00000102, 0x04, 0xFF000000, 0x100, false},
                      EnableCase{"FlagsMatchingTheVisibilityMask", 0x00010000, 0x00010000, 0x04, 0xFF000000, 0x810000,
                                 true},
                      EnableCase{"AllowedUnderItsRestriction", 0x05040040, 0x05040040, 0x40, 0xFB000000, 0, true}),
    [](const ::testing::TestParamInfo<EnableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ribbon_context_test
