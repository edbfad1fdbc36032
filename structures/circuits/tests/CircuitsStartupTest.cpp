#include "structures/startup/CircuitsStartup.h"

#include "core/seams/model/ShapeFamilyServices.h"
#include "drawing/commands/kCmdKinds.h"
#include "structures/circuits/tests/CircuitFixtures.h"

#include <gtest/gtest.h>

namespace circuits_startup_test {
using namespace circuit_fixtures;

TEST(CircuitsStartup, TheSampleMakerBuildsACircuitOfTheWiresAndTheRecalculationIsAKind)
{
  const ShapeFamilyServices previous = g_shapeFamilies.Get();
  InstallCircuits();
  const ShapeFamilyServices families = g_shapeFamilies.Get();
  ASSERT_TRUE(families.makeCircuit);
  EXPECT_EQ(static_cast<bool>(families.makeStructure), static_cast<bool>(previous.makeStructure))
      << "the other makers stay";
  const std::unique_ptr<kShape> made =
      families.makeCircuit({{SPoint(0, 0), SPoint(8000, 0)}, {SPoint(0, 6000), SPoint(8000, 6000)}}, 100);
  const auto* circuit = dynamic_cast<const kCircuit*>(made.get());
  ASSERT_NE(circuit, nullptr);
  ASSERT_EQ(WiresOf(*circuit).size(), 2U);
  EXPECT_EQ(WiresOf(*circuit)[1]->Qry_WorldEnd(), SPoint(8000, 6000));
  EXPECT_EQ(circuit->Qry_Style().Qry_RawProfile(), 100);
  EXPECT_EQ(circuit->Qry_FrameCache().Qry_BoundingRect(), SRect(-50, 6050, 8050, -50));
  EXPECT_TRUE(Qry_CmdKind("kCmdRecalcCircuit"));
  g_shapeFamilies.Set(previous);
}
}  // namespace circuits_startup_test
