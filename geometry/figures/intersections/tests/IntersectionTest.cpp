/*
 * Checks the crossing routines from outside: pairs of figures through Exec_Intersect, circles
 * through IntersectCircles directly. The figure tests hand in a collection that carries the
 * offsets in and the crossing with its distances out, so a fresh one is made for each case. A
 * recording poly-arc shows how lines and arcs pass the work on with the flag inverted, since the
 * two figures change places. The remaining tests pin the state of the collections themselves and
 * the outputs left untouched when circles do not cross.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/MathUtil.h"
#include "geometry/figures/intersections/IntersectCircles.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
// Returned as the common base, so that one table column can hold lines and arcs alike.
std::shared_ptr<outlineFigure> Line(SPoint start, SPoint end)
{
  return std::make_shared<olLn>(start, end);
}

std::shared_ptr<outlineFigure> Arc(SPoint start, SPoint end, std::uint8_t type, SPoint centre)
{
  return std::make_shared<olArc>(start, end, type, centre);
}

// Records the call a line or an arc hands on to a poly-arc.
class RecordingPolyArc : public olPolyArc {
public:
  int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag) override
  {
    return Record("line", other, found, flag);
  }
  int Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag) override
  {
    return Record("arc", other, found, flag);
  }
  // Takes the base type so that both overrides can share it, and returns 1 so that the caller's
  // result shows the call came through.
  int Record(const char* kind, const outlineFigure& other, kIntersectColl* found, bool flag)
  {
    received = kind;
    from = &other;
    collection = found;
    receivedFlag = flag;
    return 1;
  }
  std::string received;
  const outlineFigure* from = nullptr;
  kIntersectColl* collection = nullptr;
  bool receivedFlag = false;
};

TEST(Intersection, LinesAndArcsHandPolyArcsTheirOwnKindWithTheFlagInverted)
{
  olLn line(SPoint(0, 0), SPoint(10, 0));
  olArc arc(SPoint(-10, 0), SPoint(10, 0), olArc::kClockwise, SPoint(0, 0));
  // The casts give the list one element type; a list of olLn* and olArc* could not be deduced.
  for (outlineFigure* figure : {static_cast<outlineFigure*>(&line), static_cast<outlineFigure*>(&arc)}) {
    for (bool flag : {false, true}) {
      // A new recorder each round keeps one flag's call from passing for the other's.
      RecordingPolyArc polyArc;
      kSingleIntersectColl found;
      // Both ways in: the figure intersecting the poly-arc, and the poly-arc's call coming back.
      EXPECT_EQ(figure->Exec_Intersect(polyArc, &found, flag), 1);
      EXPECT_EQ(polyArc.received, figure == &line ? "line" : "arc");
      EXPECT_EQ(polyArc.from, figure);
      EXPECT_EQ(polyArc.collection, &found);
      // The poly-arc becomes the figure that is asked, so the flag is inverted to keep each
      // distance with its own figure.
      EXPECT_EQ(polyArc.receivedFlag, !flag);
      // Cleared so that the next check cannot pass on the text left by the first call.
      polyArc.received.clear();
      EXPECT_EQ(figure->Exec_IntersectPolyArc(polyArc, &found, flag), 1);
      EXPECT_EQ(polyArc.received, figure == &line ? "line" : "arc");
      EXPECT_EQ(polyArc.receivedFlag, !flag);
    }
  }
}

TEST(kIntersectColl, BaseIsCreatableByNameAndStoresNothing)
{
  std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("kIntersectColl"));
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(kIntersectColl)));
  EXPECT_EQ(kIntersectColl::GetThisClass()->Schema(), 1u);
  CMemFile file;
  {
    // Closed at the end of the block, so bytes still buffered would reach the file before its
    // length is read.
    CArchive ar(&file, CArchive::store);
    created->Serialize(ar);
  }
  EXPECT_EQ(file.GetLength(), 0u);
  // The single collection is known by its type only.
  EXPECT_EQ(CRuntimeClass::FromName("kSingleIntersectColl"), nullptr);
  EXPECT_TRUE(kSingleIntersectColl().IsKindOf(RUNTIME_CLASS(kIntersectColl)));
}

TEST(kIntersectColl, CollectionsStartWithTheirOffsets)
{
  kIntersectColl base;
  EXPECT_EQ(base.Qry_FirstOffset(), -1.0);
  EXPECT_EQ(base.Qry_SecondOffset(), -1.0);
  kSingleIntersectColl single;
  EXPECT_EQ(single.Qry_FirstOffset(), 0.0);
  EXPECT_EQ(single.Qry_SecondOffset(), 0.0);
  EXPECT_FALSE(single.Qry_Found());

  single.SetFirstOffset(3.0);
  single.SetSecondOffset(4.0);
  // AddPoint takes distances with the offsets already in them: with offsets 3 and 4 set, the later
  // call still has to yield 9 and 10, not 12 and 14.
  single.AddPoint(SPoint(1, 2), 5.0, 6.0);
  single.AddPoint(SPoint(7, 8), 9.0, 10.0);
  EXPECT_TRUE(single.Qry_Found());
  EXPECT_EQ(single.Qry_Point(), SPoint(7, 8));
  EXPECT_EQ(single.Qry_FirstDistance(), 9.0);
  EXPECT_EQ(single.Qry_SecondDistance(), 10.0);
  // Reset must clear the offsets too, or a reused collection would shift the next distances by 3
  // and 4.
  single.Reset();
  EXPECT_FALSE(single.Qry_Found());
  EXPECT_EQ(single.Qry_Point(), SPoint());
  EXPECT_EQ(single.Qry_FirstDistance(), 0.0);
  EXPECT_EQ(single.Qry_FirstOffset(), 0.0);
  EXPECT_EQ(single.Qry_SecondOffset(), 0.0);
}

TEST(Intersection, PairsOfOpenFigures)
{
  struct Case {
    const char* name;
    std::shared_ptr<outlineFigure> first;
    std::shared_ptr<outlineFigure> second;
    bool flag;
    double firstOffset;
    double secondOffset;
    // Rows with result 0 list the values of an unused collection: SPoint() and zero distances.
    int result;
    SPoint point;
    double firstDistance;
    double secondDistance;
  };
  // Half of (0, 0) to (10, 10), and also the way from (5, -5) to (10, 0).
  const double diagonal = std::sqrt(50.0);
  // A quarter of the circumference at radius 10: 2 * pi * 10 / 4.
  const double quarter = 5.0 * kPi;
  // The upper half of the circle of radius 10 about the origin, clockwise, and the lower half
  // counter-clockwise: both run from (-10, 0) to (10, 0).
  const auto upper = Arc(SPoint(-10, 0), SPoint(10, 0), olArc::kClockwise, SPoint(0, 0));
  const auto lower = Arc(SPoint(-10, 0), SPoint(10, 0), olArc::kCounterClockwise, SPoint(0, 0));
  // With the flag set and offsets 100 and 200, a crossing 2 along the first line and 5 along the
  // second is reported as 105 and 202: the distances swap, the offsets stay. For the arcs crossing
  // twice, the result is 1 although two points are reported; (-8, 6) lies at an angle of
  // acos(-0.8) from (10, 0) on the first circle and acos(0.8) from (-10, 12) on the second, each
  // times radius 10.
  const Case cases[] = {
      {"segments sharing an end point", Line(SPoint(0, 0), SPoint(10, 0)), Line(SPoint(10, 0), SPoint(10, 10)), false,
       0.0, 0.0, 1, SPoint(10, 0), 10.0, 0.0},
      {"collinear overlapping segments", Line(SPoint(0, 0), SPoint(10, 0)), Line(SPoint(5, 0), SPoint(15, 0)), false,
       0.0, 0.0, 0, SPoint(), 0.0, 0.0},
      {"boxes touching at an edge", Line(SPoint(10, 0), SPoint(10, 10)), Line(SPoint(0, 5), SPoint(10, 5)), false, 0.0,
       0.0, 1, SPoint(10, 5), 5.0, 10.0},
      {"segments apart", Line(SPoint(0, 0), SPoint(10, 0)), Line(SPoint(5, 1), SPoint(5, 10)), false, 0.0, 0.0, 0,
       SPoint(), 0.0, 0.0},
      {"offsets are added", Line(SPoint(0, 0), SPoint(10, 10)), Line(SPoint(0, 10), SPoint(10, 0)), false, 100.0, 200.0,
       1, SPoint(5, 5), diagonal + 100.0, diagonal + 200.0},
      {"flag 1 swaps the distances", Line(SPoint(0, 0), SPoint(10, 0)), Line(SPoint(2, -5), SPoint(2, 5)), true, 100.0,
       200.0, 1, SPoint(2, 0), 5.0 + 100.0, 2.0 + 200.0},
      {"straight arc meets a line as its chord", Line(SPoint(0, -5), SPoint(0, 5)),
       Arc(SPoint(-10, 0), SPoint(10, 0), olArc::kStraight, SPoint()), false, 0.0, 0.0, 1, SPoint(0, 0), 5.0, 10.0},
      {"arc first, straight arc second", Arc(SPoint(-10, 0), SPoint(10, 0), olArc::kStraight, SPoint()),
       Line(SPoint(0, -5), SPoint(0, 5)), false, 0.0, 0.0, 1, SPoint(0, 0), 10.0, 5.0},
      // A quarter of the clockwise arc lies before (0, 10).
      {"line crossing an arc", Line(SPoint(0, -20), SPoint(0, 20)), upper, false, 0.0, 0.0, 1, SPoint(0, 10), 30.0,
       quarter},
      {"line missing the arc's side", Line(SPoint(0, 0), SPoint(0, 20)), lower, false, 0.0, 0.0, 0, SPoint(), 0.0, 0.0},
      {"arc first, line second", upper, Line(SPoint(0, -20), SPoint(0, 20)), false, 0.0, 0.0, 1, SPoint(0, 10), quarter,
       30.0},
      // The line meets the circle only at (10, 0), on the chord's line.
      {"line through the end of a clockwise arc", Line(SPoint(5, -5), SPoint(15, 5)), upper, false, 0.0, 0.0, 1,
       SPoint(10, 0), diagonal, 2.0 * quarter},
      {"line through the end of a counter-clockwise arc", Line(SPoint(5, -5), SPoint(15, 5)), lower, false, 0.0, 0.0, 0,
       SPoint(), 0.0, 0.0},
      {"arc circles touching outside", Arc(SPoint(0, 10), SPoint(0, -10), olArc::kClockwise, SPoint(0, 0)),
       Arc(SPoint(20, -10), SPoint(20, 10), olArc::kClockwise, SPoint(20, 0)), false, 0.0, 0.0, 0, SPoint(), 0.0, 0.0},
      {"arc circles touching inside", upper, Arc(SPoint(0, 0), SPoint(10, 0), olArc::kClockwise, SPoint(5, 0)), false,
       0.0, 0.0, 0, SPoint(), 0.0, 0.0},
      // Both crossings (-8, 6) and (8, 6) lie on both arcs. The dispatch computes with the second
      // figure first, so on equal radii its circle is the big one, and turning (0, 2) about its
      // centre (0, 12) by -alpha gives the point reported last. The first arc runs over the top
      // from (10, 0).
      {"arcs crossing twice keep the -alpha point",
       Arc(SPoint(10, 0), SPoint(-10, 0), olArc::kCounterClockwise, SPoint(0, 0)),
       Arc(SPoint(-10, 12), SPoint(10, 12), olArc::kCounterClockwise, SPoint(0, 12)), false, 0.0, 0.0, 1, SPoint(-8, 6),
       10.0 * std::acos(-0.8), 10.0 * std::acos(0.8)},
      // The circles cross at (10, 0), an end of both arcs, and at (0, 10), which the second lacks.
      {"arcs meeting at an end point", upper,
       Arc(SPoint(10, 0), SPoint(20, 10), olArc::kCounterClockwise, SPoint(10, 10)), false, 0.0, 0.0, 0, SPoint(), 0.0,
       0.0},
  };
  for (const Case& c : cases) {
    kSingleIntersectColl found;
    // Set before the call, because the offsets are added at the moment a crossing is reported.
    found.SetFirstOffset(c.firstOffset);
    found.SetSecondOffset(c.secondOffset);
    EXPECT_EQ(c.first->Exec_Intersect(*c.second, &found, c.flag), c.result) << c.name;
    EXPECT_EQ(found.Qry_Found(), c.result == 1) << c.name;
    EXPECT_EQ(found.Qry_Point(), c.point) << c.name;
    // Square roots and angles leave rounding errors, so exact equality cannot be expected.
    EXPECT_NEAR(found.Qry_FirstDistance(), c.firstDistance, 1e-6) << c.name;
    EXPECT_NEAR(found.Qry_SecondDistance(), c.secondDistance, 1e-6) << c.name;
    // Without a collection nothing is reported, whatever the figures.
    EXPECT_EQ(c.first->Exec_Intersect(*c.second, nullptr, c.flag), 0) << c.name;
  }
}

TEST(IntersectCircles, CrossingsOfTwoCircles)
{
  struct Case {
    const char* name;
    SPoint centre1;
    double radius1;
    SPoint centre2;
    double radius2;
    int count;
    SPoint first;
    SPoint second;
  };
  // Two radii of 5 at distance 8 put the chord at 64 / 16 = 4, with 3 on either side. Radii 10 and
  // 5 at distance 10 give (100 + 75) / 20 = 8.75 and a half chord of 4.84, rounded to 9 and 5. In
  // the nearly touching pair the half chord is about 0.03, so both points round to (100, 0).
  const Case cases[] = {
      // Equal radii: the first circle is the big one, so the points turn about (0, 0).
      {"crossing twice", SPoint(0, 0), 5.0, SPoint(8, 0), 5.0, 2, SPoint(4, 3), SPoint(4, -3)},
      // The second circle is the big one: the candidates turn about its centre.
      {"small circle first", SPoint(10, 0), 5.0, SPoint(0, 0), 10.0, 2, SPoint(9, 5), SPoint(9, -5)},
      {"small circle mostly inside", SPoint(0, 0), 10.0, SPoint(2, 0), std::sqrt(80.0), 2, SPoint(6, 8), SPoint(6, -8)},
      {"touching outside", SPoint(0, 0), 5.0, SPoint(10, 0), 5.0, 0, SPoint(), SPoint()},
      {"touching inside", SPoint(0, 0), 10.0, SPoint(5, 0), 5.0, 0, SPoint(), SPoint()},
      {"nested", SPoint(0, 0), 10.0, SPoint(1, 0), 2.0, 0, SPoint(), SPoint()},
      {"apart", SPoint(0, 0), 5.0, SPoint(100, 0), 5.0, 0, SPoint(), SPoint()},
      {"same centre", SPoint(7, 7), 5.0, SPoint(7, 7), 5.0, 0, SPoint(), SPoint()},
      {"zero radius on the circle", SPoint(0, 0), 5.0, SPoint(5, 0), 0.0, 0, SPoint(), SPoint()},
      {"both points round to one", SPoint(0, 0), 100.0, SPoint(200, 0), 100.00001, 1, SPoint(100, 0), SPoint(100, 0)},
  };
  for (const Case& c : cases) {
    // A value that no case yields, so a write by a refused call would show.
    SPoint first(-1, -1);
    SPoint second(-1, -1);
    EXPECT_EQ(IntersectCircles(c.centre1, c.radius1, c.centre2, c.radius2, first, second), c.count) << c.name;
    // The points of a row with count 0 are fillers and are not compared.
    if (c.count == 0) {
      EXPECT_EQ(first, SPoint(-1, -1)) << c.name;
      EXPECT_EQ(second, SPoint(-1, -1)) << c.name;
    } else {
      EXPECT_EQ(first, c.first) << c.name;
      EXPECT_EQ(second, c.second) << c.name;
    }
  }
}
}  // namespace
