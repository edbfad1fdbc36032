/*
 * Drives a form layout through input events: clicks, the delete and arrow keys, style edits, drags
 * of the whole layout or of one line's end, and moves with Ctrl held. The fixture has three lines
 * and a tag halfway along the vertical one, and a fake machine collects the commands the layout
 * records. Where a command carries a snapshot, several tests load it back to see that it holds the
 * state before the edit. A drag goes through Exec_BeginDrag, Exec_DragMove and Exec_EndDrag in
 * that order, and the last of them records the result.
 */
#include "core/display/DragRecord.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksText.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/formlayout/tests/FormLayoutFixtures.h"
#include "structures/tests/EditingFixtures.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace kformlayout_edit_test {
using namespace form_fixtures;
constexpr UINT kVkDelete = 46;
constexpr UINT kVkRight = 0x27;

class kFormLayoutEditTest : public ::testing::Test {
protected:
  // Loops over cases also call this by hand to get a fresh layout and a fresh tag pointer. It
  // leaves machine.commands alone, so those loops clear the list themselves.
  void SetUp() override
  {
    std::vector<std::unique_ptr<kShape>> lines;
    for (const auto& [from, to] :
         {std::pair(SPoint(0, 0), SPoint(8000, 0)), std::pair(SPoint(0, 6000), SPoint(8000, 6000)),
          std::pair(SPoint(0, 0), SPoint(0, 6000))})
      lines.push_back(std::make_unique<flLine>(from, to));
    layout = std::make_unique<kFormLayout>(lines);
    layout->Qry_Style().SetProfile(100);
    layout->Exec_ApplyStyleToParts();
    auto owned = std::make_unique<flInline>(3, olLn(), 0.5, 600.0, nullptr);
    tag = owned.get();
    // The member list owns the tag from here on, so the raw pointer is good only as long as that
    // member lives.
    layout->Qry_FormMembers().AddTail(std::move(owned));
    layout->Exec_Recalc();
    machine.path = {layout->Qry_Id()};
  }

  // Sends a button release whose two points are the same, which the layout takes as a click and
  // not as a drag, and returns the member selected by it.
  kShape* Select(const SPoint& at)
  {
    event_mouse click(&window, event_mouse::kLeftUp, 0, at, at);
    layout->Ntfy_event(click, machine);
    return layout->Qry_SelectedMember();
  }
  // Ids follow the order in SetUp: 1 is the lower line, 2 the upper and 3 the vertical one. Asking
  // for a member that is not a line makes the reference cast throw, which fails the test.
  flLine& Line(DWORD id)
  {
    kShape* shape = nullptr;
    EXPECT_TRUE(layout->Qry_Members().Lookup(id, shape));
    return dynamic_cast<flLine&>(*shape);
  }
  void Press(UINT key)
  {
    event_keyboard event(event_keyboard::kKeyDown, key, 1, &window);
    layout->Ntfy_event(event, machine);
  }

  const kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  // The declaration order matters: the device draws on the bitmap, dc keeps the address of the
  // device and window that of dc, so each must be built before and destroyed after the one that
  // uses it.
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc{&device, scale, false};
  kDrawWndContext window{nullptr, &dc};
  std::unique_ptr<kFormLayout> layout;
  flInline* tag = nullptr;
  FakeCmdMachine machine;
};

TEST_F(kFormLayoutEditTest, DeleteRemovesALineWithItsTagsOrATagAndKeepsThreeLines)
{
  // The vertical line and its tag go; one undoable step.
  ASSERT_EQ(Select(SPoint(0, 1000)), &Line(3));
  // The click at y 1000 was clear of the tag at 3000, so the line is what goes, and the tag
  // follows because its host is gone.
  Press(kVkDelete);
  ASSERT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5048"}));
  EXPECT_EQ(layout->Qry_Members().Qry_Count(), 2u) << "the line and its tag";
  EXPECT_EQ(layout->Qry_SegmentCache().size(), 2u) << "recalculated";
  // Two lines left: a line stays.
  ASSERT_EQ(Select(SPoint(4000, 0)), &Line(1));
  // A line can be deleted while there are three, but not when only two remain. The refused key
  // press records nothing, so the count of commands stays at 1.
  Press(kVkDelete);
  EXPECT_EQ(machine.commands.size(), 1u);
  EXPECT_EQ(layout->Qry_Members().Qry_Count(), 2u);
  // The snapshot takes the layout back.
  LoadObjectFromGlobalMem(*layout, machine.commands[0].snapshot);
  // Three lines and the tag make 4, so the snapshot was taken before the delete.
  EXPECT_EQ(layout->Qry_Members().Qry_Count(), 4u);
}

TEST_F(kFormLayoutEditTest, DeleteOnATagRemovesOnlyTheTag)
{
  ASSERT_EQ(Select(SPoint(0, 3000)), tag);
  Press(kVkDelete);
  // Deleting a tag has a title of its own, unlike the 5048 of a line.
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5043"}));
  EXPECT_EQ(layout->Qry_Members().Qry_Count(), 3u);
}

TEST_F(kFormLayoutEditTest, AnArrowKeyGoesToTheSelectedMemberOnItsPath)
{
  ASSERT_EQ(Select(SPoint(4000, 6000)), &Line(2));
  Press(kVkRight);
  ASSERT_FALSE(machine.commands.empty());
  EXPECT_EQ(machine.commands[0].kind, "kCmdOffset");
  EXPECT_EQ(machine.commands[0].path, (std::vector<DWORD>{layout->Qry_Id(), 2}));
  EXPECT_EQ(machine.path, std::vector<DWORD>{layout->Qry_Id()}) << "the id is popped again";
}

TEST_F(kFormLayoutEditTest, LineWidthIsHeldBetweenItsLimitsAndAnUnchangedWidthRecordsNothing)
{
  // 20 and 200 twips of this scale, a quarter of each: 41 and 416.
  const int thinnest = scale.TwipsToLogical(20.0) / 4;
  // With 1440 twips to the inch, 200 twips are 200 / 1440 * 10 * 1200, about 1667 units, and the
  // whole quarter of that is 416.
  const int widest = scale.TwipsToLogical(200.0) / 4;
  struct Case {
    const char* name;
    int asked;
    int expected;
    std::vector<std::string> recorded;
  };
  // The first case asks for 41 - 3 = 38 and gets 41, the second asks for 416 + 50 = 466 and gets
  // 416. The fixture's own width is 100, so the last case changes nothing.
  const Case cases[] = {{"below", thinnest - 3, thinnest, {"kCmdMorphShape 5533"}},
                        {"above", widest + 50, widest, {"kCmdMorphShape 5533"}},
                        {"between", 200, 200, {"kCmdMorphShape 5533"}},
                        {"unchanged", 100, 100, {}}};
  for (const Case& c : cases) {
    SetUp();
    machine.commands.clear();
    event_shapeAttrib event(&window, "LineWidth", "", "", "", c.asked, 0, 0);
    layout->Ntfy_event(event, machine);
    EXPECT_EQ(layout->Qry_Style().Qry_RawProfile(), c.expected) << c.name;
    EXPECT_EQ(machine.Qry_KindsAndTitles(), c.recorded) << c.name;
    EXPECT_EQ(Line(1).Qry_Style().Qry_RawProfile(), c.expected) << c.name << ": the lines follow";
    // The unchanged case has no command and so no snapshot to load. Loading comes last because it
    // overwrites the state checked above.
    if (!machine.commands.empty()) {
      LoadObjectFromGlobalMem(*layout, machine.commands[0].snapshot);
      EXPECT_EQ(layout->Qry_Style().Qry_RawProfile(), 100) << c.name << ": the record holds the width before";
    }
  }
}

TEST_F(kFormLayoutEditTest, SetTextIsIgnoredButTheMembersTakeTheLayoutsStyle)
{
  // Set on the layout alone, so the members still have 100 until the event passes the style on to
  // them.
  layout->Qry_Style().SetProfile(250);
  event_shapeAttrib event(&window, "SETTEXT", "Rows", "", "", 0, 0, 0);
  layout->Ntfy_event(event, machine);
  EXPECT_TRUE(machine.commands.empty());
  EXPECT_EQ(layout->Qry_Style().Qry_Text(), nullptr) << "no text is set";
  EXPECT_EQ(Line(1).Qry_Style().Qry_RawProfile(), 250);
  EXPECT_EQ(tag->Qry_Style().Qry_RawProfile(), 250);
}

TEST_F(kFormLayoutEditTest, PropertiesWithoutASelectedMemberEditTheLayoutsStyle)
{
  // No click comes first, so there is no selected member to take the command.
  event_cmd properties(33350, &window);
  layout->Ntfy_event(properties, machine);
  ASSERT_EQ(machine.commands.size(), 1u);
  EXPECT_EQ(machine.commands[0].kind, "kCmdEditStyle");
  EXPECT_EQ(machine.commands[0].description, "Form Layout Properties");
  EXPECT_EQ(machine.commands[0].pages, (std::vector<UINT>{1021, 1022}));
}

TEST_F(kFormLayoutEditTest, ContextMenuAndHandlesGoToTheSelectedMember)
{
  EXPECT_EQ(layout->Qry_ContextMenuId(), kFormLayout::kContextMenu);
  Select(SPoint(0, 3000));
  EXPECT_EQ(layout->Qry_ContextMenuId(), tag->Qry_ContextMenuId());
}

TEST_F(kFormLayoutEditTest, DraggingTheWholeLayoutMovesItsBoundsUntilTheReleaseRecordsOneOffset)
{
  // The point is in the middle of the frame and on no line, and nothing is selected, so the drag
  // takes the layout as a whole.
  event_mouse press(&window, event_mouse::kLeftDown, event_mouse::kLeftButton, SPoint(4000, 3000), SPoint(4000, 3000));
  ASSERT_NE(layout->Exec_BeginDrag(press), nullptr);
  const SRect bounds = layout->Qry_BoundsRect().Qry_BoundingRect();
  event_mouse move(&window, event_mouse::kMove, event_mouse::kLeftButton, SPoint(5000, 2500), SPoint(4000, 3000));
  layout->Exec_DragMove(move, nullptr);
  EXPECT_EQ(layout->Qry_BoundsRect().Qry_BoundingRect().left, bounds.left + 1000);
  EXPECT_EQ(Line(1).Qry_Start(), SPoint(0, 0)) << "the lines stay until the release";
  ASSERT_TRUE(layout->Exec_EndDrag(move, machine));
  ASSERT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdOffset 5553"}));
  // The pointer went from (4000, 3000) to (5000, 2500), which is 1000 to the right and 500 down.
  EXPECT_EQ(machine.commands[0].offset, SPoint(1000, -500));
  // The release leaves the actual move to the recorded command, so the bounds return to the lines,
  // which have not moved.
  EXPECT_EQ(layout->Qry_BoundsRect().Qry_BoundingRect(), bounds) << "back on the lines";
  EXPECT_FALSE(layout->Qry_IsDragging());
}

TEST_F(kFormLayoutEditTest, DraggingALinesEndKeepsItsTagsFromTheEndThatStayedAndRecordsOneMorph)
{
  struct Case {
    const char* name;
    std::int32_t kind;
    SPoint from;
    SPoint to;
    // The tag's distance from the line's start after the drag.
    double fromStart;
  };
  // The vertical line runs from (0, 0) to (0, 6000); its tag sits at 3000.
  const Case cases[] = {{"end", flLine::kDragEndGrip, SPoint(0, 6000), SPoint(0, 9000), 3000.0},
                        {"start", flLine::kDragStartGrip, SPoint(0, 0), SPoint(0, 2000), 1000.0}};
  for (const Case& c : cases) {
    SetUp();
    machine.commands.clear();
    flLine& line = Line(3);
    ASSERT_EQ(Select(SPoint(0, 1500)), &line) << c.name;
    event_mouse press(&window, event_mouse::kLeftDown, event_mouse::kLeftButton, c.from, c.from);
    ASSERT_NE(layout->Exec_BeginDrag(press), nullptr) << c.name;
    // The grip decides the line's own drag kind.
    line.Qry_Style().Exec_RemoveDragTracker();
    // The tracker from the press is gone by now, so this one alone decides which end follows the
    // mouse.
    line.Qry_Style().Exec_BeginDragTracker(line, line.Qry_Bounds(), c.kind, c.from);
    event_mouse move(&window, event_mouse::kMove, event_mouse::kLeftButton, c.to, c.from);
    layout->Exec_DragMove(move, nullptr);
    ASSERT_TRUE(layout->Exec_EndDrag(move, machine)) << c.name;

    EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5553"})) << c.name;
    const double length = line.Qry_JoinedLine().Qry_Length();
    EXPECT_NEAR(tag->Qry_Position() * length, c.fromStart, 1.0) << c.name;
    EXPECT_EQ(layout->Qry_SelectedMember(), &line) << c.name << ": still selected";
    EXPECT_FALSE(layout->Qry_IsDragging()) << c.name;
    EXPECT_FALSE(line.Qry_IsDragging()) << c.name;
    // The record holds the layout before the drag.
    LoadObjectFromGlobalMem(*layout, machine.commands[0].snapshot);
    EXPECT_EQ(Line(3).Qry_End(), SPoint(0, 6000)) << c.name;
    EXPECT_EQ(Line(3).Qry_Start(), SPoint(0, 0)) << c.name;
  }
}

TEST(FormLayoutCtrlDrag, ALineOffersAParallelLine)
{
  // The text is the line's angle in whole degrees, which a drop then uses to make a parallel line.
  // It ignores which end comes first, so the falling line gives 135 and not -45. A rise of 1745
  // over 100000 is about one degree and is straightened to 0, and likewise 89 becomes 90.
  struct Case {
    const char* name;
    SPoint start;
    SPoint end;
    const char* text;
  } cases[] = {
      {"horizontal", SPoint(0, 0), SPoint(100000, 0), "0"},
      {"vertical", SPoint(0, 0), SPoint(0, 100000), "90"},
      {"rising to the right (y grows upwards)", SPoint(0, 0), SPoint(100000, 100000), "45"},
      {"falling to the right", SPoint(0, 100000), SPoint(100000, 0), "135"},
      {"a degree off horizontal", SPoint(0, 0), SPoint(100000, 1745), "0"},
      {"a degree off vertical", SPoint(0, 0), SPoint(1745, 100000), "90"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<kShape>> lines;
    lines.push_back(std::make_unique<flLine>(c.start, c.end));
    // Far above the first line, so that only the first is under the pointer.
    lines.push_back(std::make_unique<flLine>(SPoint(0, 900000), SPoint(5000, 900000)));
    kFormLayout layout(lines);
    structure_fixtures::EditingWindow window;
    FakeCmdMachine machine;
    const SPoint onLine((c.start.x + c.end.x) / 2, (c.start.y + c.end.y) / 2);
    event_mouse move = window.Event(event_mouse::kMove, onLine, event_mouse::kControl);
    layout.Ntfy_event(move, machine);
    const kDrawWndContext::DragData data = window.context.TakeDragData();
    ASSERT_EQ(data.block.Size(), DragRecord::kSize) << c.name;
    const std::vector<char> bytes(data.block.Data(), data.block.Data() + data.block.Size());
    // The record starts as zeros, which also end the copied texts, since the copies leave out the
    // terminator. Comparing all the bytes proves that nothing else in the record is filled in.
    std::vector<char> expected(DragRecord::kSize, 0);
    std::memcpy(&expected[0], "ADDLINE", 7);
    std::memcpy(&expected[292], c.text, std::strlen(c.text));
    std::memcpy(&expected[324], "ADDLINE", 7);
    EXPECT_EQ(bytes, expected) << c.name;
  }
}

TEST(FormLayoutCtrlDrag, AMoveWithoutCtrlOffersNothing)
{
  std::vector<std::unique_ptr<kShape>> lines;
  lines.push_back(std::make_unique<flLine>(SPoint(0, 0), SPoint(100000, 0)));
  kFormLayout layout(lines);
  structure_fixtures::EditingWindow window;
  FakeCmdMachine machine;
  // The pointer is on the line, so the missing Ctrl flag alone explains the empty block.
  event_mouse move = window.Event(event_mouse::kMove, SPoint(50000, 0));
  layout.Ntfy_event(move, machine);
  EXPECT_TRUE(window.context.TakeDragData().block.IsNull());
}
}  // namespace kformlayout_edit_test
