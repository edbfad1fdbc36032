/*
 * Checks what installing field measurement puts into two global service slots: station line
 * functions for layers and a maker of field points. The test first fills the tool slot with a
 * maker of its own, then installs, and calls the services as read back from the slots.
 */
#include "measure/FieldMeasureInstall.h"

#include "drawing/layers/LayerDropServices.h"
#include "drawing/layers/ToolShapeServices.h"
#include "measure/kFMPt.h"
#include "shapes/kinds/kStationLn.h"
#include "shapes/shape/ShapeFlags.h"

#include <gtest/gtest.h>
#include <memory>

namespace field_measure_install_test {
// Keeps the slots as they were around each test.
class FieldMeasureInstallTest : public ::testing::Test {
protected:
  // The slots are global, so changes left in them would reach later tests.
  ~FieldMeasureInstallTest() override
  {
    g_layerDrops.Set(m_drops);
    g_toolShapes.Set(m_tools);
  }

  // Initialised before the test body runs, so both copies hold the state from before the test.
  LayerDropServices m_drops = g_layerDrops.Get();
  ToolShapeServices m_tools = g_toolShapes.Get();
};

TEST_F(FieldMeasureInstallTest, TheLayerKnowsStationLinesAndMakesFieldPoints)
{
  ToolShapeServices tools;
  // Stands for a service installed earlier; installing must add to the slot and not replace it
  // whole.
  tools.makeCrater = [](const SRect&) { return std::make_unique<kShape>(); };
  g_toolShapes.Set(tools);
  EXPECT_FALSE(IsFieldMeasurementInstalled());
  InstallFieldMeasurement();
  EXPECT_TRUE(IsFieldMeasurementInstalled());

  const LayerDropServices drops = g_layerDrops.Get();
  kStationLn line(SPoint(30, 40), 0.0, 0.0);
  const kShape plain;
  EXPECT_TRUE(drops.isStationLine(line));
  EXPECT_FALSE(drops.isStationLine(plain));
  drops.setStationMarkers(line, true);
  EXPECT_EQ(line.Qry_PrintOptions(), 6);
  // Showing the markers changes the print options and clears the suppress flag; hiding them
  // reverses both.
  EXPECT_EQ(line.Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u);
  drops.setStationMarkers(line, false);
  EXPECT_EQ(line.Qry_PrintOptions(), 0);
  EXPECT_NE(line.Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u);
  drops.setStationIncrement(line, 25);
  EXPECT_EQ(line.Qry_Increment(), 25);
  EXPECT_EQ(drops.stationStart(line), SPoint(30, 40));

  const ToolShapeServices installed = g_toolShapes.Get();
  EXPECT_TRUE(installed.makeCrater) << "the other members stay";
  const std::unique_ptr<kShape> made = installed.makeFieldPoint(SPoint(500, 500));
  const auto* point = dynamic_cast<const kFMPt*>(made.get());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Qry_Position(), SPoint(500, 500));
  EXPECT_EQ(point->Qry_MarkKind(), 2);
  EXPECT_EQ(point->Qry_OutlineKind(), 1);
}
}  // namespace field_measure_install_test
