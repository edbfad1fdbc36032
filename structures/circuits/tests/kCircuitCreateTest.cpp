#include "geometry/figures/input/event_mouse.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/circuits/kCircuit.h"
#include "structures/circuits/tests/CircuitFixtures.h"
#include "structures/tests/EditingFixtures.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <sstream>

namespace kcircuit_create_test {
using namespace circuit_fixtures;
using structure_fixtures::EditingWindow;

// A new circuit of width 10 drawn in a window of one unit a pixel: C is 10, H 5.
class CircuitCreate : public ::testing::Test {
protected:
  CircuitCreate() { Restart(); }
  // A new, empty circuit to draw.
  void Restart()
  {
    m_circuit = std::make_unique<kCircuit>();
    m_circuit->Qry_Style().SetProfile(kWidth);
  }
  // One event; true when the drawing ended.
  bool Step(int kind, const SPoint& point, unsigned keys = 0)
  {
    event_mouse event(&m_window.context, kind, keys, point, point);
    return m_circuit->Exec_CreateStep(event, m_machine);
  }
  // Presses at each corner in turn, moving there first.
  void Corners(const std::vector<SPoint>& corners)
  {
    for (const SPoint& corner : corners) {
      ASSERT_FALSE(Step(event_mouse::kMove, corner));
      ASSERT_FALSE(Step(event_mouse::kLeftDown, corner));
    }
  }
  std::vector<olLn> Lines() const
  {
    std::vector<olLn> lines;
    for (const ceWire* wire : WiresOf(*m_circuit))
      lines.push_back(wire->Qry_Line());
    return lines;
  }

  EditingWindow m_window;
  FakeCmdMachine m_machine;
  std::unique_ptr<kCircuit> m_circuit;
};

TEST_F(CircuitCreate, TheFirstPressStartsARubberBandAndCapturesTheMouse)
{
  ASSERT_FALSE(Step(event_mouse::kLeftDown, SPoint(0, 0)));
  EXPECT_TRUE(m_circuit->Qry_IsCreating());
  EXPECT_EQ(m_window.context.captures, 1);
  ASSERT_EQ(Lines().size(), 1U);
  EXPECT_EQ(Lines()[0].Qry_End(), SPoint(0, 0)) << "a zero-length rubber band";
  EXPECT_EQ(WiresOf(*m_circuit)[0]->Qry_Width(), kWidth) << "the circuit's style";
  // The pointer snaps to 15 degrees about the band's start unless Ctrl is held.
  Step(event_mouse::kMove, SPoint(1000, 30));
  EXPECT_EQ(Lines()[0].Qry_End(), SPoint(1000, 0));
  Step(event_mouse::kMove, SPoint(1000, 30), event_mouse::kControl);
  EXPECT_EQ(Lines()[0].Qry_End(), SPoint(1000, 30));
  EXPECT_EQ(m_window.context.Qry_CursorPriority(), 5);
}

TEST_F(CircuitCreate, ClosingNearTheFirstStartSquaresUpAndClosesExactly)
{
  Corners({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 600), SPoint(0, 600)});
  ASSERT_FALSE(Step(event_mouse::kMove, SPoint(0, 6)));
  EXPECT_EQ(Lines().back().Qry_End(), SPoint(0, 0)) << "squared up with the first wire";
  ASSERT_FALSE(Step(event_mouse::kLeftDown, SPoint(0, 6)));
  EXPECT_EQ(Lines().size(), 4U) << "a press that closes adds no wire";
  m_circuit->SetProperty(42, "3 ft");
  ASSERT_TRUE(Step(event_mouse::kLeftUp, SPoint(0, 6)));
  EXPECT_EQ(m_circuit->Qry_CreateResult(), kCircuit::kCreateComplete);
  EXPECT_EQ(Lines().front().Qry_Start(), Lines().back().Qry_End()) << "the loop closes exactly";
  EXPECT_EQ(m_window.context.releases, 1);
  EXPECT_EQ(m_circuit->Qry_Property(42), "");
  EXPECT_FALSE(m_circuit->Qry_IsCreating());
}

TEST_F(CircuitCreate, ShiftKeepsThePointFromEveryAid)
{
  Corners({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 600), SPoint(0, 600)});
  Step(event_mouse::kMove, SPoint(0, 6), event_mouse::kShift);
  EXPECT_EQ(Lines().back().Qry_End(), SPoint(0, 6));
}

TEST_F(CircuitCreate, TheMirrorAndAlignmentAids)
{
  // W4 up, W3 across, W2 down (both upright): near W3's start x the band ends where W4 starts,
  // moved by twice the gap between the middles of W2 and W4.
  Corners({SPoint(0, 0), SPoint(0, 400), SPoint(300, 400), SPoint(300, 100)});
  Step(event_mouse::kMove, SPoint(2, 100));
  EXPECT_EQ(Lines().back().Qry_End(), SPoint(0, 2 * (250 - 200)));

  // Lining up: a level band near the first (level) wire's start x takes it.
  Restart();
  Corners({SPoint(0, 0), SPoint(500, 0), SPoint(500, 300)});
  Step(event_mouse::kMove, SPoint(3, 300));
  EXPECT_EQ(Lines().back().Qry_End(), SPoint(0, 300));
}

TEST_F(CircuitCreate, EscStepsBackAndTheRightButtonEndsTheDrawing)
{
  Corners({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 600)});
  ASSERT_EQ(Lines().size(), 3U);
  ASSERT_FALSE(Step(event_mouse::kEscape, SPoint(1000, 600)));
  EXPECT_EQ(Lines().size(), 2U) << "the rubber band goes";
  EXPECT_EQ(Lines().back().Qry_End(), SPoint(1000, 600)) << "the wire before follows the pointer";
  ASSERT_TRUE(Step(event_mouse::kRightUp, SPoint(1000, 600)));
  EXPECT_EQ(m_circuit->Qry_CreateResult(), kCircuit::kCreateAbandoned) << "two wires abandon the circuit";
  EXPECT_EQ(m_window.context.releases, 1);

  Restart();
  Corners({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 600), SPoint(0, 600)});
  ASSERT_TRUE(Step(event_mouse::kEnter, SPoint(0, 600)));
  EXPECT_EQ(m_circuit->Qry_CreateResult(), kCircuit::kCreateComplete);
  EXPECT_EQ(Lines().size(), 3U) << "the rubber band is removed";
}

TEST_F(CircuitCreate, TheAngleBetweenTheLastWiresIsMeasuredWhileDrawing)
{
  FakeStringTable strings;
  strings.Set(5701, "Angle between walls: ");
  strings.Set(5722, "deg");
  Corners({SPoint(0, 0), SPoint(1000, 0)});
  Step(event_mouse::kMove, SPoint(1000, 600));
  std::ostringstream out;
  m_circuit->Exec_WriteMeasurements(out, kDgmScale());
  EXPECT_EQ(out.str(), "Angle between walls: 90deg");
}
}  // namespace kcircuit_create_test
