/*
 * Drags a whole circuit, or one wire in it, from press to release and checks the commands that
 * reach the machine. A press in the open middle of the U takes the body: only the cached frame
 * moves until the release turns the drag into one offset. A press on a wire takes that wire, and
 * the release gives one morph command with a snapshot. The steps run in a fixed order:
 * Exec_BeginDrag, the moves, then Exec_EndDrag.
 */
#include "geometry/figures/input/event_mouse.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/circuits/kCircuit.h"
#include "structures/circuits/tests/CircuitFixtures.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/MovesAloneCases.h"

#include <gtest/gtest.h>

namespace kcircuit_drag_test {
using namespace circuit_fixtures;
using structure_fixtures::EditingWindow;

// A U of three wires, 1000 wide and 600 high, dragged in a window of one unit a pixel.
class CircuitDrag : public ::testing::Test {
protected:
  event_mouse Mouse(int kind, const SPoint& point, const SPoint& anchor)
  {
    return event_mouse(&m_window.context, kind, 0, point, anchor);
  }
  // A whole drag from the anchor to the point.
  void Drag(const SPoint& anchor, const SPoint& point)
  {
    event_mouse down = Mouse(event_mouse::kLeftDown, anchor, anchor);
    ASSERT_NE(m_circuit->Exec_BeginDrag(down), nullptr);
    event_mouse move = Mouse(event_mouse::kMove, point, anchor);
    m_circuit->Exec_DragMove(move, nullptr);
    event_mouse up = Mouse(event_mouse::kLeftUp, point, anchor);
    EXPECT_TRUE(m_circuit->Exec_EndDrag(up, m_machine));
    EXPECT_EQ(m_circuit->Qry_Style().Qry_DragTracker(), nullptr) << "the circuit's tracker goes";
  }

  EditingWindow m_window;
  FakeCmdMachine m_machine;
  std::unique_ptr<kCircuit> m_circuit = CircuitOf(
      {{SPoint(0, 600), SPoint(0, 0)}, {SPoint(0, 0), SPoint(1000, 0)}, {SPoint(1000, 0), SPoint(1000, 600)}});
};

TEST_F(CircuitDrag, TheBodyMovesItsFrameAndEndsInOneMove)
{
  const SPoint centre = m_circuit->Qry_FrameCache().Qry_FigureCenter();
  // Inside the frame, away from every wire.
  event_mouse down = Mouse(event_mouse::kLeftDown, SPoint(500, 300), SPoint(500, 300));
  ASSERT_NE(m_circuit->Exec_BeginDrag(down), nullptr);
  EXPECT_EQ(m_circuit->Qry_SelectedMember(), nullptr);
  m_circuit->Exec_DragTo(SPoint(530, 280), nullptr);
  // Each move is measured from the press, not from the move before: (500, 300) to (540, 250) is
  // (40, -50). Adding up both moves would give (70, -70).
  m_circuit->Exec_DragTo(SPoint(540, 250), nullptr);
  EXPECT_EQ(m_circuit->Qry_FrameCache().Qry_FigureCenter(), SPoint(centre.x + 40, centre.y - 50));
  EXPECT_EQ(WiresOf(*m_circuit)[1]->Qry_Start(), SPoint(0, 0)) << "only the frame moves while dragging";
  event_mouse up = Mouse(event_mouse::kLeftUp, SPoint(540, 250), SPoint(500, 300));
  EXPECT_TRUE(m_circuit->Exec_EndDrag(up, m_machine));
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdOffset 5553"});
  EXPECT_EQ(m_machine.commands[0].offset, SPoint(40, -50));
  EXPECT_EQ(m_circuit->Qry_FrameCache().Qry_FigureCenter(), centre) << "the frame is the members' again";
}

TEST_F(CircuitDrag, AMoveThatKeepsTheDependentsClearsItsMark)
{
  for (const MovesAloneCase& c : kMovesAloneCases) {
    // One circuit and one machine serve the cases in turn, so the former case's command has to go
    // before the count below, and both marks are set afresh.
    m_machine.commands.clear();
    m_circuit->SetFlag(1, 0x2, c.flag);
    m_circuit->SetEditState(c.copyMark ? 0x2 : 0);
    Drag(SPoint(500, 300), SPoint(510, 300));
    EXPECT_EQ(m_circuit->Qry_Flag(1, 0x2), 0U) << c.name;
    EXPECT_EQ(m_circuit->Qry_StateFlag(0x2), 0U) << c.name;
    EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdOffset 5553"}) << c.name;
  }
}

TEST_F(CircuitDrag, AMemberDragIsOneChangeOfTheCircuit)
{
  // The bottom wire pulled down by 100; its own end-of-drag commands are dropped.
  Drag(SPoint(500, 0), SPoint(500, -100));
  const std::vector<ceWire*> wires = WiresOf(*m_circuit);
  const auto* bottom = dynamic_cast<const ceWire*>(m_circuit->Qry_SelectedMember());
  ASSERT_NE(bottom, nullptr) << "the dragged wire stays selected";
  EXPECT_EQ(bottom->Qry_Start().y, -100);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5553"});
  // Undo gives the circuit as the drag found it.
  kCircuit restored;
  LoadObjectFromGlobalMem(restored, m_machine.commands[0].snapshot);
  // The snapshot must date from before the drag. The bottom wire lay at y 0 then; a snapshot taken
  // later would show it at -100.
  for (const ceWire* wire : WiresOf(restored))
    EXPECT_GE(std::min(wire->Qry_Start().y, wire->Qry_End().y), 0);
}
}  // namespace kcircuit_drag_test
