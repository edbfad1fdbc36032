/*
 * Drives an evidence link item with keyboard, command, mouse and drag events and checks what comes
 * out: the GUID it holds, the commands it hands to a recording machine, the texts posted to the
 * window and the shape shown as drop feedback. The fixture ties one linked item to a posting
 * window and a device context marked as form entry. Tests with case tables reuse that item, so
 * each pass first sets again the properties, flags or mapping it depends on. The undo steps are
 * compared as whole lists, which makes an extra command fail as well as an absent one.
 */
#include "core/commands/FormEntryCommands.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/events/event_OLEDrag.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window that takes over the GUID texts posted to its frame.
class PostingWindow : public LoggingWindow {
public:
  using LoggingWindow::LoggingWindow;
  bool PostToParentFrame(UINT msg, WPARAM, LPARAM lParam) override
  {
    // The receiver owns the text and deletes it here, so the sender must post a string allocated
    // with new. Handing over the item's own property text would free it under the item.
    const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(lParam));
    posted.push_back(std::to_string(msg) + " " + (text ? *text : std::string("null")));
    return true;
  }
  // Entries are the message number in decimal, a space and the text, such as "1763 G-1".
  std::vector<std::string> posted;
};

class fiEvidLinkInputTest : public FormPageFixture {
protected:
  // The members below have their initialisers run before this body, so the window and the item
  // already exist when they are used here.
  fiEvidLinkInputTest()
  {
    context.SetWindow(&posting, &dc);
    dc.SetFormEntryFlag(true);
    link.SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  }

  // The second of the five texts names the attachment to link, G-2, which differs from the G-1 the
  // item starts with.
  event_OLEDrag Drop(const std::string& keyword, const SPoint& point = SPoint(100, 50))
  {
    return event_OLEDrag(&context, event_OLEDrag::kDrop, point, nullptr, keyword, {"", "G-2", "", "", ""});
  }

  PostingWindow posting{windowLog};
  // The figure spans x from 0 to 200 and y from 0 to 100: (100, 50) is its centre, and (300, 50)
  // lies outside.
  fiEvidLink& link = AddKind<fiEvidLink>(cfRect(SRect(0, 100, 200, 0)), "Photo");
};

TEST_F(fiEvidLinkInputTest, DeleteAndRemoveUnlinkWithOneUndoStepInTheEntryWindowOnly)
{
  struct Case {
    const char* name;
    bool entryWindow;
    bool rowKey;
    bool byCommand;
    std::vector<std::string> steps;
    bool unlinked;
  };
  const std::vector<Case> cases = {
      {"DeleteKey", true, false, false, {"kCmdMorphShape 33370"}, true},
      {"RemoveCommand", true, false, true, {"kCmdMorphShape 33370"}, true},
      {"InARowTheRowsAreRecalculated", true, true, false, {"kCmdMorphShape 33370", "kCmdRecalcFormRows 0"}, true},
      // Elsewhere the key deletes the item as it does any shape.
      {"DeleteOutsideTheEntryWindow", false, false, false, {"kCmdDelete 7100"}, false},
      {"RemoveOutsideTheEntryWindow", false, false, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one item, and an earlier one may have unlinked it, so window flag, GUID and
    // row key are set afresh.
    dc.SetFormEntryFlag(c.entryWindow);
    link.SetProperty(formItem::kPropLinkEvidGuid, "G-1");
    link.SetProperty(formItem::kPropRowKey, c.rowKey ? "1.2" : "");
    FakeCmdMachine machine = MachineFor(link);
    if (c.byCommand) {
      event_cmd remove(Commands::kItemRemove, &context);
      link.Ntfy_event(remove, machine);
    } else {
      // 0x2E is the Windows virtual key code of the Delete key.
      event_keyboard key(event_keyboard::kKeyDown, 0x2E, 1, &context);
      link.Ntfy_event(key, machine);
    }
    EXPECT_EQ(machine.Qry_KindsAndTitles(), c.steps);
    EXPECT_EQ(link.Qry_Property(formItem::kPropLinkEvidGuid), c.unlinked ? "" : "G-1");
    if (c.unlinked) {
      // The step's snapshot brings the link back.
      fiEvidLink restored;
      // In a row the recalculation follows as a second command, so the snapshot is taken from the
      // first. It still holds G-1, which means it was made before the GUID was cleared.
      LoadObjectFromGlobalMem(restored, machine.commands.front().snapshot);
      EXPECT_EQ(restored.Qry_Property(formItem::kPropLinkEvidGuid), "G-1");
    }
  }
}

TEST_F(fiEvidLinkInputTest, ALinkevDropLinksTheAttachmentOfItsSecondText)
{
  struct Case {
    const char* name;
    std::string keyword;
    bool responsive;
    int phase;
    std::string expected;
    std::vector<std::string> steps;
  };
  const std::vector<Case> cases = {
      {"Dropped", "LINKEV", true, event_OLEDrag::kDrop, "G-2", {"kCmdMorphShape 33369"}},
      {"OtherKeyword", "ADDTAG", true, event_OLEDrag::kDrop, "G-1", {}},
      {"NotMouseResponsive", "LINKEV", false, event_OLEDrag::kDrop, "G-1", {}},
      {"OnlyDraggedOver", "LINKEV", true, event_OLEDrag::kDragOver, "G-1", {}},
  };
  // Each refused case differs from "Dropped" in a single value, the keyword, the flag or the
  // phase, so a failure points at the condition that was not kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link.SetProperty(formItem::kPropLinkEvidGuid, "G-1");
    link.SetFlag(formItem::kFlagSet, formItem::kMouseResponsive, c.responsive);
    FakeCmdMachine machine = MachineFor(link);
    event_OLEDrag drop(&context, c.phase, SPoint(100, 50), nullptr, c.keyword, {"", "G-2", "", "", ""});
    link.Ntfy_event(drop, machine);
    EXPECT_EQ(link.Qry_Property(formItem::kPropLinkEvidGuid), c.expected);
    EXPECT_EQ(machine.Qry_KindsAndTitles(), c.steps);
  }
}

TEST_F(fiEvidLinkInputTest, ADoubleClickPostsACopyOfTheGuidAndARightClickOffersRemove)
{
  FakeCmdMachine machine = MachineFor(link);
  event_mouse twice(&context, event_mouse::kFormLeftDoubleClick, 0, SPoint(100, 50), SPoint(100, 50));
  link.Ntfy_event(twice, machine);
  EXPECT_EQ(posting.posted, std::vector<std::string>{"1763 G-1"});

  event_mouse right(&context, event_mouse::kFormRightUp, 0, SPoint(120, 40), SPoint(120, 40));
  link.Ntfy_event(right, machine);
  EXPECT_EQ(context.Qry_ContextMenu(), static_cast<int>(fiEvidLink::kEntryMenu));
  EXPECT_EQ(context.Qry_ContextMenuPoint(), SPoint(120, 40));

  // Unlinked, or not mouse-responsive, the item opens nothing.
  posting.posted.clear();
  link.SetProperty(formItem::kPropLinkEvidGuid, "");
  link.Ntfy_event(twice, machine);
  // The GUID is put back so that the silence of the next double click is due to the flag alone.
  link.SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  link.SetFlag(formItem::kFlagSet, formItem::kMouseResponsive, false);
  link.Ntfy_event(twice, machine);
  EXPECT_TRUE(posting.posted.empty());
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(fiEvidLinkInputTest, OnlyALinkevDragInsideTheFigureFindsTheItem)
{
  event_OLEDrag inside = Drop("LINKEV", SPoint(100, 50));
  event_OLEDrag outside = Drop("LINKEV", SPoint(300, 50));
  // This drag has the same point as the first, so its refusal comes from the keyword.
  event_OLEDrag other = Drop("ADDTAG", SPoint(100, 50));
  EXPECT_EQ(link.Qry_DropTarget(inside), &link);
  EXPECT_EQ(link.Qry_DropTarget(outside), nullptr);
  EXPECT_EQ(link.Qry_DropTarget(other), nullptr);
  EXPECT_EQ(link.Exec_Drop(other), nullptr);
}

TEST_F(fiEvidLinkInputTest, TheDropFeedbackIsFourAndAHalfPixelsWideRoundedAwayFromZero)
{
  const bool touch = IsTouchScreenMode();
  // The fixture's window shows 104.1675 world units a pixel at zoom 1 and 34.7225 at zoom 3; without a
  // window a world unit counts as a pixel, so 4.5 rounds up to 5.
  const struct {
    const char* name;
    bool window;
    double zoom;
    bool touchScreen;
    // The width is 4.5 pixels, or 18 on a touch screen, times the world units per pixel, rounded
    // once at the end: 4.5 * 104.1675 = 468.75 gives 469, 4.5 * 34.7225 = 156.25 gives 156.
    // Rounding before the factor of four would give 20 instead of 18 without a window.
    WORD width;
  } cases[] = {
      {"NoWindowHalfRoundsUp", false, 1.0, false, 5},
      {"NoWindowTouchScreen", false, 1.0, true, 18},
      {"Window", true, 1.0, false, 469},
      {"WindowZoomed", true, 3.0, false, 156},
      {"WindowTouchScreen", true, 1.0, true, 1875},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTouchScreenMode(c.touchScreen);
    dc.Exec_SetMappingAtZoom(window.client, c.zoom, SPoint(0, 0));
    // Without a context the event has no window to take a scale from, so the mapping set above has
    // no influence on those cases.
    event_OLEDrag drop(c.window ? &context : nullptr, event_OLEDrag::kDrop, SPoint(100, 50), nullptr, "LINKEV",
                       {"", "G-2", "", "", ""});
    const std::unique_ptr<kShape> feedback(link.Exec_Drop(drop));
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->Qry_Style().Qry_RawProfile(), c.width);
    // An outline over a copy of the item's figure.
    const auto* outline = dynamic_cast<const kCfWrap*>(feedback.get());
    ASSERT_NE(outline, nullptr);
    // Different pointers with equal bounds show that the outline holds a figure of its own rather
    // than the item's.
    EXPECT_NE(outline->Qry_Figure(), link.Qry_Figure());
    EXPECT_EQ(outline->Qry_Figure()->Qry_BoundingRect(), link.Qry_Figure()->Qry_BoundingRect());
  }
  SetTouchScreenMode(touch);
}

}  // namespace
