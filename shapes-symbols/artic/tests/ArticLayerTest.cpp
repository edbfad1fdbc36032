/*
 * Checks that a layer can get real articulated symbols through the shared symbol services. The
 * fixture installs the maker before each test and puts the earlier services back afterwards, so a
 * test may overwrite the shared set. One test watches the installer itself; the others reach the
 * maker through a layer's shapes or by calling the service directly, then inspect the resulting
 * kArtic by its parts and joints.
 */
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/artic/ArticShapesStartup.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/artic/tests/ArticFixtures.h"

#include <gtest/gtest.h>

namespace artic_layer_test {
using namespace artic_fixtures;

// The real articulated symbol installed as the layer's maker while a test runs.
class ArticLayerTest : public ::testing::Test {
protected:
  // m_previous is initialised before the constructor body runs, so it holds the services as they
  // were before the install.
  ArticLayerTest() : m_previous(GetSymbolShapeServices()) { InstallArticulatedSymbols(); }
  ~ArticLayerTest() override { SetSymbolShapeServices(std::move(m_previous)); }

  SymbolShapeServices m_previous;
};

TEST_F(ArticLayerTest, InstallingKeepsTheOtherServices)
{
  SymbolShapeServices services = GetSymbolShapeServices();
  bool kept = false;
  // Only this entry of the copied set is replaced. If the second install wrote over it, the call
  // below would leave kept false.
  services.fillWhite = [&](kShape&) { kept = true; };
  SetSymbolShapeServices(services);
  InstallArticulatedSymbols();
  kShape shape;
  GetSymbolShapeServices().fillWhite(shape);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(GetSymbolShapeServices().makeArticulated);
}

TEST_F(ArticLayerTest, ALayerWithAnArticPrimaryPartMakesAnArticulatedSymbolOfCopies)
{
  kLayer layer("Symbol");
  for (auto& shape : ArmShapes())
    layer.Exec_AddShape(std::move(shape), false);
  const kShape drawing;
  const std::unique_ptr<kShape> made = layer.Qry_MakeSymbol(kDgmScale(), drawing);
  const auto* artic = dynamic_cast<const kArtic*>(made.get());
  ASSERT_NE(artic, nullptr);
  // Of the six shapes on the layer, three become parts and the three markers become joints. The 0
  // in the last joint means that it has no child part.
  EXPECT_EQ(artic->Qry_Parts().Qry_Count(), 3u);
  EXPECT_EQ(artic->Qry_PrimaryId(), 1);
  EXPECT_EQ(JointPairs(*artic), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {2, 3}, {3, 0}}));
  EXPECT_EQ(layer.Qry_Shapes().Qry_Count(), 6u) << "the layer keeps its shapes";
}

TEST_F(ArticLayerTest, TheBodySamplesPiecesMakeARealArticulatedSymbol)
{
  // The console's "*Body" pieces: four squares named by property 49, and circle joint markers.
  const SRect squares[] = {SRect(0, 1000, 1000, 0), SRect(900, 1900, 1900, 900), SRect(1800, 2800, 2800, 1800),
                           SRect(2700, 3700, 3700, 2700)};
  const char* names[] = {"Primary", "ArmUpperR", "ArmLowerR", "HandR"};
  const SPoint centres[] = {SPoint(900, 900), SPoint(1900, 1900), SPoint(2800, 2800), SPoint(3700, 3700)};
  std::vector<std::unique_ptr<kShape>> pieces;
  for (std::size_t i = 0; i < 4; ++i) {
    pieces.push_back(std::make_unique<kCfWrap>(squares[i]));
    pieces.back()->SetProperty(49, names[i]);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    pieces.push_back(std::make_unique<kCfWrap>(std::make_unique<cfCirc>(centres[i], 50)));
    // Marker i names square i first and square i + 1 second, as a chain would; the last marker
    // gets no second name.
    pieces.back()->SetProperty(kArtic::kPropArticConn1, names[i]);
    if (i < 3)
      pieces.back()->SetProperty(kArtic::kPropArticConn2, names[i + 1]);
  }
  const std::unique_ptr<kShape> made = GetSymbolShapeServices().makeArticulated(std::move(pieces));
  const auto* artic = dynamic_cast<const kArtic*>(made.get());
  ASSERT_NE(artic, nullptr);
  EXPECT_EQ(artic->Qry_Parts().Qry_Count(), 4u);
  // The pieces are named by property 49, not by Name, so the joints name no part: four joints of
  // no parent at the markers' centres, none removed.
  ASSERT_EQ(artic->Qry_Joints().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(artic->Qry_Joints()[i]->parent, 0);
    EXPECT_EQ(artic->Qry_Joints()[i]->child, 0);
    EXPECT_EQ(artic->Qry_Joints()[i]->local, centres[i]);
  }
  // The squares together span 0 to 3700 on both axes and the bounds lie one unit outside that. The
  // last marker, centred on the corner (3700, 3700), adds nothing to them.
  EXPECT_EQ(artic->Qry_Bounds(), SRect(-1, 3701, 3701, -1));
}
}  // namespace artic_layer_test
