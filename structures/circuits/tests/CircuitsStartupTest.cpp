/*
 * Checks that installing the circuits fills the circuit maker, leaves the structure maker alone
 * and registers the recalculation command. The makers are process-wide, so the test reads them
 * before and after installing. It then builds a sample through the maker.
 */
#include "structures/startup/CircuitsStartup.h"

#include "drawing/commands/kCmdKinds.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "structures/circuits/tests/CircuitFixtures.h"

#include <gtest/gtest.h>

namespace circuits_startup_test {
using namespace circuit_fixtures;

TEST(CircuitsStartup, TheSampleMakerBuildsACircuitOfTheWiresAndTheRecalculationIsAKind)
{
  const CircuitMaker previous = GetCircuitMaker();
  const StructureMakers structures = GetStructureMakers();
  InstallCircuits();
  const CircuitMaker makeCircuit = GetCircuitMaker();
  ASSERT_TRUE(makeCircuit);
  EXPECT_EQ(static_cast<bool>(GetStructureMakers().makeStructure), static_cast<bool>(structures.makeStructure))
      << "the other makers stay";
  const std::unique_ptr<kShape> made =
      makeCircuit({{SPoint(0, 0), SPoint(8000, 0)}, {SPoint(0, 6000), SPoint(8000, 6000)}}, 100);
  const auto* circuit = dynamic_cast<const kCircuit*>(made.get());
  ASSERT_NE(circuit, nullptr);
  ASSERT_EQ(WiresOf(*circuit).size(), 2U);
  EXPECT_EQ(WiresOf(*circuit)[1]->Qry_WorldEnd(), SPoint(8000, 6000));
  EXPECT_EQ(circuit->Qry_Style().Qry_RawProfile(), 100);
  // Half the width of 100 is added around the wires: 0 - 50 and 8000 + 50 across, 6000 + 50 and 0
  // - 50 in height.
  EXPECT_EQ(circuit->Qry_FrameCache().Qry_BoundingRect(), SRect(-50, 6050, 8050, -50));
  EXPECT_TRUE(Qry_CmdKind("kCmdRecalcCircuit"));
  InstallCircuitMaker(previous);
}
}  // namespace circuits_startup_test
