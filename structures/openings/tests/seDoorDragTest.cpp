/*
 * Drives a door in a room's wall through mouse drags and size events, then checks its hinge side,
 * angles, position and recorded commands. A drag runs in a fixed order: a press on a grip or the
 * body sets up a drag tracker, moves change the door with the room as its structure, and the end
 * hands a command to the fake machine and drops the tracker. The fixture shares one window, room,
 * drawing and machine between these steps, and the room owns the door that the tests reach through
 * a raw pointer.
 */
#include "geometry/figures/input/event_mouse.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/seDoor.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/FakeStructDimLine.h"
#include "structures/tests/StructureDrawing.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace sedoor_drag_test {
using namespace structure_fixtures;

// The fixtures' room with a door in the middle of its bottom wall, from (0, 0) to (1000, 0): 400
// wide and 127 thick, so its closed leaf runs from (331, 0) to (669, 0).
class seDoorDragTest : public ::testing::Test {
protected:
  seDoorDragTest()
  {
    // The structure's identifier has to match the first entry of the machine's path below, which
    // leads from the structure to the door.
    m_room->SetId(7);
    const seWall& bottom = *WallsOf(*m_room)[0];
    auto door = std::make_unique<seDoor>(static_cast<std::int32_t>(bottom.Qry_Id()), bottom.Qry_RefLine(), 0.5, 400.0,
                                         seDoor::kHingedAtStart, 127, 0, 1);
    // A new hinged door starts open at 90 degrees, so it is closed here to give the tests a leaf
    // lying in the wall.
    door->SetSwing(seDoor::kHingedAtStart, 0, 0);
    door->Qry_Style().SetProfile(kThickness);
    // The raw pointer is taken before the move; from then on the room owns the door, and m_door is
    // valid as long as m_room keeps it.
    m_door = door.get();
    m_doorId = m_room->Qry_Members().AddTail(std::move(door));
    m_room->Exec_Recalc();
    m_machine.drawing = &m_drawing;
    m_machine.path = {7, m_doorId};
  }

  // A press at the point; true when it took a grip.
  bool Press(const SPoint& point) { return m_door->Exec_BeginHandleDrag(point, m_window.context); }
  void MoveTo(const SPoint& point, unsigned keys = 0)
  {
    event_mouse move = m_window.Event(event_mouse::kMove, point, keys);
    m_door->Exec_DragMove(move, m_room.get());
  }
  // The point `degrees` counter-clockwise from +x about the centre, 300 away.
  static SPoint At(const SPoint& centre, double degrees)
  {
    // Rounding to whole units moves the point by less than one unit, at most about 0.14 degrees at
    // a radius of 300, so whole-degree results hold. At((331, 0), 60) gives (481, 260).
    const double radians = degrees * std::numbers::pi / 180.0;
    return SPoint(std::lround(centre.x + 300.0 * std::cos(radians)), std::lround(centre.y + 300.0 * std::sin(radians)));
  }

  EditingWindow m_window;
  // Declared before m_drawing, whose initializer dereferences it; members are built in declaration
  // order.
  std::unique_ptr<scStructure> m_room = ThickRoom();
  StructureDrawing m_drawing{*m_room};
  FakeCmdMachine m_machine;
  seDoor* m_door = nullptr;
  DWORD m_doorId = 0;
};

TEST_F(seDoorDragTest, PressingALeafGripChoosesTheHingeSide)
{
  // The closed leaf's start is the hinge end of a style-1 door: pressing it hangs the leaf at the
  // other end, closed; pressing the free end keeps the start side.
  m_door->SetSwing(seDoor::kHingedAtStart, 0, 30);
  ASSERT_TRUE(Press(SPoint(331, 0)));
  EXPECT_EQ(m_door->Qry_DoorStyle(), seDoor::kHingedAtEnd);
  EXPECT_EQ(m_door->Qry_Angle2(), 0);
  EXPECT_EQ(m_door->Qry_Style().Qry_DragTracker()->Qry_DragKind(), seDoor::kGripLeafStart);
  m_door->Qry_Style().Exec_RemoveDragTracker();

  // The first press left the door hung at the end, so this point is now its hinge end and the
  // press has to switch the leaf back to the start side.
  ASSERT_TRUE(Press(SPoint(669, 0)));
  EXPECT_EQ(m_door->Qry_DoorStyle(), seDoor::kHingedAtStart);
  EXPECT_EQ(m_door->Qry_Style().Qry_DragTracker()->Qry_DragKind(), seDoor::kGripLeafEnd);
  m_door->Qry_Style().Exec_RemoveDragTracker();

  EXPECT_FALSE(Press(SPoint(500, 0))) << "the middle of the leaf is no grip";
  EXPECT_EQ(m_door->Qry_Style().Qry_DragTracker(), nullptr);
}

TEST_F(seDoorDragTest, AnOldDoorTakesItsThicknessAtTheGripPress)
{
  m_door->SetThickness(0);
  // (300, 0) is the start of the opening: the centre at 500 less half the width of 400.
  ASSERT_TRUE(Press(SPoint(300, 0)));
  EXPECT_EQ(m_door->Qry_Thickness(), std::min(m_window.dc.Qry_Scale().UnitsToLogical(2.0, 4), 127));
  // The expected value above is itself computed from the window's scale, so this rules out both
  // sides being zero.
  EXPECT_GT(m_door->Qry_Thickness(), 0);
}

struct SwingCase {
  const char* name;
  // Direction of the mouse from the hinge, in degrees counter-clockwise from the closed leaf.
  double degrees;
  bool control;
  std::int32_t angle;
};

class seDoorSwingTest : public seDoorDragTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(seDoorSwingTest, DraggingTheFreeEndSwingsTheLeaf)
{
  const SwingCase& c = GetParam();
  // Pressing the free end keeps the hinge at the start, and as the leaf is still closed the hinge
  // lies on the wall line at (331, 0), the centre used for the move.
  ASSERT_TRUE(Press(SPoint(669, 0)));
  MoveTo(At(SPoint(331, 0), c.degrees), c.control ? event_mouse::kControl : 0U);
  EXPECT_EQ(m_door->Qry_DoorStyle(), seDoor::kHingedAtStart);
  EXPECT_EQ(m_door->Qry_Angle1(), c.angle);
}

// Without Control, a mouse one degree from 0, 90 or -90 is caught there, while 87 stays as it is.
// With Control the angle goes to the nearest multiple of 15: 83 is 7 from 90 and 8 from 75, so it
// becomes 90, and -37 becomes -30 for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Angles, seDoorSwingTest,
    ::testing::Values(SwingCase{"free at 60", 60, false, 60}, SwingCase{"89 caught square", 89, false, 90},
                      SwingCase{"87 stays", 87, false, 87}, SwingCase{"1 caught closed", 1, false, 0},
                      SwingCase{"-1 caught closed", -1, false, 0}, SwingCase{"-91 caught square", -91, false, -90},
                      SwingCase{"Ctrl 50 steps to 45", 50, true, 45}, SwingCase{"Ctrl 83 steps to 90", 83, true, 90},
                      SwingCase{"Ctrl 1 steps to 0", 1, true, 0}, SwingCase{"Ctrl -37 steps to -30", -37, true, -30},
                      SwingCase{"Ctrl 8 steps to 15", 8, true, 15}),
    [](const ::testing::TestParamInfo<SwingCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names and needs them
      // unique. "Ctrl -37 steps to -30" becomes "Ctrl__37_steps_to__30", and the minus of "-1
      // caught closed" leaves an underscore that keeps it apart from "1 caught closed".
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return name;
    });

TEST_F(seDoorDragTest, DraggingTheHingeEndSwingsTheLeafHungAtTheEnd)
{
  // Pressed at the start, the leaf hangs at (669, 0): positive swings to the left of its run from
  // the end to the start, below the wall here.
  ASSERT_TRUE(Press(SPoint(331, 0)));
  // The closed leaf points from the end to the start, at 180 degrees, so a mouse at 240 is a swing
  // of 60.
  MoveTo(At(SPoint(669, 0), 240));
  EXPECT_EQ(m_door->Qry_Angle2(), 60);
  // The swing to 60 put the hinge on the lower face, near (669, -64). Seen from there, the mouse
  // at (497, 246) is about 61 degrees above the wall's direction and the closed leaf's far end
  // (331, 0) about 11, which leaves 50, and Control steps that to 45.
  MoveTo(At(SPoint(669, 0), 125), event_mouse::kControl);
  EXPECT_EQ(m_door->Qry_Angle2(), -45) << "50 above, counted from the closed leaf about the hinge it swung to";
}

TEST_F(seDoorDragTest, EndingALeafDragRecordsOneDragStep)
{
  ASSERT_TRUE(Press(SPoint(669, 0)));
  MoveTo(At(SPoint(331, 0), 45));
  event_mouse up = m_window.Event(event_mouse::kLeftUp, At(SPoint(331, 0), 45));
  // The machine is first passed in here, so the one command expected below comes from the end of
  // the drag and not from its moves.
  EXPECT_TRUE(m_door->Exec_EndDrag(up, m_machine));
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdDrag 7103"});
  EXPECT_EQ(m_door->Qry_Style().Qry_DragTracker(), nullptr);
  EXPECT_EQ(m_door->Qry_Angle1(), 45);
}

TEST_F(seDoorDragTest, TheBodySlidesAlongItsWallAndOutsideAStructureNothingMoves)
{
  event_mouse down = m_window.Event(event_mouse::kMove, SPoint(500, 0));
  ASSERT_NE(m_door->Exec_BeginDrag(down), nullptr);
  // The wall is 1000 long, so x = 300 gives position 0.3; the 5 units off the wall line do not
  // count.
  MoveTo(SPoint(300, 5));
  EXPECT_DOUBLE_EQ(m_door->Qry_Position(), 0.3);
  // With a structure this point would slide the door to 0.7.
  event_mouse outside = m_window.Event(event_mouse::kMove, SPoint(700, 0));
  m_door->Exec_DragMove(outside, nullptr);
  EXPECT_DOUBLE_EQ(m_door->Qry_Position(), 0.3) << "no structure, no slide";
  event_mouse up = m_window.Event(event_mouse::kLeftUp, SPoint(300, 5));
  EXPECT_TRUE(m_door->Exec_EndDrag(up, m_machine));
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdDrag 7103"});
}

TEST_F(seDoorDragTest, ElemSizeTakesTheDimensionLinesOffBeforeAndPutsThemBackAfter)
{
  // The log is declared before the scoped fakes that record into it, so it is destroyed after
  // them.
  DimLineLog log;
  const ScopedFakeDimLines lines(log);
  FakeFeedbackSurface surface;
  m_window.dc.SetFeedbackSurface(&surface);
  // The lines that measure the door at a width, as the structure draws them.
  const auto linesAt = [&](double width) {
    // The width is changed just for this drawing and put back, and the log is returned as a copy,
    // so later clearing does not touch the result.
    const double kept = m_door->Qry_Width();
    m_door->SetWidth(width);
    log.clear();
    m_room->Draw_ElementDimLinesXor(m_window.dc, *m_door);
    m_door->SetWidth(kept);
    return log;
  };
  const DimLineLog before = linesAt(400.0);
  const DimLineLog after = linesAt(600.0);
  ASSERT_FALSE(before.empty());
  // If both widths drew the same lines, the order checked at the end could not tell old from new.
  ASSERT_NE(before, after) << "the lines measure the width";
  log.clear();
  event_shapeAttrib size(&m_window.context, "ELEMSIZE", "", "", "", 600, 0, 0);
  m_door->Ntfy_event(size, m_machine);
  EXPECT_DOUBLE_EQ(m_door->Qry_Width(), 600.0);
  EXPECT_EQ(m_machine.path, (Ids{7, m_doorId})) << "the door's identifier put back";
  // XOR drawing removes a line when it is drawn again, so the old lines must be repeated at width
  // 400 before the width changes, and the new ones drawn after it.
  DimLineLog offAndOn = before;
  offAndOn.insert(offAndOn.end(), after.begin(), after.end());
  EXPECT_EQ(log, offAndOn) << "the old lines off, the new ones on";

  // A door whose path names no structure changes all the same and draws no lines.
  log.clear();
  // The path now holds the door's identifier alone, so no structure remains once that is taken
  // off.
  m_machine.path = {m_doorId};
  event_shapeAttrib smaller(&m_window.context, "ELEMSIZE", "", "", "", 300, 0, 0);
  m_door->Ntfy_event(smaller, m_machine);
  EXPECT_DOUBLE_EQ(m_door->Qry_Width(), 300.0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5526", "kCmdMorphShape 5526"}));
}
}  // namespace sedoor_drag_test
