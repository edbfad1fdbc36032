// The ribbon's fixed content: the tab records, their display order, the groups a tab holds, and rows of
// the item and further-icon tables.

#include "ui/ribbon/RibbonTables.h"

#include "ui/ribbon/RibbonSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ribbon_tables_test {
namespace {

// Gives the ids in list order, so that one comparison of vectors catches a missing, extra or moved
// tab.
std::vector<UINT> TabIds(const std::vector<RibbonTab>& tabs)
{
  std::vector<UINT> ids;
  for (const RibbonTab& tab : tabs)
    ids.push_back(tab.tabId);
  return ids;
}

std::vector<UINT> GroupCaptions(const RibbonTab& tab)
{
  std::vector<UINT> captions;
  for (const RibbonGroup& group : tab.groups)
    captions.push_back(group.captionId);
  return captions;
}

// An item counts once for each tab that holds it: a group of 5 items copied onto three tabs adds
// 15.
std::size_t ItemCount(const std::vector<RibbonTab>& tabs)
{
  std::size_t count = 0;
  for (const RibbonTab& tab : tabs)
    for (const RibbonGroup& group : tab.groups)
      count += group.items.size();
  return count;
}

// Searches by tab, then group, then item, so a command that stands on several tabs is judged by
// its earliest copy. The pointer reaches into the caller's vector, which must outlive it; null
// means that no item has the id.
const RibbonItem* FindItem(const std::vector<RibbonTab>& tabs, UINT commandId)
{
  for (const RibbonTab& tab : tabs)
    for (const RibbonGroup& group : tab.groups)
      for (const RibbonItem& item : group.items)
        if (item.commandId == commandId)
          return &item;
  return nullptr;
}

TEST(RibbonTablesTest, TheTabsShowInTheirDisplayOrderWithTheirCaptionsAndMasks)
{
  const std::vector<RibbonTab> tabs = RibbonTabOrder(MakeRibbonTabRecords());
  // The ids are not in numeric order, so the whole sequence is compared. The indexes below rely on
  // it: tabs[4] is the tab 40647.
  EXPECT_EQ(TabIds(tabs), (std::vector<UINT>{40805, 40567, 40800, 40644, 40647, 40804}));
  EXPECT_EQ(tabs[4].captionId, 40568u) << "MANAGE takes the caption of its group";
  EXPECT_EQ(tabs[0].mask, 0x05FFFFFFu);
  EXPECT_EQ(tabs[1].mask, 0x00000202u);
  EXPECT_EQ(tabs[2].mask, 0x0000005Cu);
  EXPECT_EQ(tabs[3].mask, 0x00000044u);
  EXPECT_EQ(tabs[4].mask, 0x01000014u);
  EXPECT_EQ(tabs[5].mask, 0x00000001u);
  // The last tab, 40804, holds no groups, so the loops over groups pass it by.
  EXPECT_TRUE(tabs[5].groups.empty());
}

TEST(RibbonTablesTest, EachTabHoldsItsGroupsAndAGroupOnSeveralTabsIsACopyOnEach)
{
  RibbonTabRecords records = MakeRibbonTabRecords();
  EXPECT_EQ(GroupCaptions(records.home), (std::vector<UINT>{40654, 40570, 40802, 40806, 40667, 40603, 40591}));
  EXPECT_EQ(GroupCaptions(records.casebook), (std::vector<UINT>{40633, 40569}));
  EXPECT_EQ(GroupCaptions(records.draw), (std::vector<UINT>{40570, 40802, 40803, 40806, 40807}));
  EXPECT_EQ(GroupCaptions(records.shape), (std::vector<UINT>{40570, 40825}));
  EXPECT_EQ(GroupCaptions(records.manage), (std::vector<UINT>{40568}));

  // Group 1 of HOME and group 0 of DRAW are both 40570, as the captions above show. Hiding the
  // item in one and finding it visible in the other proves that the tabs do not share it.
  records.home.groups[1].items[0].visible = false;
  EXPECT_TRUE(records.draw.groups[0].items[0].visible) << "the EDIT group of DRAW is its own copy";
  // The list is built after the change, so the hidden item in it shows that the records passed in
  // are used.
  const std::vector<RibbonTab> tabs = RibbonTabOrder(records);
  EXPECT_FALSE(tabs[0].groups[1].items[0].visible) << "the list holds copies of the records as they are";
}

// Checks the total first, then the exact ids of two groups. The expected total is 95: 38 on HOME,
// 7 on CASEBOOK, 26 on DRAW, 14 on SHAPE and 10 on MANAGE.
TEST(RibbonTablesTest, TheGroupsHoldTheirItemsInOrder)
{
  const std::vector<RibbonTab> tabs = RibbonTabOrder(MakeRibbonTabRecords());
  // 7 + 5 + 5 + 4 + 2 + 14 + 6 on HOME, 3 + 4 on CASEBOOK, 5 + 5 + 10 + 4 + 2 on DRAW, 5 + 9 on SHAPE,
  // 10 on MANAGE.
  EXPECT_EQ(ItemCount(tabs), 2u + 5 + 5 + 4 + 2 + 14 + 6 + 3 + 4 + 5 + 5 + 10 + 4 + 2 + 5 + 9 + 10);
  std::vector<UINT> adjust;
  for (const RibbonItem& item : tabs[3].groups[1].items)
    adjust.push_back(item.commandId);
  EXPECT_EQ(adjust, (std::vector<UINT>{211, 202, 33112, 33110, 33280, 33281, 33351, 33356, 33350}));
  std::vector<UINT> manage;
  for (const RibbonItem& item : tabs[4].groups[0].items)
    manage.push_back(item.commandId);
  EXPECT_EQ(manage, (std::vector<UINT>{33144, 33831, 33102, 40834, 33100, 57642, 33019, 33015, 33135, 33103}));
}

// One expected row, filled by position in the table below, so a field added or moved here must be
// matched in the rows there. One mask and one image each stand for several item fields that must
// be equal.
struct ItemRow {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  UINT commandId;
  DWORD mask;
  int size;
  bool beginGroup;
  UINT disabled;
  UINT image;
  // 0 here and in the next field means an item without touch images, as in the Street row.
  UINT touchDisabled;
  UINT touchImage;
  // True when the item must have a factory; which one it has is not compared.
  bool popup;
};

class RibbonItemRowTest : public ::testing::TestWithParam<ItemRow> {};

TEST_P(RibbonItemRowTest, TheItemCarriesItsRow)
{
  const ItemRow& row = GetParam();
  const std::vector<RibbonTab> tabs = RibbonTabOrder(MakeRibbonTabRecords());
  const RibbonItem* item = FindItem(tabs, row.commandId);
  // A fatal check: it ends the test on a null item before the lines below read through it.
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->visibilityMask, row.mask);
  EXPECT_EQ(item->enableMask, row.mask);
  EXPECT_EQ(item->iconSize, row.size);
  EXPECT_EQ(item->beginGroup, row.beginGroup);
  EXPECT_EQ(item->disabledImage, row.disabled);
  EXPECT_EQ(item->image, row.image);
  EXPECT_EQ(item->secondImage, row.image);
  EXPECT_EQ(item->touchDisabledImage, row.touchDisabled);
  EXPECT_EQ(item->touchImage, row.touchImage);
  EXPECT_EQ(item->touchSecondImage, row.touchImage);
  EXPECT_EQ(item->factory != nullptr, row.popup);
}

// Each row runs as a test of its own, named by the lambda at the end: the second is
// Rows/RibbonItemRowTest.TheItemCarriesItsRow/Undo.
INSTANTIATE_TEST_SUITE_P(
    Rows, RibbonItemRowTest,
    ::testing::Values(ItemRow{"SaveAndClose", 33008, 0x00FFFFFF, 16, true, 101272, 101268, 101273, 101269, false},
                      ItemRow{"Undo", 57643, 0x0000005C, 16, false, 101296, 101324, 101297, 101325, false},
                      ItemRow{"Street", 33821, 0x00FFFFFF, 16, false, 101450, 101451, 0, 0, false},
                      ItemRow{"Crosswalk", 33806, 0x00FFFFFF, 16, false, 101452, 101453, 101509, 101510, false},
                      ItemRow{"SaveAttachment", 40666, 0x05040040, 16, false, 101387, 101386, 101508, 101507, false},
                      ItemRow{"ZoomIn", 33419, 0x018000FF, 16, false, 101230, 101252, 101231, 101253, false},
                      ItemRow{"ZoomToFit", 33422, 0x01000044, 16, true, 101396, 101397, 0, 0, false},
                      ItemRow{"Validate", 40087, 0x00000102, 16, false, 101026, 101042, 101027, 101043, false},
                      ItemRow{"Guids", 817, 0x00010002, 16, false, 101391, 101390, 101494, 101493, false},
                      ItemRow{"DimensionLine", 33807, 0x00000004, 16, true, 101418, 101449, 101499, 101500, false},
                      ItemRow{"Dxf", 40810, 0x00FFFFFF, 32, false, 101478, 101480, 101479, 101482, false},
                      ItemRow{"Rotate", 211, 0x00FFFFFF, 32, true, 101194, 101204, 101195, 101205, true},
                      ItemRow{"Align", 202, 0x00FFFFFF, 32, false, 101186, 101196, 101187, 101197, true},
                      ItemRow{"SaveAsTemplate", 40834, 0x00001004, 16, true, 101515, 101517, 101516, 101518, false},
                      ItemRow{"SaveAsImage", 33100, 0x00FFFFFF, 16, false, 101511, 101512, 101513, 101514, false},
                      ItemRow{"TemplateProperties", 33103, 0x00000804, 16, false, 101372, 101382, 101373, 101383,
                              false}),
    [](const ::testing::TestParamInfo<ItemRow>& info) { return std::string(info.param.name); });

// One command may stand in the list twice: 33158 is at index 9 with a touch image and at the end,
// index 22, without. Rows are therefore checked by position, as a search by id would stop at the
// first.
TEST(RibbonTablesTest, TheFurtherIconsKeepTheirOrderAndTouchSets)
{
  const std::vector<RibbonItem> further = FurtherRibbonIcons();
  std::vector<UINT> ids;
  for (const RibbonItem& item : further)
    ids.push_back(item.commandId);
  EXPECT_EQ(ids, (std::vector<UINT>{33265, 33266, 33267, 33261, 33264, 33263, 40516, 40517, 40518, 33158, 33154, 33155,
                                    33156, 33151, 33152, 33153, 33150, 57600, 57601, 57603, 33160, 33159, 33158}));
  EXPECT_EQ(further[4].touchDisabledImage, 101487u);
  EXPECT_EQ(further[4].touchImage, 101488u);
  EXPECT_EQ(further[9].touchDisabledImage, 101505u);
  EXPECT_EQ(further.back().touchDisabledImage, 0u) << "the last row of 33158 has no touch set";
  EXPECT_EQ(further[17].touchDisabledImage, 101005u);
  for (const RibbonItem& item : further)
    EXPECT_EQ(item.iconSize, 16) << item.commandId;
}

}  // namespace
}  // namespace ribbon_tables_test
