// Curb returns: placement, arc or Bezier, texts, links, stored form and copies.

#include "streets/curbs/kCrbRet.h"

#include "geometry/SMatrix.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/kDgmScale.h"
#include "streets/curbs/tests/CurbCornerFixture.h"

namespace {

// The numbers below come from one crossing. Corner takes the setbacks on curb lines A and B, then
// whether the sides are passed in order, then the profile, which is 20 when left out.
class kCrbRetTest : public CurbCornerFixture {};

// Checks the ground the other expectations stand on: each curb line reaches (100, 100) after 2100,
// so a setback of 300 puts a tangent point at distance 2400, which is (400, 100) on A and (100,
// 400) on B.
TEST_F(kCrbRetTest, TheFixtureCrossesAtRightAngles)
{
  ASSERT_NE(m_curbA, nullptr);
  ASSERT_NE(m_curbB, nullptr);
  EXPECT_EQ(m_curbA->Qry_Main().Qry_PointAtDistance(2100), SPoint(100, 100));
  EXPECT_EQ(m_curbB->Qry_Main().Qry_PointAtDistance(2100), SPoint(100, 100));
}

TEST_F(kCrbRetTest, ARightAngleWithAProfileIsAnArcOfTheSetbackAsRadius)
{
  const auto corner = Corner(300, 300);
  EXPECT_EQ(corner->Qry_Side(1).point, SPoint(400, 100));
  EXPECT_EQ(corner->Qry_Side(2).point, SPoint(100, 400));
  EXPECT_TRUE(corner->Qry_ArcMode());
  // The normals at the tangent points, x = 400 and y = 400, meet here, 300 from both points; that
  // equal distance is the radius.
  EXPECT_EQ(corner->Qry_ArcCentre(), SPoint(400, 400));
  EXPECT_EQ(corner->Qry_Description(0, 0), "Arc Radius: " + kDgmScale().FormatLength(300));
  // With y up the rectangle's top is the larger y: left 100, top 400, right 400, bottom 100.
  EXPECT_EQ(corner->Qry_Bounds(), SRect(100, 400, 400, 100));
}

TEST_F(kCrbRetTest, WithoutAProfileTheStrictTestKeepsTheBezier)
{
  // Both radii are 300, so they differ by 0. A quarter of profile 0 is also 0, and 0 is not less
  // than 0, so even a perfect corner stays a Bezier.
  const auto corner = Corner(300, 300, true, 0);
  EXPECT_FALSE(corner->Qry_ArcMode());
  EXPECT_EQ(corner->Qry_ArcCentre(), SPoint(400, 400)) << "the centre is kept, only the mode differs";
  EXPECT_EQ(corner->Qry_Description(0, 0), "");
}

TEST_F(kCrbRetTest, SidesInTheWrongOrderComeBackSwapped)
{
  // Each setback stays with its street through the swap: 300 on A gives (400, 100), 500 on B gives
  // (100, 600).
  const auto corner = Corner(300, 500, false);
  EXPECT_EQ(corner->Qry_Side(1).street, m_streetA->Qry_Id());
  EXPECT_EQ(corner->Qry_Side(1).stripe, m_curbA->Qry_Id());
  EXPECT_EQ(corner->Qry_Side(1).point, SPoint(400, 100));
  EXPECT_DOUBLE_EQ(corner->Qry_Side(1).setback, 300);
  EXPECT_EQ(corner->Qry_Side(2).street, m_streetB->Qry_Id());
  EXPECT_EQ(corner->Qry_Side(2).point, SPoint(100, 600));
  EXPECT_DOUBLE_EQ(corner->Qry_Side(2).setback, 500);
}

TEST_F(kCrbRetTest, TextsFollowTheSetbacksAndTheProfile)
{
  const kDgmScale scale;
  const auto even = Corner(300, 300);
  EXPECT_EQ(even->Qry_SetbackText(scale), "Curb Return Setbacks: " + scale.FormatLength(300));
  EXPECT_EQ(even->Qry_ProfileKeyword(), "curbreturn/profile/arc");
  const auto uneven = Corner(300, 500);
  EXPECT_EQ(uneven->Qry_SetbackText(scale),
            "Curb Return Setbacks: " + scale.FormatLength(300) + " & " + scale.FormatLength(500));
  EXPECT_EQ(uneven->Qry_ProfileKeyword(), "curbreturn/profile/bezier");
  EXPECT_FALSE(uneven->Qry_ArcMode()) << "radii 300 and 500 differ by more than a quarter of the profile";
}

TEST_F(kCrbRetTest, OrphanedOnceAStreetOrItsEdgeStripeIsGone)
{
  const auto corner = Corner(300, 300);
  EXPECT_FALSE(corner->Qry_IsOrphan(m_layer));
  // Each link is broken alone. The stripe is restored before the street is changed, so the second
  // result rests on the street only.
  corner->Qry_Side(2).stripe += 1000;
  EXPECT_TRUE(corner->Qry_IsOrphan(m_layer)) << "a stripe the street does not hold";
  corner->Qry_Side(2).stripe -= 1000;
  corner->Qry_Side(1).street += 1000;
  EXPECT_TRUE(corner->Qry_IsOrphan(m_layer)) << "a street not on the layer";
}

TEST_F(kCrbRetTest, TheStoredFormRoundTripsAndReLinks)
{
  // Uneven setbacks make the two sides differ, so a mix-up between them in the stored form would
  // show.
  const auto corner = Corner(300, 500);
  corner->SetId(77);
  const std::vector<BYTE> bytes = StoredObject(*corner);
  const auto loaded = LoadedObject<kCrbRet>(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Id(), 77u);
  EXPECT_EQ(loaded->Qry_Apex(), SPoint(100, 100));
  for (int side : {1, 2}) {
    EXPECT_EQ(loaded->Qry_Side(side).street, corner->Qry_Side(side).street);
    EXPECT_EQ(loaded->Qry_Side(side).stripe, corner->Qry_Side(side).stripe);
    EXPECT_EQ(loaded->Qry_Side(side).point, corner->Qry_Side(side).point);
    EXPECT_DOUBLE_EQ(loaded->Qry_Side(side).crossing, corner->Qry_Side(side).crossing);
    EXPECT_DOUBLE_EQ(loaded->Qry_Side(side).tangent, corner->Qry_Side(side).tangent);
    EXPECT_DOUBLE_EQ(loaded->Qry_Side(side).setback, corner->Qry_Side(side).setback);
  }
  EXPECT_FALSE(loaded->Qry_ArcMode());
  EXPECT_EQ(loaded->Qry_ArcCentre(), SPoint(100, 100)) << "the centre waits on the apex for the re-link";
  // Compared before the re-link, while the object still holds just what was loaded.
  EXPECT_EQ(StoredObject(*loaded), bytes) << "byte-exact";
  loaded->Exec_Relink(m_layer);
  EXPECT_EQ(loaded->Qry_ArcCentre(), SPoint(400, 600)) << "the normals at (400, 100) and (100, 600)";
}

TEST_F(kCrbRetTest, TheCopyClearsTheArcModeAndKeepsTheRest)
{
  const auto corner = Corner(300, 300);
  ASSERT_TRUE(corner->Qry_ArcMode());
  const auto copy = corner->Clone();
  const auto& copied = dynamic_cast<const kCrbRet&>(*copy);
  EXPECT_FALSE(copied.Qry_ArcMode());
  // Unlike a loaded corner, whose centre falls back to the apex, a copy keeps the computed centre
  // and needs no re-link for it.
  EXPECT_EQ(copied.Qry_ArcCentre(), SPoint(400, 400));
  EXPECT_EQ(copied.Qry_Side(2).point, SPoint(100, 400));
}

TEST_F(kCrbRetTest, MovingAndScalingTakeAllPointsAndDistances)
{
  const auto corner = Corner(300, 300);
  corner->Exec_Offset(SPoint(10, -20));
  EXPECT_EQ(corner->Qry_Apex(), SPoint(110, 80));
  EXPECT_EQ(corner->Qry_ArcCentre(), SPoint(410, 380));
  // Scaling is about the origin and follows the move: (400, 100) went to (410, 80) and now doubles
  // to (820, 160). The move left the distances along the curb lines alone, so the crossing goes
  // from 2100 to 4200.
  corner->Exec_Scale(2.0);
  EXPECT_EQ(corner->Qry_Side(1).point, SPoint(820, 160));
  EXPECT_DOUBLE_EQ(corner->Qry_Side(1).setback, 600);
  EXPECT_DOUBLE_EQ(corner->Qry_Side(2).crossing, 4200);
}

TEST_F(kCrbRetTest, IsAStreetPartWithItsOwnMenu)
{
  const auto corner = Corner(300, 300);
  EXPECT_TRUE(corner->Qry_IsStreetPart());
  // The same menu number a right click on the corner must set in the window context.
  EXPECT_EQ(corner->Qry_ContextMenuId(), 2521u);
  EXPECT_FALSE(corner->Qry_RotateEnabled());
}

}  // namespace
