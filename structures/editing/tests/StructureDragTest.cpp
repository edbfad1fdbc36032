/*
 * Takes a structure through press, move and release, and checks the commands that the release
 * hands to the machine. Dragging the body or the rotation handle leaves the change to offset or
 * rotate commands, which the dependents that are not selected share. Dragging a member changes the
 * structure itself and records one morph command with the state before it. Exec_EndDrag needs a
 * drag begun and moved first, so the tests keep to that order.
 */
#include "geometry/PointMath.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/MovesAloneCases.h"

#include <gtest/gtest.h>
#include <numbers>

namespace structure_drag_test {
using namespace structure_fixtures;

class StructureDragTest : public ::testing::Test {
protected:
  StructureDragTest()
  {
    // The structure is at path {1, 2} and its two dependents at {1, 7} and {1, 8}. Only {1, 8} is
    // selected, so {1, 7} is the one expected to get a command.
    m_drawing.shapesByPath[{1, 7}] = &m_follower;
    m_drawing.shapesByPath[{1, 8}] = &m_selectedFollower;
    m_drawing.selectedPaths.insert({1, 8});
    m_machine.drawing = &m_drawing;
    m_machine.path = {1, 2};
  }
  void Drag(const SPoint& from, const SPoint& to)
  {
    event_mouse down = m_window.Event(event_mouse::kMove, from);
    // A fatal assertion leaves this helper and not the test that called it, so a failed press
    // shows up again in the checks that follow the call.
    ASSERT_NE(m_room->Exec_BeginDrag(down), nullptr);
    event_mouse move = m_window.Event(event_mouse::kMove, to);
    m_room->Exec_DragMove(move, nullptr);
    event_mouse up = m_window.Event(event_mouse::kLeftUp, to);
    EXPECT_TRUE(m_room->Exec_EndDrag(up, m_machine));
    EXPECT_EQ(m_room->Qry_Style().Qry_DragTracker(), nullptr);
  }

  EditingWindow m_window;
  FakeEditingDrawing m_drawing;
  kShape m_follower;
  kShape m_selectedFollower;
  FakeCmdMachine m_machine;
  std::unique_ptr<scStructure> m_room = ThickRoom();
};

TEST_F(StructureDragTest, ABodyDragMovesTheStructureAndItsUnselectedDependentsByOneOffset)
{
  const std::vector<BYTE> before = Stored(*m_room);
  Drag(SPoint(500, 300), SPoint(600, 350));
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdOffset 5553", "kCmdOffset 5553"}));
  EXPECT_EQ(m_machine.commands[0].path, (Ids{1, 7})) << "the dependent that is not selected";
  // The offset is release less press: (600 - 500, 350 - 300) = (100, 50). The dependent's command
  // comes before the structure's own.
  for (const CmdRequest& command : m_machine.commands)
    EXPECT_EQ(command.offset, SPoint(100, 50));
  EXPECT_EQ(m_machine.commands[1].path, (Ids{1, 2}));
  EXPECT_EQ(Stored(*m_room), before) << "the command moves the structure, the drag only its frame";
}

TEST_F(StructureDragTest, FlagTwoOrTheDraggedCopyMarkKeepsTheDependentsOnceAndIsCleared)
{
  for (const MovesAloneCase& c : kMovesAloneCases) {
    // The machine is shared by all cases, so the commands of the last one are cleared. The room
    // can be reused at the same points because a body drag does not move it.
    m_machine.commands.clear();
    m_room->SetFlag(1, 0x2, c.flag);
    m_room->SetEditState(c.copyMark ? 0x2 : 0);
    Drag(SPoint(500, 300), SPoint(600, 350));
    EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdOffset 5553"}) << c.name;
    // The drag has to clear both marks itself, or they would hold the dependents back in the next
    // drag too.
    EXPECT_EQ(m_room->Qry_Flag(1, 0x2), 0U) << c.name;
    EXPECT_EQ(m_room->Qry_StateFlag(0x2), 0U) << c.name;
  }
}

TEST_F(StructureDragTest, TheRotationHandleTurnsTheStructureAboutTheFrameCentre)
{
  // The handle sits to the right of the frame; dragging it straight up turns a quarter.
  const SPoint centre = m_room->Qry_Frame().Qry_FigureCenter();
  const SPoint handle = m_room->Qry_RotateHandlePoint(m_window.dc);
  m_room->Exec_BuildHandles(m_window.dc);
  ASSERT_TRUE(m_room->Exec_BeginHandleDrag(handle, m_window.context));
  // The target is straight above the centre, so the angle goes from 0 to 90 degrees; the distance
  // of 400 does not enter into it.
  event_mouse move = m_window.Event(event_mouse::kMove, SPoint(centre.x, centre.y + 400));
  m_room->Exec_DragMove(move, nullptr);
  event_mouse up = m_window.Event(event_mouse::kLeftUp, move.point);
  EXPECT_TRUE(m_room->Exec_EndDrag(up, m_machine));
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdRotate 7102", "kCmdRotate 7102"}));
  for (const CmdRequest& command : m_machine.commands) {
    EXPECT_NEAR(command.angle, std::numbers::pi / 2.0, 1e-6);
    // The dependent turns about the structure's centre and not its own, which keeps the two in
    // place relative to each other.
    EXPECT_EQ(command.centre, centre);
  }
}

TEST_F(StructureDragTest, AMemberDragIsOneChangeHoldingTheStructureBeforeIt)
{
  const std::vector<BYTE> before = Stored(*m_room);
  // Press on the left wall and drag it to the right.
  Drag(SPoint(2, 300), SPoint(102, 300));
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5553"});
  // The snapshot is loaded into a separate structure, so its bytes can be compared with the
  // earlier ones while the room keeps its moved wall.
  scStructure restored;
  LoadObjectFromGlobalMem(restored, m_machine.commands[0].snapshot);
  EXPECT_EQ(Stored(restored), before);
  EXPECT_NE(Stored(*m_room), before) << "the member moved";
  kShape* focus = nullptr;
  EXPECT_TRUE(m_room->Qry_FocusMember(focus)) << "the member stays selected";
}
}  // namespace structure_drag_test
