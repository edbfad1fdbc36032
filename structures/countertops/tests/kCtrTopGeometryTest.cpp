// The countertop's derived geometry: edges, mitres, corner treatments, degenerate sections and the
// nearest corner.
#include "core/base/MathUtil.h"
#include "structures/countertops/kCtrTop.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr double kGeometryRightAngle = kPi / 2.0;

// One section 1200 long and 250 deep along +x from the origin.
kCtrTop GeometryBar(double length = 1200.0, double depth = 250.0)
{
  kCtrTop top(SPoint(0, 0));
  top.AddSection(length, depth, 0.0);
  top.Exec_Rebuild();
  return top;
}

// An L: 1000 along +x, then 800 up, both 200 deep; the turn is to the left, so edge A is inside.
kCtrTop GeometryLShape()
{
  kCtrTop top(SPoint(0, 0));
  top.AddSection(1000.0, 200.0, 0.0);
  top.AddSection(800.0, 200.0, kGeometryRightAngle);
  top.Exec_Rebuild();
  return top;
}

std::vector<SPoint> GeometryVertices(const kCtrTop& top)
{
  std::vector<SPoint> points;
  for (const auto& side : top.Qry_Outline().Qry_Sides())
    points.push_back(side->Qry_Start());
  return points;
}
}  // namespace

TEST(CtrTopGeometry, OneSectionIsARectangleOfItsEdges)
{
  const kCtrTop top = GeometryBar();
  ASSERT_EQ(top.Qry_EdgeA().size(), 1u);
  EXPECT_EQ(top.Qry_EdgeA()[0].Qry_Start(), SPoint(0, 125));
  EXPECT_EQ(top.Qry_EdgeA()[0].Qry_End(), SPoint(1200, 125));
  EXPECT_EQ(top.Qry_EdgeB()[0].Qry_Start(), SPoint(0, -125));
  EXPECT_EQ(top.Qry_EdgeB()[0].Qry_End(), SPoint(1200, -125));
  EXPECT_EQ(GeometryVertices(top), (std::vector<SPoint>{{0, 125}, {1200, 125}, {1200, -125}, {0, -125}}));
  for (const auto& side : top.Qry_Outline().Qry_Sides())
    EXPECT_EQ(side->Qry_Type(), olArc::kStraight);
}

TEST(CtrTopGeometry, RightAngledJointMitresBothEdgesThroughTheJoint)
{
  const kCtrTop top = GeometryLShape();
  // Edge A (inside) meets at (900, 100); edge B at its reflection through the joint (1000, 0).
  EXPECT_EQ(top.Qry_EdgeA()[0].Qry_End(), SPoint(900, 100));
  EXPECT_EQ(top.Qry_EdgeA()[1].Qry_Start(), SPoint(900, 100));
  EXPECT_EQ(top.Qry_EdgeB()[0].Qry_End(), SPoint(1100, -100));
  EXPECT_EQ(top.Qry_EdgeB()[1].Qry_Start(), SPoint(1100, -100));
  EXPECT_EQ(GeometryVertices(top),
            (std::vector<SPoint>{{0, 100}, {900, 100}, {900, 800}, {1100, 800}, {1100, -100}, {0, -100}}));
}

TEST(CtrTopGeometry, SectionEndsSnapToAxesWithinHalfADegree)
{
  struct Case {
    const char* name;
    double degrees;
    SPoint end;
  };
  const Case cases[] = {{"89.6 runs up", 89.6, {0, 1000}},
                        {"180.4 runs left", 180.4, {-1000, 0}},
                        {"269.5 rounds away to 270", 269.5, {0, -1000}},
                        {"359.7 runs right", 359.7, {1000, 0}},
                        {"45 turns", 45.0, {707, 707}}};
  for (const Case& c : cases) {
    const kCtrSeg section(1000.0, 100.0, c.degrees * kPi / 180.0);
    EXPECT_EQ(section.Qry_End(SPoint(0, 0)), c.end) << c.name;
  }
  // The length rounds half away from zero.
  EXPECT_EQ(kCtrSeg(10.5, 1.0, 0.0).Qry_End(SPoint(0, 0)), SPoint(11, 0));
}

TEST(CtrTopGeometry, RoundCornerIsAFilletArcAndAngledCornerAStraightCut)
{
  kCtrTop round = GeometryBar();
  // Corner 1 of edge A: the far top corner (1200, 125).
  round.SetCorner(kCtrTop::CornerKey(1, false), 96, kCtrTop::CornerKind::kRound);
  round.Exec_Rebuild();
  EXPECT_EQ(GeometryVertices(round), (std::vector<SPoint>{{0, 125}, {1104, 125}, {1200, 29}, {1200, -125}, {0, -125}}));
  const olArc& arc = *round.Qry_Outline().Qry_Sides()[1];
  EXPECT_NE(arc.Qry_Type(), olArc::kStraight);
  EXPECT_EQ(arc.Qry_CenterPoint(), SPoint(1104, 29));
  EXPECT_EQ(arc.Qry_Radius(), 96);

  kCtrTop angled = GeometryBar();
  angled.SetCorner(kCtrTop::CornerKey(1, false), 96, kCtrTop::CornerKind::kAngled);
  angled.Exec_Rebuild();
  EXPECT_EQ(GeometryVertices(angled), GeometryVertices(round));
  for (const auto& side : angled.Qry_Outline().Qry_Sides())
    EXPECT_EQ(side->Qry_Type(), olArc::kStraight);
}

TEST(CtrTopGeometry, SetbackShrinksToHalfTheShorterSide)
{
  // Sides of 300 (the end) and 600 (edge A) meet at corner 0 of edge A.
  kCtrTop top = GeometryBar(600.0, 300.0);
  top.SetCorner(kCtrTop::CornerKey(0, false), 1000, kCtrTop::CornerKind::kAngled);
  top.Exec_Rebuild();
  const std::vector<SPoint> points = GeometryVertices(top);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0], SPoint(0, 0));
  EXPECT_EQ(points[1], SPoint(150, 150));
}

TEST(CtrTopGeometry, DegenerateSectionsGiveDegenerateLines)
{
  const kCtrTop empty = GeometryBar(0.0, 250.0);
  EXPECT_EQ(empty.Qry_CentreLines()[0].Qry_Start(), empty.Qry_CentreLines()[0].Qry_End());
  EXPECT_EQ(empty.Qry_EdgeA()[0].Qry_Start(), SPoint(0, 0));
  const kCtrTop thin = GeometryBar(500.0, 1.5);
  EXPECT_EQ(thin.Qry_EdgeA()[0].Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(thin.Qry_EdgeB()[0].Qry_End(), SPoint(500, 0));
  kCtrTop none(SPoint(5, 5));
  none.Exec_Rebuild();
  EXPECT_TRUE(none.Qry_Outline().Qry_Sides().empty());
  kCtrTop::NearestCorner nearest;
  EXPECT_FALSE(none.Qry_NearestCorner(SPoint(0, 0), nearest));
}

TEST(CtrTopGeometry, NearestCornerIsTheFirstMitreCornerOfEdgeAThenB)
{
  kCtrTop top = GeometryLShape();
  // Treatments do not move the corners measured.
  top.SetCorner(kCtrTop::CornerKey(1, true), 96, kCtrTop::CornerKind::kRound);
  top.Exec_Rebuild();
  kCtrTop::NearestCorner nearest;
  ASSERT_TRUE(top.Qry_NearestCorner(SPoint(1090, -80), nearest));
  EXPECT_EQ(nearest.key, 0x10001u);
  EXPECT_EQ(nearest.point, SPoint(1100, -100));
  ASSERT_TRUE(top.Qry_NearestCorner(SPoint(880, 120), nearest));
  EXPECT_EQ(nearest.key, 1u);
  // Equally far from A0 (0, 100) and B0 (0, -100): edge A's wins.
  ASSERT_TRUE(top.Qry_NearestCorner(SPoint(-50, 0), nearest));
  EXPECT_EQ(nearest.key, 0u);
}
