// The lower subsystems reach real streets through the slots that start-up fills.

#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "markup/XmlCursor.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/StreetSvgWriter.h"
#include "streets/street/tests/StreetTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
// Installs the streets with a member of the drop and tool slots set beforehand by someone else, and
// puts the slots back afterwards.
class StreetSeamsTest : public ::testing::Test {
protected:
  // Each Set or Install call returns what the slot held before, and the fixture keeps it for the
  // destructor. InstallStreets runs last, so that it meets slots already holding the counting
  // functions and has to leave those in place.
  StreetSeamsTest()
  {
    // Every member of the street layer services is the streets' own; the slot is saved whole.
    m_layers = SetStreetLayerServices({});
    FieldMeasureDropServices drops;
    // This function and the structure tool maker below capture the fixture and count their calls
    // in othersCalled. They must not stay in the slots once the fixture is gone.
    drops.isStationLine = [this](const kShape&) {
      ++othersCalled;
      return false;
    };
    m_drops = InstallFieldMeasureDropServices(std::move(drops));
    m_streetDrops = InstallStreetDropServices({});
    m_structure = InstallStructureToolMaker([this]() -> std::unique_ptr<kShape> {
      ++othersCalled;
      return nullptr;
    });
    m_street = InstallStreetToolMaker({});
    m_streets = SetLayerStreets({});
    InstallStreets();
  }
  // Puts back all six saved values, which also takes the functions that point at this fixture out
  // of the slots.
  ~StreetSeamsTest() override
  {
    SetStreetLayerServices(std::move(m_layers));
    InstallFieldMeasureDropServices(std::move(m_drops));
    InstallStreetDropServices(std::move(m_streetDrops));
    InstallStructureToolMaker(std::move(m_structure));
    InstallStreetToolMaker(std::move(m_street));
    SetLayerStreets(std::move(m_streets));
  }

  TempProfile profile;
  int othersCalled = 0;

private:
  StreetLayerServices m_layers;
  FieldMeasureDropServices m_drops;
  StreetDropServices m_streetDrops;
  StructureToolMaker m_structure;
  StreetToolMaker m_street;
  LayerStreets m_streets;
};

TEST_F(StreetSeamsTest, StartUpInstallsTheStreetBehindEverySlotAndKeepsTheOtherMembers)
{
  ASSERT_TRUE(StreetsInstalled());
  kLayer layer("Streets");
  EndStreetConstruction(layer);
  EXPECT_FALSE(GetFieldMeasureDropServices().isStationLine(layer));
  GetStructureToolMaker()();
  // One call came from isStationLine and one from the structure tool maker. A count below 2 would
  // mean that InstallStreets had replaced one of them.
  EXPECT_EQ(othersCalled, 2) << "the members set before stay";

  const std::unique_ptr<kShape> made = MakeToolStreet(3, 120, true, 40);
  auto* street = dynamic_cast<kStrt*>(made.get());
  ASSERT_NE(street, nullptr);
  EXPECT_EQ(CrossSection(street->Qry_Components()), "|1 H |1 L |2 L |2 L |1 H |1");
  EXPECT_EQ(street->Qry_LaneWidth(), 120);
  EXPECT_EQ(street->Qry_AxisWrap().Qry_End(), SPoint(5, 0)) << "the tool's first end point";

  SetStreetTravelLaneWidth(*street, 150);
  // Position 3 is the first travel lane, after the edge stripe, the shoulder and the stripe
  // between them.
  EXPECT_EQ(MemberAt<kSCLane>(*street, 3).Qry_Width(), 150);
  SetStreetSurface(*street, kStrt::kGravel, kFeet);
  EXPECT_EQ(street->Qry_Surface(), kStrt::kGravel);
  // Pushes the first edge stripe out of place, so that the check below can only pass if the layout
  // has really run.
  MemberAt(*street, 0).Exec_Offset(SPoint(0, 1000));
  LayOutStreetParts(*street);
  // Three lanes of 150 and two shoulders of 40 make 530, and the first edge lies half of that,
  // 265, from the axis.
  EXPECT_EQ(StartAt(*street, 0).y, 530 / 2) << "laid out again";

  double angle = -1.0;
  // The middle lane reaches 75 to either side of the axis, so y = 60 is inside it, while y = 5000
  // is far beyond the edge at 265.
  EXPECT_EQ(GetStreetDropServices().snapToStreet(*street, SPoint(2, 60), angle), 1);
  EXPECT_EQ(GetStreetDropServices().snapToStreet(*street, SPoint(2, 5000), angle), 0);

  const DWORD first = layer.Exec_AddShape(StreetOf(1, false), false);
  // A lane that is a shape of the layer but not a street, placed between the two streets so that
  // the query has something to pass over.
  layer.Exec_AddShape(std::make_unique<kSCLane>(10, BYTE{0}), false);
  const DWORD second = layer.Exec_AddShape(StreetOf(2, false), false);
  const std::vector<const ICrossedStreet*> streets = GetLayerStreets().streets(&layer);
  ASSERT_EQ(streets.size(), 2u) << "only the streets, in the layer's order";
  EXPECT_EQ(streets[0]->Qry_Id(), first);
  EXPECT_EQ(streets[1]->Qry_Id(), second);
  EXPECT_EQ(streets[1]->Qry_TotalWidth(), 200);
}

// The layer console's "paved" with a real street rather than the drawing tests' stand-in.
TEST_F(StreetSeamsTest, TheConsolesPavedMakesEveryStreetOfTheLayerPaved)
{
  kLayer layer("Streets");
  auto owned = StreetOf(2, false);
  // Starts from dirt so that the command has something to change. A fresh street of two lanes has
  // a dashed inner stripe, "|2"; the "|0" expected below shows that paving does not bring it back.
  owned->SetSurface(kStrt::kDirt, kFeet);
  // The reference stays valid after the move, because only the ownership goes to the layer and the
  // street itself stays where it is.
  kStrt& street = *owned;
  layer.Exec_AddShape(std::move(owned), false);
  kDrawWndContext context;
  layer.Exec_LayerCommand(context, "PAVED");
  EXPECT_EQ(street.Qry_Surface(), kStrt::kPaved);
  EXPECT_EQ(street.Qry_Property(kStrt::kPropSurface), "10");
  EXPECT_EQ(CrossSection(street.Qry_Components()), "|1 L |0 L |1") << "paved edges, inner stripes as they were";
}

TEST_F(StreetSeamsTest, TheSvgOutputGoesThroughTheInstalledWriter)
{
  auto street = StreetOf(1, false);
  // The checks inside the writer prove nothing if it is never called, so the calls are counted as
  // well.
  int written = 0;
  const StreetSvgWriter previous = SetStreetSvgWriter({[&](kStrt& target, IDrawing*, XmlCursor&, bool flag) {
    EXPECT_EQ(&target, street.get());
    EXPECT_TRUE(flag);
    ++written;
  }});
  XmlCursor svg;
  street->SvgWrite(nullptr, svg, true);
  // The writer captures local variables by reference, so it has to leave the slot before the test
  // ends.
  SetStreetSvgWriter(previous);
  EXPECT_EQ(written, 1);
}
}  // namespace
