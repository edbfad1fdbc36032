/*
 * Runs the recalculation command on a circuit held by a fake drawing, forward and back. Make
 * builds a command from a path of ids, the shape's and then the member's, and optionally the line
 * the moved wire had before; the tests then call Exec_Do or Exec_Undo and check the circuit
 * itself. With that line, a wire that had an end on it follows the moved wire; without it, the
 * frame and world lines alone are brought up to date.
 */
#include "structures/circuits/kCmdRecalcCircuit.h"

#include "drawing/commands/kCmdKinds.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "structures/circuits/tests/CircuitFixtures.h"
#include "structures/startup/CircuitsStartup.h"
#include "structures/tests/FakeCmdDrawing.h"

#include <gtest/gtest.h>

namespace kcmdrecalccircuit_test {
using namespace circuit_fixtures;

class kCmdRecalcCircuitTest : public ::testing::Test {
protected:
  kCmdRecalcCircuitTest()
  {
    m_circuit = CircuitOf(
        {{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(500, 0), SPoint(500, 600)}, {SPoint(2000, 0), SPoint(2000, 600)}});
    // The holder gets plain pointers, so the fixture keeps the circuit and the other shape alive.
    m_drawing.holder.shapes = {{7, m_circuit.get()}, {8, &m_other}};
    InstallCircuits();
  }
  kCircuit& Circuit() { return *m_circuit; }
  std::unique_ptr<kCmd> Make(std::vector<DWORD> path, const olLn* former)
  {
    CmdRequest request;
    request.kind = "kCmdRecalcCircuit";
    request.path = std::move(path);
    if (former != nullptr)
      request.formerFigure = former->Clone();
    return MakeCmd(&m_drawing, request);
  }

  std::unique_ptr<kCircuit> m_circuit;
  kShape m_other;
  FakeCmdDrawing m_drawing;
  kDrawWndContext m_context;
};

TEST_F(kCmdRecalcCircuitTest, APathToAnythingButAWireInACircuitAnswers0AndChangesNothing)
{
  const olLn former(SPoint(0, 0), SPoint(1000, 0));
  struct Case {
    const char* name;
    std::vector<DWORD> path;
  };
  // 7 is the circuit, which has no member 99; 8 is a plain shape, not a circuit.
  const Case cases[] = {{"the circuit", {7}}, {"no such member", {7, 99}}, {"a wire in no circuit", {8, 1}}};
  for (const Case& c : cases) {
    std::unique_ptr<kCmd> cmd = Make(c.path, &former);
    ASSERT_NE(cmd, nullptr) << c.name;
    EXPECT_EQ(cmd->Qry_IsRecalc(), 1);
    EXPECT_EQ(cmd->Exec_Do(m_context), 0) << c.name;
  }
  EXPECT_EQ(WiresOf(Circuit())[1]->Qry_Start(), SPoint(500, 0));
}

TEST_F(kCmdRecalcCircuitTest, AMovedWireCarriesTheWireWhoseEndLayOnItAndTheFrameFollows)
{
  ceWire& bar = *WiresOf(Circuit())[0];
  // Read before the move: the stem's start (500, 0) lies on this line, and not on the moved one.
  const olLn former = bar.Qry_Line();
  bar.Exec_Offset(SPoint(0, -100));
  std::unique_ptr<kCmd> cmd = Make({7, bar.Qry_Id()}, &former);
  EXPECT_EQ(cmd->Exec_Do(m_context), 1);
  EXPECT_EQ(WiresOf(Circuit())[1]->Qry_Start(), SPoint(500, -100)) << "the stem followed";
  EXPECT_EQ(WiresOf(Circuit())[2]->Qry_Start(), SPoint(2000, 0)) << "a wire not on the bar stays";
  // The bar now lies at -100, and the frame reaches 5 units further.
  EXPECT_EQ(Circuit().Qry_FrameCache().Qry_BoundingRect().bottom, -105);
  EXPECT_EQ(bar.Qry_WorldStart(), SPoint(0, -100));
}

TEST_F(kCmdRecalcCircuitTest, WithoutAFigureOnlyTheRecalculationRunsAndUndoRecalculatesTheRestoredWires)
{
  ceWire& bar = *WiresOf(Circuit())[0];
  const GlobalBlock snapshot = Circuit().SaveToGlobalMem();
  bar.Exec_Offset(SPoint(0, -100));
  std::unique_ptr<kCmd> cmd = Make({7, bar.Qry_Id()}, nullptr);
  EXPECT_EQ(cmd->Exec_Do(m_context), 1);
  EXPECT_EQ(WiresOf(Circuit())[1]->Qry_Start(), SPoint(500, 0)) << "nothing joined";
  EXPECT_EQ(bar.Qry_WorldStart(), SPoint(0, -100));

  // Undo: the wires come back the way the earlier commands restore them, then the circuit follows.
  bar.SetCentreLine(olLn(SPoint(0, 0), SPoint(1000, 0)));
  // Only the centre line was put back above; the world line and the frame are left for this call
  // to recompute.
  cmd->Exec_Undo(m_context);
  EXPECT_EQ(bar.Qry_WorldStart(), SPoint(0, 0));
  EXPECT_EQ(Circuit().Qry_FrameCache().Qry_BoundingRect().bottom, -5);
  (void)snapshot;
}
}  // namespace kcmdrecalccircuit_test
