#include "ui/ribbon/RibbonTables.h"

#include "ui/ribbon/RibbonSettings.h"

#include <utility>

namespace {

// An item whose enable mask equals its visibility mask, as every item of the ribbon has; a touch set
// of 0 and 0 is none.
RibbonItem Item(UINT commandId, DWORD mask, UINT disabled, UINT image, UINT touchDisabled, UINT touchImage)
{
  RibbonItem item;
  item.commandId = commandId;
  item.visibilityMask = mask;
  item.enableMask = mask;
  item.disabledImage = disabled;
  item.secondImage = image;
  item.image = image;
  item.touchDisabledImage = touchDisabled;
  item.touchSecondImage = touchImage;
  item.touchImage = touchImage;
  return item;
}

// The touch pictures follow the normal ones: each number plus one.
RibbonItem PlusOne(UINT commandId, DWORD mask, UINT disabled, UINT image)
{
  return Item(commandId, mask, disabled, image, disabled + 1, image + 1);
}

RibbonItem NoTouch(UINT commandId, DWORD mask, UINT disabled, UINT image)
{
  return Item(commandId, mask, disabled, image, 0, 0);
}

RibbonItem Sep(RibbonItem item)
{
  item.beginGroup = true;
  return item;
}

RibbonItem Large(RibbonItem item, RibbonControlFactory factory = nullptr)
{
  item.iconSize = 32;
  item.factory = factory;
  return item;
}

RibbonGroup Group(UINT captionId, DWORD mask, std::vector<RibbonItem> items)
{
  RibbonGroup group;
  group.captionId = captionId;
  group.mask = mask;
  group.items = std::move(items);
  return group;
}

RibbonTab Tab(UINT tabId, UINT captionId, DWORD mask, std::vector<RibbonGroup> groups)
{
  RibbonTab tab;
  tab.tabId = tabId;
  tab.captionId = captionId;
  tab.mask = mask;
  tab.groups = std::move(groups);
  return tab;
}

RibbonGroup ControlGroup()
{
  return Group(40654, 0x00FFFFFF,
               {
                   Sep(PlusOne(33008, 0x00FFFFFF, 101272, 101268)),
                   PlusOne(33000, 0x00FFFFFF, 101270, 101298),
               });
}

RibbonGroup EditGroup()
{
  return Group(40570, 0x04FFFFFF,
               {
                   PlusOne(57643, 0x0000005C, 101296, 101324),
                   PlusOne(57644, 0x0000005C, 101290, 101318),
                   Sep(PlusOne(57635, 0x04FFFFFF, 101274, 101302)),
                   PlusOne(57634, 0x04FFFFFF, 101000, 101300),
                   PlusOne(57637, 0x04FFFFFF, 101276, 101304),
               });
}

RibbonGroup StreetToolsGroup()
{
  return Group(40802, 0x00000004,
               {
                   NoTouch(33821, 0x00FFFFFF, 101450, 101451),
                   Item(33806, 0x00FFFFFF, 101452, 101453, 101509, 101510),
                   NoTouch(33815, 0x00FFFFFF, 101454, 101455),
                   NoTouch(33822, 0x00FFFFFF, 101456, 101457),
                   NoTouch(33809, 0x00FFFFFF, 101076, 101060),
               });
}

RibbonGroup TextGroup()
{
  return Group(40806, 0x00000044,
               {
                   PlusOne(33824, 0x00FFFFFF, 101374, 101384),
                   PlusOne(33803, 0x00FFFFFF, 101278, 101306),
                   Sep(PlusOne(33389, 0x00FFFFFF, 101216, 101240)),
                   PlusOne(33387, 0x00FFFFFF, 101214, 101238),
               });
}

RibbonGroup AttachmentGroup()
{
  return Group(40667, 0x05040000,
               {
                   Item(40666, 0x05040040, 101387, 101386, 101508, 101507),
                   PlusOne(40665, 0x05040040, 101280, 101308),
               });
}

RibbonGroup RichTextGroup()
{
  return Group(40603, 0x00000020,
               {
                   PlusOne(33382, 0x00FFFFFF, 101212, 101236),
                   PlusOne(33384, 0x00FFFFFF, 101222, 101246),
                   PlusOne(33385, 0x00FFFFFF, 101228, 101483),
                   PlusOne(40053, 0x00FFFFFF, 101066, 101128),
                   PlusOne(40054, 0x00FFFFFF, 101064, 101126),
                   PlusOne(40055, 0x00FFFFFF, 101068, 101130),
                   PlusOne(40068, 0x00FFFFFF, 101210, 101234),
                   PlusOne(40069, 0x00FFFFFF, 101368, 101378),
                   PlusOne(40070, 0x00FFFFFF, 101366, 101376),
                   PlusOne(40072, 0x00FFFFFF, 101220, 101244),
                   PlusOne(40073, 0x00FFFFFF, 101218, 101242),
                   Sep(PlusOne(33144, 0x00FFFFFF, 101082, 101144)),
                   Item(40063, 0x00FFFFFF, 101469, 101470, 101497, 101498),
                   PlusOne(40064, 0x00FFFFFF, 101370, 101380),
               });
}

RibbonGroup ViewGroup()
{
  return Group(40591, 0x01FFFFFF,
               {
                   PlusOne(33419, 0x018000FF, 101230, 101252),
                   PlusOne(33420, 0x018000FF, 101232, 101254),
                   NoTouch(33121, 0x01000014, 101078, 101140),
                   Sep(NoTouch(33422, 0x01000044, 101396, 101397)),
                   NoTouch(33810, 0x00000054, 101402, 101403),
                   NoTouch(33421, 0x01000002, 101394, 101395),
               });
}

RibbonGroup CasebookGroup()
{
  return Group(40633, 0x00000202,
               {
                   PlusOne(40020, 0x00000006, 101024, 101040),
                   PlusOne(40007, 0x00000206, 101022, 101038),
                   PlusOne(40087, 0x00000102, 101026, 101042),
               });
}

// No state sets flag 0x010000, so this group never shows; its controls exist all the same.
RibbonGroup ZerurizGroup()
{
  return Group(40569, 0x00010000,
               {
                   PlusOne(40093, 0x00010002, 101018, 101034),
                   PlusOne(40094, 0x00010002, 101016, 101032),
                   Item(817, 0x00010002, 101391, 101390, 101494, 101493),
                   Item(40090, 0x00010002, 101389, 101388, 101504, 101503),
               });
}

RibbonGroup BasicShapesGroup()
{
  return Group(40803, 0x0000005C,
               {
                   PlusOne(33811, 0x00FFFFFF, 101110, 101172),
                   PlusOne(33801, 0x00FFFFFF, 101104, 101166),
                   PlusOne(33816, 0x00FFFFFF, 101102, 101164),
                   PlusOne(33820, 0x00FFFFFF, 101118, 101180),
                   PlusOne(33818, 0x00FFFFFF, 101116, 101178),
                   PlusOne(33804, 0x00FFFFFF, 101108, 101170),
                   PlusOne(33808, 0x00FFFFFF, 101112, 101174),
                   PlusOne(33817, 0x00FFFFFF, 101114, 101176),
                   Sep(Item(33807, 0x00000004, 101418, 101449, 101499, 101500)),
                   Item(33812, 0x00000004, 101473, 101474, 101501, 101502),
               });
}

RibbonGroup InsertGroup()
{
  return Group(40807, 0x00000004,
               {
                   Large(PlusOne(40809, 0x00FFFFFF, 101188, 101198)),
                   Large(Item(40810, 0x00FFFFFF, 101478, 101480, 101479, 101482)),
               });
}

RibbonGroup AdjustGroup()
{
  return Group(40825, 0x00FFFFFF,
               {
                   Sep(Large(PlusOne(211, 0x00FFFFFF, 101194, 101204), &RibbonSettings::CreateRotatePopup)),
                   Large(PlusOne(202, 0x00FFFFFF, 101186, 101196), &RibbonSettings::CreateAlignPopup),
                   Sep(PlusOne(33112, 0x00FFFFFF, 101340, 101354)),
                   PlusOne(33110, 0x00FFFFFF, 101338, 101352),
                   Sep(PlusOne(33280, 0x00FFFFFF, 101342, 101356)),
                   PlusOne(33281, 0x00FFFFFF, 101344, 101358),
                   Sep(PlusOne(33351, 0x00FFFFFF, 101080, 101142)),
                   PlusOne(33356, 0x00FFFFFF, 101122, 101184),
                   Sep(PlusOne(33350, 0x00FFFFFF, 101084, 101146)),
               });
}

RibbonGroup ManageGroup()
{
  return Group(40568, 0x01000004,
               {
                   Sep(PlusOne(33144, 0x00FFFFFF, 101082, 101144)),
                   NoTouch(33831, 0x00001004, 101392, 101393),
                   PlusOne(33102, 0x00001004, 101224, 101248),
                   Sep(PlusOne(40834, 0x00001004, 101515, 101517)),
                   Item(33100, 0x00FFFFFF, 101511, 101512, 101513, 101514),
                   Sep(PlusOne(57642, 0x00FFFFFF, 101226, 101250)),
                   PlusOne(33019, 0x00FFFFFF, 101288, 101316),
                   Sep(PlusOne(33015, 0x00FFFFFF, 101084, 101146)),
                   PlusOne(33135, 0x00FFFFFF, 101088, 101150),
                   PlusOne(33103, 0x00000804, 101372, 101382),
               });
}

}  // namespace

RibbonTabRecords MakeRibbonTabRecords()
{
  RibbonTabRecords records;
  records.manage = Tab(40647, 40568, 0x01000014, {ManageGroup()});
  records.draw =
      Tab(40800, 40800, 0x0000005C, {EditGroup(), StreetToolsGroup(), BasicShapesGroup(), TextGroup(), InsertGroup()});
  records.casebook = Tab(40567, 40567, 0x00000202, {CasebookGroup(), ZerurizGroup()});
  records.shape = Tab(40644, 40644, 0x00000044, {EditGroup(), AdjustGroup()});
  records.home = Tab(
      40805, 40805, 0x05FFFFFF,
      {ControlGroup(), EditGroup(), StreetToolsGroup(), TextGroup(), AttachmentGroup(), RichTextGroup(), ViewGroup()});
  return records;
}

RibbonTab MakeEmptyRibbonTab()
{
  return Tab(40804, 40804, 0x00000001, {});
}

std::vector<RibbonTab> RibbonTabOrder(const RibbonTabRecords& records)
{
  return {records.home, records.casebook, records.draw, records.shape, records.manage, MakeEmptyRibbonTab()};
}

std::vector<RibbonItem> FurtherRibbonIcons()
{
  // Registered at 16 pixels like every plain button; the masks play no part for them.
  return {
      PlusOne(33265, 0, 101066, 101128),
      PlusOne(33266, 0, 101068, 101130),
      PlusOne(33267, 0, 101070, 101132),
      PlusOne(33261, 0, 101062, 101124),
      Item(33264, 0, 101460, 101461, 101487, 101488),
      PlusOne(33263, 0, 101064, 101126),
      PlusOne(40516, 0, 101096, 101158),
      PlusOne(40517, 0, 101014, 101030),
      PlusOne(40518, 0, 101100, 101162),
      Item(33158, 0, 101404, 101405, 101505, 101506),
      PlusOne(33154, 0, 101348, 101362),
      PlusOne(33155, 0, 101348, 101362),
      PlusOne(33156, 0, 101348, 101362),
      PlusOne(33151, 0, 101346, 101360),
      PlusOne(33152, 0, 101346, 101360),
      PlusOne(33153, 0, 101346, 101360),
      Item(33150, 0, 101404, 101405, 101505, 101506),
      PlusOne(57600, 0, 101004, 101010),
      PlusOne(57601, 0, 101282, 101310),
      PlusOne(57603, 0, 101292, 101320),
      NoTouch(33160, 0, 101348, 101362),
      NoTouch(33159, 0, 101346, 101360),
      NoTouch(33158, 0, 101404, 101405),
  };
}
