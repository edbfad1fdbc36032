/*
 * Turns constant numbers into the records from which the ribbon is built. The helpers nest: an
 * item helper sets the command, mask and picture numbers, Sep and Large adjust that item, and
 * Group and Tab collect the results by value. MakeRibbonTabRecords calls the group builders afresh
 * for each tab, RibbonTabOrder copies its records into display order, and FurtherRibbonIcons
 * returns items that serve only to supply icons. Masks are stored here, not tested, and no state
 * is kept between calls.
 */
#include "ui/ribbon/RibbonTables.h"

#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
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
  // With 101272 and 101268 the touch pair becomes 101273 and 101269. Where a number breaks the
  // pattern, Item is needed instead: the touch image of kInsertDxf is 101482, not 101480 + 1.
  return Item(commandId, mask, disabled, image, disabled + 1, image + 1);
}

// The choice belongs to the command, not to the picture: 101348 and 101362 go without touch
// pictures for kRotateImageRight but have them for kRotateRight10.
RibbonItem NoTouch(UINT commandId, DWORD mask, UINT disabled, UINT image)
{
  return Item(commandId, mask, disabled, image, 0, 0);
}

RibbonItem Sep(RibbonItem item)
{
  // The item comes in by value and goes out changed, so this can wrap the other item helpers. On
  // the first item of a group the mark opens no empty block: CONTROL comes out as one block of
  // 33008 and 33000.
  item.beginGroup = true;
  return item;
}

// Sets both fields, so a factory already on the item is overwritten, by null when none is passed.
// Sep touches neither field and may go inside or outside.
RibbonItem Large(RibbonItem item, RibbonControlFactory factory = nullptr)
{
  item.iconSize = 32;
  item.factory = factory;
  return item;
}

// The group's mask is independent of its items' masks: StreetToolsGroup has 0x04 while its items
// have 0x00FFFFFF.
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
                   Sep(PlusOne(Commands::kSaveAndClose, 0x00FFFFFF, 101272, 101268)),
                   PlusOne(Commands::kDiscardChanges, 0x00FFFFFF, 101270, 101298),
               });
}

// Undo and redo have the narrower mask 0x5C. It lacks bit 0x20, the one RichTextGroup is masked
// with, whereas cut, copy and paste keep it. DRAW, SHAPE and HOME all call this, so an edit here
// changes three tabs.
RibbonGroup EditGroup()
{
  return Group(40570, 0x04FFFFFF,
               {
                   PlusOne(Commands::kEditUndo, 0x0000005C, 101296, 101324),
                   PlusOne(Commands::kEditRedo, 0x0000005C, 101290, 101318),
                   Sep(PlusOne(Commands::kEditCut, 0x04FFFFFF, 101274, 101302)),
                   PlusOne(Commands::kEditCopy, 0x04FFFFFF, 101000, 101300),
                   PlusOne(Commands::kEditPaste, 0x04FFFFFF, 101276, 101304),
               });
}

// Only the crosswalk tool has touch pictures, and they are spelled out because PlusOne would give
// 101452 + 1 = 101453, its own normal image, as the disabled touch picture.
RibbonGroup StreetToolsGroup()
{
  return Group(40802, 0x00000004,
               {
                   NoTouch(Commands::kStreetTool, 0x00FFFFFF, 101450, 101451),
                   Item(Commands::kCrosswalkTool, 0x00FFFFFF, 101452, 101453, 101509, 101510),
                   NoTouch(Commands::kParkingStallsTool, 0x00FFFFFF, 101454, 101455),
                   NoTouch(Commands::kStripeTool, 0x00FFFFFF, 101456, 101457),
                   NoTouch(Commands::kStripeEraser, 0x00FFFFFF, 101076, 101060),
               });
}

RibbonGroup TextGroup()
{
  return Group(40806, 0x00000044,
               {
                   PlusOne(Commands::kTextBoxTool, 0x00FFFFFF, 101374, 101384),
                   PlusOne(Commands::kCalloutTool, 0x00FFFFFF, 101278, 101306),
                   Sep(PlusOne(Commands::kLargerText, 0x00FFFFFF, 101216, 101240)),
                   PlusOne(Commands::kSmallerText, 0x00FFFFFF, 101214, 101238),
               });
}

// For kSaveAttachment the disabled picture has the higher number, both in the normal pair 101387
// and 101386 and in the touch pair 101508 and 101507, so the arguments must not be put in
// ascending order.
RibbonGroup AttachmentGroup()
{
  return Group(40667, 0x05040000,
               {
                   Item(Commands::kSaveAttachment, 0x05040040, 101387, 101386, 101508, 101507),
                   PlusOne(Commands::kOpenAttachment, 0x05040040, 101280, 101308),
               });
}

// kEraseAndStartOver stands in ManageGroup too, with the same pictures. Keep them equal, since
// icons are set by command, size and state and not by tab.
RibbonGroup RichTextGroup()
{
  return Group(40603, 0x00000020,
               {
                   PlusOne(Commands::kTextBold, 0x00FFFFFF, 101212, 101236),
                   PlusOne(Commands::kTextItalic, 0x00FFFFFF, 101222, 101246),
                   PlusOne(Commands::kTextUnderline, 0x00FFFFFF, 101228, 101483),
                   PlusOne(Commands::kRichAlignLeft, 0x00FFFFFF, 101066, 101128),
                   PlusOne(Commands::kRichAlignCenter, 0x00FFFFFF, 101064, 101126),
                   PlusOne(Commands::kRichAlignRight, 0x00FFFFFF, 101068, 101130),
                   PlusOne(Commands::kRichJustify, 0x00FFFFFF, 101210, 101234),
                   PlusOne(Commands::kRichNumberedList, 0x00FFFFFF, 101368, 101378),
                   PlusOne(Commands::kRichBulletedList, 0x00FFFFFF, 101366, 101376),
                   PlusOne(Commands::kRichIndentMore, 0x00FFFFFF, 101220, 101244),
                   PlusOne(Commands::kRichIndentLess, 0x00FFFFFF, 101218, 101242),
                   Sep(PlusOne(Commands::kEraseAndStartOver, 0x00FFFFFF, 101082, 101144)),
                   Item(Commands::kRichFindText, 0x00FFFFFF, 101469, 101470, 101497, 101498),
                   PlusOne(Commands::kRichShowMarks, 0x00FFFFFF, 101370, 101380),
               });
}

// The items differ in mask, so the panel changes with the context. For 0x04 with 0xFE000000 the
// tests find four of the six: kLassoZoom, 0x54, lacks bit 0x01000000, and kZoomToWidth,
// 0x01000002, lacks bit 0x04.
RibbonGroup ViewGroup()
{
  return Group(40591, 0x01FFFFFF,
               {
                   PlusOne(Commands::kZoomIn, 0x018000FF, 101230, 101252),
                   PlusOne(Commands::kZoomOut, 0x018000FF, 101232, 101254),
                   NoTouch(Commands::kShowGrid, 0x01000014, 101078, 101140),
                   Sep(NoTouch(Commands::kZoomToFit, 0x01000044, 101396, 101397)),
                   NoTouch(Commands::kLassoZoom, 0x00000054, 101402, 101403),
                   NoTouch(Commands::kZoomToWidth, 0x01000002, 101394, 101395),
               });
}

RibbonGroup CasebookGroup()
{
  return Group(40633, 0x00000202,
               {
                   PlusOne(Commands::kCaseManager, 0x00000006, 101024, 101040),
                   PlusOne(Commands::kProtectForms, 0x00000206, 101022, 101038),
                   PlusOne(Commands::kValidate, 0x00000102, 101026, 101042),
               });
}

// No state sets flag 0x010000, so this group never shows; its controls exist all the same.
RibbonGroup ZerurizGroup()
{
  return Group(40569, 0x00010000,
               {
                   PlusOne(Commands::kZerurizProperties, 0x00010002, 101018, 101034),
                   PlusOne(Commands::kZerurizSettings, 0x00010002, 101016, 101032),
                   Item(Commands::kGuidsMenu, 0x00010002, 101391, 101390, 101494, 101493),
                   Item(Commands::kItemProperties, 0x00010002, 101389, 101388, 101504, 101503),
               });
}

// The last two tools are narrower than their group: of the bits in 0x5C they have only 0x04.
RibbonGroup BasicShapesGroup()
{
  return Group(40803, 0x0000005C,
               {
                   PlusOne(Commands::kLineTool, 0x00FFFFFF, 101110, 101172),
                   PlusOne(Commands::kArcTool, 0x00FFFFFF, 101104, 101166),
                   PlusOne(Commands::kConnectedLinesTool, 0x00FFFFFF, 101102, 101164),
                   PlusOne(Commands::kSquareTool, 0x00FFFFFF, 101118, 101180),
                   PlusOne(Commands::kRectangleTool, 0x00FFFFFF, 101116, 101178),
                   PlusOne(Commands::kCircleTool, 0x00FFFFFF, 101108, 101170),
                   PlusOne(Commands::kEllipseTool, 0x00FFFFFF, 101112, 101174),
                   PlusOne(Commands::kClosedShapeTool, 0x00FFFFFF, 101114, 101176),
                   Sep(Item(Commands::kDimensionTool, 0x00000004, 101418, 101449, 101499, 101500)),
                   Item(Commands::kMeasuringTapeTool, 0x00000004, 101473, 101474, 101501, 101502),
               });
}

RibbonGroup InsertGroup()
{
  return Group(40807, 0x00000004,
               {
                   Large(PlusOne(Commands::kInsertImage, 0x00FFFFFF, 101188, 101198)),
                   Large(Item(Commands::kInsertDxf, 0x00FFFFFF, 101478, 101480, 101479, 101482)),
               });
}

// The rotate and align buttons get their popups from the factories. The commands inside those
// popups are not items here, so their icons come from FurtherRibbonIcons.
RibbonGroup AdjustGroup()
{
  return Group(
      40825, 0x00FFFFFF,
      {
          Sep(Large(PlusOne(Commands::kRotateMenu, 0x00FFFFFF, 101194, 101204), &RibbonSettings::CreateRotatePopup)),
          Large(PlusOne(Commands::kAlignMenu, 0x00FFFFFF, 101186, 101196), &RibbonSettings::CreateAlignPopup),
          Sep(PlusOne(Commands::kFlipVertical, 0x00FFFFFF, 101340, 101354)),
          PlusOne(Commands::kFlipHorizontal, 0x00FFFFFF, 101338, 101352),
          Sep(PlusOne(Commands::kBringToFront, 0x00FFFFFF, 101342, 101356)),
          PlusOne(Commands::kSendToBack, 0x00FFFFFF, 101344, 101358),
          Sep(PlusOne(Commands::kGroup, 0x00FFFFFF, 101080, 101142)),
          PlusOne(Commands::kUngroup, 0x00FFFFFF, 101122, 101184),
          Sep(PlusOne(Commands::kProperties, 0x00FFFFFF, 101084, 101146)),
      });
}

// No item here has bit 0x01000000, though the group and the MANAGE tab do, so for a view-only
// document the panel appears without buttons.
RibbonGroup ManageGroup()
{
  return Group(40568, 0x01000004,
               {
                   Sep(PlusOne(Commands::kEraseAndStartOver, 0x00FFFFFF, 101082, 101144)),
                   NoTouch(Commands::kLassoExport, 0x00001004, 101392, 101393),
                   PlusOne(Commands::kPrintToScale, 0x00001004, 101224, 101248),
                   Sep(PlusOne(Commands::kSaveAsTemplate, 0x00001004, 101515, 101517)),
                   Item(Commands::kSaveAsImage, 0x00FFFFFF, 101511, 101512, 101513, 101514),
                   Sep(PlusOne(Commands::kEditSelectAll, 0x00FFFFFF, 101226, 101250)),
                   PlusOne(Commands::kCopyDrawing, 0x00FFFFFF, 101288, 101316),
                   Sep(PlusOne(Commands::kDrawingProperties, 0x00FFFFFF, 101084, 101146)),
                   PlusOne(Commands::kLayerProperties, 0x00FFFFFF, 101088, 101150),
                   PlusOne(Commands::kTemplateProperties, 0x00000804, 101372, 101382),
               });
}

}  // namespace

RibbonTabRecords MakeRibbonTabRecords()
{
  RibbonTabRecords records;
  // The one tab whose id and caption differ: 40647 names the page, while 40568 is also the caption
  // of its only group.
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

// Without groups the page has no panels. Of the other tab masks only HOME's 0x05FFFFFF has bit
// 0x01 too.
RibbonTab MakeEmptyRibbonTab()
{
  return Tab(40804, 40804, 0x00000001, {});
}

// The tabs are copied, so changing the list leaves the records as they were. The tests expect the
// pages in this order, with HOME as page 0.
std::vector<RibbonTab> RibbonTabOrder(const RibbonTabRecords& records)
{
  return {records.home, records.casebook, records.draw, records.shape, records.manage, MakeEmptyRibbonTab()};
}

// The rotations by 10, 45 and 90 share one picture pair per direction, 101348 and 101362 for
// right. Some numbers also serve ribbon items, as 101066 does for kRichAlignLeft; that is no
// clash, because icons are set by command.
std::vector<RibbonItem> FurtherRibbonIcons()
{
  // Registered at 16 pixels like every plain button; the masks play no part for them.
  return {
      PlusOne(Commands::kAlignLeft, 0, 101066, 101128),
      PlusOne(Commands::kAlignRight, 0, 101068, 101130),
      PlusOne(Commands::kAlignTop, 0, 101070, 101132),
      PlusOne(Commands::kAlignBottom, 0, 101062, 101124),
      Item(Commands::kAlignMiddle, 0, 101460, 101461, 101487, 101488),
      PlusOne(Commands::kAlignCenter, 0, 101064, 101126),
      PlusOne(Commands::kCropToNewAttachment, 0, 101096, 101158),
      PlusOne(Commands::kCropToClipboard, 0, 101014, 101030),
      PlusOne(Commands::kCropReplaceAttachment, 0, 101100, 101162),
      Item(Commands::kRotateImage180, 0, 101404, 101405, 101505, 101506),
      PlusOne(Commands::kRotateRight10, 0, 101348, 101362),
      PlusOne(Commands::kRotateRight45, 0, 101348, 101362),
      PlusOne(Commands::kRotateRight90, 0, 101348, 101362),
      PlusOne(Commands::kRotateLeft10, 0, 101346, 101360),
      PlusOne(Commands::kRotateLeft45, 0, 101346, 101360),
      PlusOne(Commands::kRotateLeft90, 0, 101346, 101360),
      Item(Commands::kRotate180, 0, 101404, 101405, 101505, 101506),
      PlusOne(Commands::kFileNew, 0, 101004, 101010),
      PlusOne(Commands::kFileOpen, 0, 101282, 101310),
      PlusOne(Commands::kFileSave, 0, 101292, 101320),
      NoTouch(Commands::kRotateImageRight, 0, 101348, 101362),
      NoTouch(Commands::kRotateImageLeft, 0, 101346, 101360),
      NoTouch(Commands::kRotateImage180, 0, 101404, 101405),
  };
}
