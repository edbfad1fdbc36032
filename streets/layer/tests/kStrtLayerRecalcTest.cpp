// The recalculation of a surface group on real streets: curb returns at the corners where curb
// lines cross, kept corners, and the curb lines hidden inside other streets.

#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kBorderManager.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/kIntersectCounter.h"
#include "streets/street/tests/StreetTestSupport.h"
#include "streets/stripes/kZone.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Zone {
  double start;
  double end;
  double length;
};

class kStrtLayerRecalcTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    InstallStreets();
    m_setback = kFeet.GetLengthSetting("StreetDefaults", "CurbReturnSetback", "5 ft", 50);
  }

  // Two lanes of 100: the curb lines lie 100 off the axis.
  kStrt* AddStreet(const SPoint& start, const SPoint& end, const std::string& surface = "10")
  {
    auto street = std::make_unique<kStrt>(start, end, kFeet, 2, 100, 0, 50);
    street->SetProperty(kStrt::kPropSurface, surface);
    kStrt* added = street.get();
    m_layer.Qry_Shapes().AddTail(std::move(street));
    return added;
  }

  void Recalc() { m_layer.RecalcIntersections(kFeet, {{"legacyIsect", "true"}}); }

  // The zones of the street's edge stripe (first or last).
  static std::vector<Zone> Zones(kStrt& street, bool first)
  {
    kSCStrp* a = nullptr;
    kSCStrp* b = nullptr;
    EXPECT_TRUE(street.Qry_Components().Qry_EdgeStripes(a, b));
    std::vector<Zone> zones;
    for (const auto& zone : (first ? a : b)->Qry_Main().Qry_Zones())
      zones.push_back({zone->Qry_Start(), zone->Qry_End(), zone->Qry_Length()});
    return zones;
  }

  const kCrbRet* CornerAt(const SPoint& apex) const
  {
    for (const kCrbRet* corner : m_layer.Qry_CurbReturns())
      if (SPoint::Distance(corner->Qry_Apex(), apex) < 1.5)
        return corner;
    return nullptr;
  }

  kStrtLayer m_layer{"Streets", kFeet};
  int m_setback = 0;
};

TEST_F(kStrtLayerRecalcTest, ACrossroadsGetsFourCornersAndHidesTheCurbLinesInsideTheCrossing)
{
  kStrt* a = AddStreet(SPoint(-2000, 0), SPoint(2000, 0));
  kStrt* b = AddStreet(SPoint(0, -2000), SPoint(0, 2000));
  Recalc();
  ASSERT_EQ(m_layer.Qry_CurbReturns().size(), 4u);
  const double s = m_setback;
  for (const SPoint apex : {SPoint(100, 100), SPoint(-100, 100), SPoint(100, -100), SPoint(-100, -100)}) {
    SCOPED_TRACE(::testing::Message() << apex.x << "," << apex.y);
    const kCrbRet* corner = CornerAt(apex);
    ASSERT_NE(corner, nullptr);
    // Each tangent point is the setback from the crossing along its curb line, away from the other
    // street: one lies at (apex.x ± s, apex.y), the other at (apex.x, apex.y ± s).
    const double sx = apex.x > 0 ? s : -s;
    const double sy = apex.y > 0 ? s : -s;
    const SPoint alongA(static_cast<std::int32_t>(apex.x + sx), apex.y);
    const SPoint alongB(apex.x, static_cast<std::int32_t>(apex.y + sy));
    const SPoint& p1 = corner->Qry_Side(1).point;
    const SPoint& p2 = corner->Qry_Side(2).point;
    const bool firstOnA = corner->Qry_Side(1).street == a->Qry_Id();
    EXPECT_LE(SPoint::Distance(firstOnA ? p1 : p2, alongA), 1.5);
    EXPECT_LE(SPoint::Distance(firstOnA ? p2 : p1, alongB), 1.5);
    EXPECT_NEAR(corner->Qry_Side(1).setback, s, 1e-9);
    EXPECT_NEAR(corner->Qry_Side(2).setback, s, 1e-9);
    // Drawn as an arc (the arc mode is derived when the curve is traced): the centre lies off the
    // corner by the setback both ways, and the radii agree within a quarter of the profile, which
    // comes from the layer's line width.
    const int profile = corner->Qry_EffectiveProfile();
    EXPECT_GT(profile, 0);
    const SPoint centre(static_cast<std::int32_t>(apex.x + sx), static_cast<std::int32_t>(apex.y + sy));
    EXPECT_LE(SPoint::Distance(corner->Qry_ArcCentre(), centre), 1.5);
    EXPECT_LT(std::fabs(SPoint::Distance(corner->Qry_ArcCentre(), p1) - SPoint::Distance(corner->Qry_ArcCentre(), p2)),
              profile / 4.0);
  }
  // Each curb line (4000 long, crossings at 1900 and 2100) is hidden from one tangent point to the
  // other, in one zone.
  for (kStrt* street : {a, b})
    for (bool first : {true, false}) {
      const std::vector<Zone> zones = Zones(*street, first);
      ASSERT_EQ(zones.size(), 1u);
      EXPECT_NEAR(zones[0].start, 1900.0 - s, 1.0);
      EXPECT_NEAR(zones[0].end, 2100.0 + s, 1.0);
      EXPECT_NEAR(zones[0].length, 4000.0, 1e-6);
    }
}

TEST_F(kStrtLayerRecalcTest, AThirdStreetCoveringACrossingSuppressesThatCorner)
{
  AddStreet(SPoint(-2000, 0), SPoint(2000, 0));
  AddStreet(SPoint(0, -2000), SPoint(0, 2000));
  // Covers x 60..140, y 0..200: the corner at (100, 100) lies inside it.
  AddStreet(SPoint(60, 100), SPoint(140, 100));
  Recalc();
  EXPECT_EQ(CornerAt(SPoint(100, 100)), nullptr);
  for (const SPoint apex : {SPoint(-100, 100), SPoint(100, -100), SPoint(-100, -100)})
    EXPECT_NE(CornerAt(apex), nullptr) << apex.x << "," << apex.y;
}

TEST_F(kStrtLayerRecalcTest, ARecalculationKeepsACornersOwnSetbacksAndId)
{
  AddStreet(SPoint(-2000, 0), SPoint(2000, 0));
  AddStreet(SPoint(0, -2000), SPoint(0, 2000));
  Recalc();
  auto* corner = const_cast<kCrbRet*>(CornerAt(SPoint(100, 100)));
  ASSERT_NE(corner, nullptr);
  const DWORD id = corner->Qry_Id();
  const double larger = m_setback + 30.0;
  corner->Qry_Side(1).setback = larger;
  corner->Qry_Side(2).setback = larger;
  Recalc();
  ASSERT_EQ(m_layer.Qry_CurbReturns().size(), 4u);
  const kCrbRet* kept = CornerAt(SPoint(100, 100));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Qry_Id(), id);
  EXPECT_NEAR(kept->Qry_Side(1).setback, larger, 1.0);
  EXPECT_NEAR(SPoint::Distance(kept->Qry_Side(1).point, kept->Qry_Apex()), larger, 1.5);
  EXPECT_NEAR(SPoint::Distance(kept->Qry_Side(2).point, kept->Qry_Apex()), larger, 1.5);
  // The other corners keep the group's setback.
  EXPECT_NEAR(CornerAt(SPoint(-100, -100))->Qry_Side(1).setback, m_setback, 1.0);
}

TEST_F(kStrtLayerRecalcTest, AStreetEndingOverAnotherHidesTheCurbLineUnderIt)
{
  kStrt* through = AddStreet(SPoint(-2000, 0), SPoint(2000, 0));
  // Diagonal, ending at (0, 50): its end line crosses the through street's north curb line.
  kStrt* ending = AddStreet(SPoint(-2000, -1950), SPoint(0, 50));
  Recalc();
  const olLn& cap = ending->Qry_EndCap();
  const SPoint p = cap.Qry_Start();
  const SPoint q = cap.Qry_End();
  ASSERT_NE(p.y, q.y);
  // Where the end line meets y = 100, as a distance along the north curb line from its start.
  const double x = p.x + (100.0 - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y);
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  ASSERT_TRUE(through->Qry_Components().Qry_EdgeStripes(first, last));
  kSCStrp* north = first->Qry_Main().Qry_Start().y == 100 ? first : last;
  const double startX = north->Qry_Main().Qry_Start().x;
  const double cut = std::fabs(x - startX);
  bool endsAtTheCut = false;
  for (const auto& zone : north->Qry_Main().Qry_Zones())
    endsAtTheCut = endsAtTheCut || std::fabs(zone->Qry_Start() - cut) < 1.0 || std::fabs(zone->Qry_End() - cut) < 1.0;
  EXPECT_TRUE(endsAtTheCut) << "a zone ends where the end line crosses, at " << cut;
  // Every point of the north curb line under the ending street is hidden.
  const olStrp& figure = north->Qry_Main();
  for (double d = 0.0; d <= figure.Qry_Length(); d += 10.0) {
    if (!ending->Qry_ContainsPoint(figure.Qry_PointAtDistance(d)))
      continue;
    bool hidden = false;
    for (const auto& zone : figure.Qry_Zones())
      hidden = hidden || (d >= zone->Qry_Start() - 1.0 && d <= zone->Qry_End() + 1.0);
    EXPECT_TRUE(hidden) << "at " << d;
  }
}

TEST_F(kStrtLayerRecalcTest, StreetsOfDifferentSurfacesNeverMeet)
{
  kStrt* paved = AddStreet(SPoint(-2000, 0), SPoint(2000, 0), "10");
  AddStreet(SPoint(0, -2000), SPoint(0, 2000), "20");
  Recalc();
  EXPECT_TRUE(m_layer.Qry_CurbReturns().empty());
  EXPECT_TRUE(Zones(*paved, true).empty());
}

TEST_F(kStrtLayerRecalcTest, UnmatchedCornersGoWhenTheStreetsNoLongerCross)
{
  AddStreet(SPoint(-2000, 0), SPoint(2000, 0));
  kStrt* b = AddStreet(SPoint(0, -2000), SPoint(0, 2000));
  Recalc();
  ASSERT_EQ(m_layer.Qry_CurbReturns().size(), 4u);
  b->Exec_Offset(SPoint(0, 5000));
  Recalc();
  EXPECT_TRUE(m_layer.Qry_CurbReturns().empty());
  EXPECT_TRUE(Zones(*b, true).empty());
}

TEST_F(kStrtLayerRecalcTest, AStreetCurvingOverItselfGetsNoCornerBetweenItsOwnBorders)
{
  kStrt* loop = AddStreet(SPoint(0, 0), SPoint(100, 0));
  SPointArray points;
  for (const SPoint point :
       {SPoint(0, 0), SPoint(3000, 0), SPoint(3000, 2000), SPoint(1500, 2000), SPoint(1500, -2000)})
    points.Add(point);
  loop->SetAxis(std::make_unique<olPolyArc>(points));
  loop->Exec_Layout();
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  ASSERT_TRUE(loop->Qry_Components().Qry_EdgeStripes(first, last));
  // The borders do cross each other where the axis does.
  kIntersectCounter crossings;
  first->Qry_Main().Exec_Intersect(last->Qry_Main(), &crossings, false);
  ASSERT_GT(crossings.Qry_Count(), 0);
  Recalc();
  EXPECT_TRUE(m_layer.Qry_CurbReturns().empty());
}

TEST_F(kStrtLayerRecalcTest, CutsOfABorderUnderAnotherStreetBecomeOneZone)
{
  struct Case {
    const char* name;
    std::vector<double> cuts;
  };
  for (const Case& c : {Case{"a single cut at 0 is the one interval to the end", {0.0}},
                        Case{"hidden intervals in a row form one zone", {500.0, 1000.0, 3000.0}}})
  {
    m_layer.Qry_Shapes().RemoveAll();
    kStrt* a = AddStreet(SPoint(-2000, 0), SPoint(2000, 0));
    // A wider street along the same axis covers the whole of A.
    auto wide = std::make_unique<kStrt>(SPoint(-3000, 0), SPoint(3000, 0), kFeet, 4, 100, 0, 50);
    m_layer.Qry_Shapes().AddTail(std::move(wide));
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    ASSERT_TRUE(a->Qry_Components().Qry_EdgeStripes(first, last));
    kBorderManager border(*a, *first);
    for (double cut : c.cuts)
      border.AddCut(cut);
    border.ApplyCuts(m_layer.Qry_Streets(), {});
    const auto& zones = first->Qry_Main().Qry_Zones();
    ASSERT_EQ(zones.size(), 1u) << c.name;
    EXPECT_EQ(zones[0]->Qry_Start(), 0.0) << c.name;
    EXPECT_NEAR(zones[0]->Qry_End(), 4000.0, 1e-6) << c.name;
    EXPECT_NEAR(zones[0]->Qry_Length(), 4000.0, 1e-6) << c.name;
  }
}

}  // namespace
