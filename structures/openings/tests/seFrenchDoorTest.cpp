/*
 * Checks the double-leaf door: its construction beside the other door kinds, the geometry of its
 * two leaves, its style cycle, its description and dragging either leaf. Leaf 1 hangs at the start
 * jamb and leaf 2 at the end jamb, and queries take the leaf number as an extra argument. The
 * active part links the steps, since a grip press sets it and the description reads it. Geometry
 * and event tests use a bare wall line, while drag tests put the door in a room that owns it.
 */
#include "structures/openings/seFrenchDoor.h"

#include "geometry/figures/input/event_mouse.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/OpeningMaker.h"
#include "structures/tests/EditingFixtures.h"
#include "tests/support/FakeStringTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace sefrenchdoor_test {
using namespace structure_fixtures;

// A wall 1000 long along x; the door in its middle, 800 wide and 127 thick: its closed leaves run
// from (131, 0) to (500, 0) and from (500, 0) to (869, 0).
const olLn kWall(SPoint(0, 0), SPoint(1000, 0));

// Both angles are set after construction. Leaves open to the same face when the angles have
// opposite signs, because the leaves are hung at opposite jambs.
seFrenchDoor French(std::int32_t angle1 = 0, std::int32_t angle2 = 0)
{
  seFrenchDoor door(7, kWall, 0.5, 800.0, 127);
  door.SetSwing(seDoor::kFrench, angle1, angle2);
  return door;
}

TEST(seFrenchDoorTest, EachDoorDropMakesItsKindWithItsConstructionValues)
{
  struct Case {
    const char* keyword;
    const char* className;
    std::int32_t style;
    std::int32_t overheadDepth;
    std::int32_t activePart;
  };
  // The two pocket doors share class and style and differ only in the active part, 1 for left and
  // 2 for right. The garage door alone starts with an overhead depth and with no active part.
  const Case cases[] = {
      {"DOORFRENCHADD", "seFrenchDoor", 3, 0, 1},      {"DOORGARAGEADD", "seGarageDoor", 4, 5320, 0},
      {"DOORSLIDINGADD", "seSlidingDoor", 5, 0, 1},    {"DOORPOCKETLEFTADD", "sePocketDoor", 6, 0, 1},
      {"DOORPOCKETRIGHTADD", "sePocketDoor", 6, 0, 2},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<seWallElement> made = MakeOpening(*FindElementDrop(c.keyword), 7, kWall, 0.5, 400.0);
    const auto* door = dynamic_cast<const seDoor*>(made.get());
    ASSERT_NE(door, nullptr) << c.keyword;
    EXPECT_STREQ(door->GetRuntimeClass()->m_lpszClassName, c.className) << c.keyword;
    EXPECT_EQ(door->Qry_DoorStyle(), c.style) << c.keyword;
    EXPECT_EQ(door->Qry_DoorKind(), c.style) << c.keyword;
    EXPECT_EQ(door->Qry_OverheadDepth(), c.overheadDepth) << c.keyword;
    EXPECT_EQ(door->Qry_ActivePart(), c.activePart) << c.keyword;
    EXPECT_EQ(door->Qry_Thickness(), 127) << c.keyword;
    EXPECT_EQ(door->Qry_ShowOverhead(), 1) << c.keyword;
    EXPECT_EQ(door->Qry_Angle1(), 0) << c.keyword;
    EXPECT_EQ(door->Qry_Angle2(), 0) << c.keyword;
    // Cloning through the base pointer must keep the derived class; a copy made as a plain door
    // would lose the kind.
    EXPECT_EQ(door->Clone()->GetRuntimeClass(), door->GetRuntimeClass()) << c.keyword;
  }
}

TEST(seFrenchDoorTest, EachLeafHangsAtItsOwnJambOnTheFaceItSwingsTo)
{
  struct Case {
    const char* name;
    std::int32_t angle1;
    std::int32_t angle2;
    SPoint hinge1;
    SPoint free1;
    SPoint hinge2;
    SPoint free2;
  };
  // Each closed leaf is 500 - 131 = 369 long. Open at 90 degrees, leaf 1 stands at x = 131 + 64 =
  // 195 and reaches y = 64 + 369 = 433, and leaf 2 mirrors it at 869 - 64 = 805.
  const Case cases[] = {
      {"closed", 0, 0, SPoint(131, 0), SPoint(500, 0), SPoint(869, 0), SPoint(500, 0)},
      {"both open to +y", 90, -90, SPoint(131, 64), SPoint(195, 433), SPoint(869, 64), SPoint(805, 433)},
      {"both open to -y", -90, 90, SPoint(131, -64), SPoint(195, -433), SPoint(869, -64), SPoint(805, -433)},
  };
  for (const Case& c : cases) {
    const seFrenchDoor door = French(c.angle1, c.angle2);
    olLn base;
    SPoint hinge;
    door.Qry_LeafBase(base, hinge, 1);
    EXPECT_TRUE(Near(base.Qry_End(), SPoint(500, 0))) << c.name;
    EXPECT_TRUE(Near(hinge, c.hinge1)) << c.name;
    // Leaf 2 runs from the middle to its jamb, so its free end is the start of the line, where
    // leaf 1 has it at the end.
    door.Qry_LeafBase(base, hinge, 2);
    EXPECT_TRUE(Near(base.Qry_Start(), SPoint(500, 0))) << c.name;
    EXPECT_TRUE(Near(hinge, c.hinge2)) << c.name;
    olLn line;
    door.Qry_LeafLine(line, 1);
    EXPECT_TRUE(Near(line.Qry_End(), c.free1)) << c.name;
    door.Qry_LeafLine(line, 2);
    EXPECT_TRUE(Near(line.Qry_Start(), c.free2)) << c.name;
    cfRect rect;
    EXPECT_TRUE(door.Qry_LeafRect(rect, 1)) << c.name << ": a closed leaf lies in the wall";
    EXPECT_TRUE(door.Qry_LeafRect(rect, 2)) << c.name;
    // Numbers beyond the two leaves give no rectangle, and neither does the call without a number,
    // which asks for the single leaf of a plain door.
    EXPECT_FALSE(door.Qry_LeafRect(rect, 3)) << c.name;
    EXPECT_FALSE(door.Qry_LeafRect(rect)) << c.name << ": the door's own leaf is none";
    olArc arc;
    // Comparing with zero is enough here because the cases hold just 0 and 90 or -90; small open
    // angles also have no arc.
    EXPECT_EQ(door.Qry_SwingArc(arc, 100.0, 1), c.angle1 != 0) << c.name;
    EXPECT_EQ(door.Qry_SwingArc(arc, 100.0, 2), c.angle2 != 0) << c.name;
  }
}

TEST(seFrenchDoorTest, StyleNextStepsBothLeavesMirrored)
{
  FakeCmdMachine machine;
  machine.path = {7};
  event_shapeAttrib next(nullptr, "STYLENEXT", "", "", "", 0, 0, 0);
  seFrenchDoor door = French();
  // Leaf 2 takes the negative of leaf 1 in every state. The cycle returns to closed leaves after
  // seven presses and, unlike that of a hinged door, does not pass through a doorway.
  const std::vector<std::pair<std::int32_t, std::int32_t>> states = {
      {45, -45}, {90, -90}, {135, -135}, {-135, 135}, {-90, 90}, {-45, 45}, {0, 0},
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    door.Ntfy_event(next, machine);
    EXPECT_EQ(std::make_pair(door.Qry_Angle1(), door.Qry_Angle2()), states[i]) << "press " << i + 1;
    EXPECT_EQ(door.Qry_DoorStyle(), seDoor::kFrench);
  }
  EXPECT_EQ(machine.commands.size(), 7U);
  EXPECT_EQ(machine.Qry_KindsAndTitles()[0], "kCmdMorphShape 5519");

  struct Case {
    const char* name;
    std::int32_t angle1;
    std::int32_t angle2;
    std::int32_t next1;
    std::int32_t next2;
  };
  // Leaf 1 decides the step and leaf 2 is set to mirror it. From 45 and -90 the next state is 90
  // and -90, whatever leaf 2 held. An angle of 30 is off the cycle, so both leaves close. With
  // leaf 1 closed the next state is 45 and -45, though leaf 2 stood at -60.
  const Case cases[] = {
      {"leaf 2 dragged to -90: made -45 first", 45, -90, 90, -90},
      {"leaf 1 dragged to 30: both close", 30, -45, 0, 0},
      {"leaf 2 alone open", 0, -60, 45, -45},
  };
  for (const Case& c : cases) {
    seFrenchDoor dragged = French(c.angle1, c.angle2);
    dragged.Ntfy_event(next, machine);
    EXPECT_EQ(dragged.Qry_Angle1(), c.next1) << c.name;
    EXPECT_EQ(dragged.Qry_Angle2(), c.next2) << c.name;
  }

  seFrenchDoor shown = French();
  event_shapeAttrib show(nullptr, "SHOWDOOR", "", "", "", 0, 0, 0);
  shown.Ntfy_event(show, machine);
  EXPECT_EQ(shown.Qry_DoorStyle(), seDoor::kFrench) << "no doorway switch for this kind";
}

TEST(seFrenchDoorTest, TheDescriptionReportsTheActiveLeaf)
{
  FakeStringTable strings;
  strings.Set(5465, "Open: %1°");
  seFrenchDoor door = French(45, -90);
  // A new French door has leaf 1 active, so its angle is the one reported.
  EXPECT_EQ(door.Qry_Description(0, 0), "Open: 45°");
  door.SetActivePart(2);
  EXPECT_EQ(door.Qry_Description(0, 0), "Open: 90°");
  // The active part is not archived, so a loaded door has 0 here, which names no leaf and leaves
  // nothing to report.
  door.SetActivePart(0);
  EXPECT_EQ(door.Qry_Description(0, 0), "") << "after loading";
}

class seFrenchDoorDragTest : public ::testing::Test {
protected:
  seFrenchDoorDragTest()
  {
    m_room->SetId(9);
    const seWall& bottom = *WallsOf(*m_room)[0];
    auto door = std::make_unique<seFrenchDoor>(static_cast<std::int32_t>(bottom.Qry_Id()), bottom.Qry_RefLine(), 0.5,
                                               800.0, 127);
    // The leaves start open, because closed ones would share the point (500, 0) as their free end
    // and a press there could not tell them apart.
    door->SetSwing(seDoor::kFrench, 45, -45);
    door->Qry_Style().SetProfile(kThickness);
    m_door = door.get();
    m_room->Qry_Members().AddTail(std::move(door));
    m_room->Exec_Recalc();
  }
  // The leaf's free end, where its grip sits.
  SPoint FreeEnd(int leaf) const
  {
    olLn line;
    m_door->Qry_LeafLine(line, leaf);
    // Leaf lines run in the wall's direction, so leaf 1 has its hinge at the start of the line and
    // leaf 2 at the end.
    return leaf == 1 ? line.Qry_End() : line.Qry_Start();
  }
  // 300 from the hinge, `degrees` counter-clockwise from the direction to `from`.
  static SPoint Toward(const SPoint& hinge, const SPoint& from, double degrees)
  {
    // Angles count from the direction to the closed leaf's far end rather than from the wall's
    // direction, which differs once the hinge has moved to a face.
    const double start = std::atan2(from.y - hinge.y, from.x - hinge.x);
    const double radians = start + degrees * std::numbers::pi / 180.0;
    return SPoint(std::lround(hinge.x + 300.0 * std::cos(radians)), std::lround(hinge.y + 300.0 * std::sin(radians)));
  }
  void MoveTo(const SPoint& point, unsigned keys = 0)
  {
    event_mouse move = m_window.Event(event_mouse::kMove, point, keys);
    m_door->Exec_DragMove(move, m_room.get());
  }

  EditingWindow m_window;
  std::unique_ptr<scStructure> m_room = ThickRoom();
  seFrenchDoor* m_door = nullptr;
};

TEST_F(seFrenchDoorDragTest, PressingALeafGripMakesItActiveAndKeepsTheStyle)
{
  // Starts with no active leaf, as after loading, so the 2 expected below must come from the
  // press.
  m_door->SetActivePart(0);
  ASSERT_TRUE(m_door->Exec_BeginHandleDrag(FreeEnd(2), m_window.context));
  EXPECT_EQ(m_door->Qry_ActivePart(), 2);
  EXPECT_EQ(m_door->Qry_Style().Qry_DragTracker()->Qry_DragKind(), seDoor::kGripLeafEnd);
  EXPECT_EQ(m_door->Qry_DoorStyle(), seDoor::kFrench);
  // The tracker of the first press is dropped before the next one, so the kind read afterwards
  // belongs to the new grip.
  m_door->Qry_Style().Exec_RemoveDragTracker();
  ASSERT_TRUE(m_door->Exec_BeginHandleDrag(FreeEnd(1), m_window.context));
  EXPECT_EQ(m_door->Qry_ActivePart(), 1);
  EXPECT_EQ(m_door->Qry_Style().Qry_DragTracker()->Qry_DragKind(), seDoor::kGripLeafStart);
  m_door->Qry_Style().Exec_RemoveDragTracker();
  EXPECT_FALSE(m_door->Exec_BeginHandleDrag(SPoint(500, 0), m_window.context)) << "between the leaves";
}

TEST_F(seFrenchDoorDragTest, LeafOneCatchesAtSquareAndStepsWithControlLeavingLeafTwo)
{
  ASSERT_TRUE(m_door->Exec_BeginHandleDrag(FreeEnd(1), m_window.context));
  olLn base;
  SPoint hinge;
  // The leaf is open at 45, so its hinge lies on the upper face, near (131, 64). The line from
  // there to (500, 0) drops about 10 degrees below the wall's direction, and that line is the zero
  // of the swing.
  m_door->Qry_LeafBase(base, hinge, 1);
  MoveTo(Toward(hinge, base.Qry_End(), 89.0));
  EXPECT_EQ(m_door->Qry_Angle1(), 90);
  EXPECT_EQ(m_door->Qry_Angle2(), -45) << "leaf 2 as it was";
  m_door->Qry_LeafBase(base, hinge, 1);
  // 52 is 7 away from 45 and 8 away from 60, so Control steps it to 45.
  MoveTo(Toward(hinge, base.Qry_End(), 52.0), event_mouse::kControl);
  EXPECT_EQ(m_door->Qry_Angle1(), 45) << "15-degree steps from the far end of the closed leaf";
  FakeCmdMachine machine;
  event_mouse up = m_window.Event(event_mouse::kLeftUp, SPoint(0, 0));
  EXPECT_TRUE(m_door->Exec_EndDrag(up, machine));
  // Two moves and one release leave a single command.
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdDrag 7103"});
}

TEST_F(seFrenchDoorDragTest, LeafTwoSwingsByItsOwnAngle)
{
  ASSERT_TRUE(m_door->Exec_BeginHandleDrag(FreeEnd(2), m_window.context));
  olLn base;
  SPoint hinge;
  // Leaf 2 hinges at the end jamb, so the zero direction for the move is towards its base line's
  // start, the middle of the door.
  m_door->Qry_LeafBase(base, hinge, 2);
  // Hung at the end, leaf 2 opens clockwise to the same face as leaf 1.
  MoveTo(Toward(hinge, base.Qry_Start(), -60.0));
  // -60 is too far from 0 and -90 to be caught, so the angle stays as dragged, and leaf 1 keeps
  // its 45 because a drag does not mirror the leaves as the style step does.
  EXPECT_EQ(m_door->Qry_Angle2(), -60);
  EXPECT_EQ(m_door->Qry_Angle1(), 45);
}
}  // namespace sefrenchdoor_test
