/*
 * Runs a command machine over a drawing whose one shape lies close to the coordinate limit, and
 * follows that shape's bounds through a run, an undo and a second run. The steps share one machine
 * and one log, so their order matters: the undo needs the snapshot kept by the first run, and the
 * second run needs the undo before it.
 */
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"

#include <gtest/gtest.h>

namespace drawing_machine_test {
namespace {

// A real drawing of one layer holding one shape, edited through a command machine in a window.
class DrawingMachineTest : public DrawingWindowTest {
protected:
  DrawingMachineTest()
  {
    drawing.Exec_AddLayer("A")->Exec_AddShape(std::make_unique<FakeMember>(SRect(8388000, 1000, 8389000, 0)), false);
    drawing.Exec_ActivateLayer("A");
  }

  SRect ShapeBounds() { return drawing.Qry_Layer("A")->Qry_Shapes().Qry_Members().front()->Qry_Bounds(); }
  std::vector<std::string> LayerNames()
  {
    std::vector<std::string> names;
    drawing.Qry_LayerNames(names);
    return names;
  }
};

TEST_F(DrawingMachineTest, ADrawingPastHalfTheMaximumIsRecentredAndUndoneBySnapshot)
{
  auto machine = std::make_unique<kCmdMachine>(&drawing);
  machine->Exec_AddCmd(std::make_unique<FakeCmd>(log, "A", 1));
  ASSERT_EQ(machine->Exec_Do(context), 1);
  // The centre of the bounds is (8388500, 500); moving it to the origin turns left 8388000 into
  // -500 and top 1000 into 500.
  EXPECT_EQ(ShapeBounds(), SRect(-500, 500, 500, -500));
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"A"}) << "the temporary layer is gone";
  EXPECT_TRUE(machine->Qry_HasUndoSnapshot());

  log.clear();
  machine->Exec_Undo(context);
  EXPECT_EQ(ShapeBounds(), SRect(8388000, 1000, 8389000, 0));
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), "A");
  EXPECT_EQ(std::count(log.begin(), log.end(), "undo A"), 1);

  // Emptied so that the count of "do A" below covers the second run alone.
  log.clear();
  ASSERT_EQ(machine->Exec_Do(context), 1);
  EXPECT_EQ(ShapeBounds(), SRect(-500, 500, 500, -500)) << "the moved state loaded again";
  EXPECT_EQ(std::count(log.begin(), log.end(), "do A"), 0) << "no command runs again";
}
}  // namespace
}  // namespace drawing_machine_test
