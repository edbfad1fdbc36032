/*
 * Checks olArc, and briefly olPolyArc, by building small figures with round coordinates and
 * comparing their measures, edits, drawing and stored bytes with expected values. Y grows upwards
 * here, so a curve that dips below its chord from left to right is counter-clockwise. Points,
 * centres and radii are whole units, which is why many curved results are compared within a unit
 * or so. Drawing goes to a fake context that records calls as text, and stored records are
 * assembled byte by byte, also to load states that are hard to reach otherwise. Tables of cases
 * drive a shared loop where one rule has several outcomes.
 */
#include "geometry/figures/outline/olArc.h"

#include "core/base/MathUtil.h"
#include "geometry/PointEditor.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/tests/ArchiveBytes.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// The lower half circle of radius 100 about the origin, from (-100, 0) to (100, 0).
olArc LowerHalf()
{
  return olArc(SPoint(-100, 0), SPoint(100, 0), SPoint(0, -100));
}

// The radius of 100 gives a half circumference of 100 pi, about 314.16, a length that many later
// tests build on.
TEST(olArc, ThroughPointBuildsTheCircleAndItsMeasures)
{
  const olArc arc = LowerHalf();
  EXPECT_EQ(arc.Qry_Type(), olArc::kCounterClockwise);
  EXPECT_EQ(arc.Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(arc.Qry_Radius(), 100);
  EXPECT_NEAR(arc.Qry_Length(), 100 * kPi, 0.01);
  EXPECT_EQ(arc.Qry_FigureKind(), "arc_c");
  EXPECT_EQ(arc.Qry_MidPoint(), SPoint(0, -100));
  // The rectangle is given as left, top, right, bottom; with y upwards the chord at 0 is the top
  // and the bulge at -100 the bottom.
  EXPECT_EQ(arc.Qry_BoundingRect(), SRect(-100, 0, 100, -100));
  EXPECT_FALSE(arc.Qry_IsStraight());
}

TEST(olArc, MinorAndMajorArcsOnBothSides)
{
  const struct {
    SPoint through;
    std::uint8_t type;
    bool major;
    SPoint mid;
  } cases[] = {
      {SPoint(0, 30), olArc::kClockwise, false, SPoint(0, 30)},
      {SPoint(0, -30), olArc::kCounterClockwise, false, SPoint(0, -30)},
      {SPoint(0, 160), olArc::kClockwise, true, SPoint(0, 160)},
  };
  for (const auto& c : cases) {
    const olArc arc(SPoint(-100, 0), SPoint(100, 0), c.through);
    EXPECT_EQ(arc.Qry_Type(), c.type);
    EXPECT_EQ(arc.Qry_IsMajorArc(), c.major);
    // The middle can differ from the through point by the rounding of the centre and radius to
    // whole units.
    EXPECT_LE(SPoint::Distance(arc.Qry_MidPoint(), c.mid), 1.5);
    EXPECT_NEAR(arc.Qry_Ordinate(), std::abs(c.through.y), 1.5);
    const SRect box = arc.Qry_BoundingRect();
    EXPECT_EQ(c.through.y > 0 ? box.top : box.bottom, c.through.y);
  }
}

TEST(olArc, DegenerateThroughPointsGiveAStraightPart)
{
  const struct {
    SPoint start, end, through;
  } cases[] = {
      {SPoint(-100, 0), SPoint(100, 0), SPoint(0, 0)},        // the chord's midpoint
      {SPoint(-5, 0), SPoint(5, 0), SPoint(0, -5)},           // radius 5, below 10
      {SPoint(7, 7), SPoint(7, 7), SPoint(50, 50)},           // coinciding ends
      {SPoint(-100000, 0), SPoint(100000, 0), SPoint(0, 0)},  // flat
  };
  // Each case must end as a true straight part, with radius and centre cleared, rather than as a
  // curve with leftovers of the circle that was tried.
  for (const auto& c : cases) {
    const olArc arc(c.start, c.end, c.through);
    EXPECT_TRUE(arc.Qry_IsStraight());
    EXPECT_EQ(arc.Qry_Radius(), 0);
    EXPECT_EQ(arc.Qry_CenterPoint(), SPoint());
    EXPECT_EQ(arc.Qry_FigureKind(), "arc_s");
  }
}

TEST(olArc, CentreFlagConstructorSetsTheRadius)
{
  // The flag set to true makes the arc clockwise about the given centre. From (0, 90) to (10, 100)
  // about (10, 90) is a quarter of a circle of radius 10: 20 pi / 4 = 5 pi.
  const olArc quarter(SPoint(0, 90), SPoint(10, 100), true, SPoint(10, 90));
  EXPECT_EQ(quarter.Qry_Radius(), 10);
  EXPECT_EQ(quarter.Qry_Type(), olArc::kClockwise);
  EXPECT_NEAR(quarter.Qry_Length(), 5 * kPi, 0.01);
  // With the flag false the part is straight and its length is that of the chord, 30 by 40 giving
  // 50.
  const olArc straight(SPoint(0, 0), SPoint(30, 40), false, SPoint(0, 0));
  EXPECT_TRUE(straight.Qry_IsStraight());
  EXPECT_EQ(straight.Qry_Length(), 50.0);
  EXPECT_EQ(straight.Qry_MidPoint(), SPoint(15, 20));
}

// A mirror reverses the sense of travel, so the type has to change along with the ends: with only
// the points mirrored, the bulge would come out on the wrong side. The second flip swaps the ends
// across x = 0 and must leave the middle on the upper side.
TEST(olArc, FlipKeepsTheBulgeMirrored)
{
  olArc arc = LowerHalf();
  arc.Exec_FlipVertAbout(0);
  EXPECT_EQ(arc.Qry_Type(), olArc::kClockwise);
  EXPECT_EQ(arc.Qry_MidPoint(), SPoint(0, 100));
  arc.Exec_FlipHorzAbout(0);
  EXPECT_EQ(arc.Qry_Start(), SPoint(100, 0));
  EXPECT_EQ(arc.Qry_End(), SPoint(-100, 0));
  EXPECT_EQ(arc.Qry_MidPoint(), SPoint(0, 100));
}

TEST(olArc, TransformsMoveTheWholeCurve)
{
  olArc offset = LowerHalf();
  offset.Exec_Offset(10, 20);
  EXPECT_EQ(offset.Qry_CenterPoint(), SPoint(10, 20));
  EXPECT_EQ(offset.Qry_MidPoint(), SPoint(10, -80));

  olArc rotated = LowerHalf();
  // A positive angle turns counter-clockwise: (-100, 0) goes to (0, -100), and the middle goes
  // from (0, -100) to (100, 0).
  rotated.Exec_RotateAround(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(rotated.Qry_Start(), SPoint(0, -100));
  EXPECT_EQ(rotated.Qry_End(), SPoint(0, 100));
  EXPECT_LE(SPoint::Distance(rotated.Qry_MidPoint(), SPoint(100, 0)), 1.5);

  olArc scaled = LowerHalf();
  scaled.Exec_Scale(2.0);
  EXPECT_EQ(scaled.Qry_Radius(), 200);
  EXPECT_LE(SPoint::Distance(scaled.Qry_MidPoint(), SPoint(0, -200)), 1.5);
}

TEST(olArc, SettingAnEndKeepsTheCurveCurved)
{
  olArc arc(SPoint(0, 0), SPoint(200, 0), SPoint(100, 50));
  const double ratio = arc.Qry_OrdinateRatio();
  // Doubling the chord from 200 to 400 has to double the bulge of 50 to about 100, since the ratio
  // of the two is kept.
  arc.SetEnd(SPoint(400, 0));
  EXPECT_FALSE(arc.Qry_IsStraight());
  EXPECT_NEAR(arc.Qry_OrdinateRatio(), ratio, 0.01);
  // Bringing the start onto the end leaves no chord to bend over, so the arc falls back to
  // straight.
  arc.SetStart(SPoint(400, 0));
  EXPECT_TRUE(arc.Qry_IsStraight());

  olArc line(SPoint(0, 0), SPoint(10, 0), false, SPoint());
  line.SetEnd(SPoint(50, 0));
  EXPECT_TRUE(line.Qry_IsStraight());
}

TEST(olArc, HandlesAtEndsAndMiddle)
{
  olArc arc = LowerHalf();
  const struct {
    SPoint at;
    int kind;
  } cases[] = {{SPoint(-100, 0), 2}, {SPoint(100, 0), 3}, {SPoint(0, -100), 4}};
  for (const auto& c : cases) {
    // The index starts at 9 so that the check for 0 shows that the call wrote it.
    int kind = 0, index = 9;
    double angle = 9.0;
    ASSERT_TRUE(arc.Qry_HandleAt(c.at, kind, index, angle));
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(index, 0);
  }
  int kind = 0, index = 0;
  double angle = 0.0;
  EXPECT_FALSE(arc.Qry_HandleAt(SPoint(1, 1), kind, index, angle));

  // Dropping the middle handle on the chord flattens the arc, and pulling it off again bends the
  // now straight part, so the second move depends on the first.
  EXPECT_EQ(arc.Exec_MoveHandle(SPoint(0, 0), 4, 0, 0.0), 0);
  EXPECT_TRUE(arc.Qry_IsStraight());
  EXPECT_EQ(arc.Exec_MoveHandle(SPoint(0, 40), 4, 0, 0.0), 0);
  EXPECT_LE(SPoint::Distance(arc.Qry_MidPoint(), SPoint(0, 40)), 1.5);
  // A kind other than the end and middle handles is refused with -1.
  EXPECT_EQ(arc.Exec_MoveHandle(SPoint(0, 40), 7, 0, 0.0), -1);
}

TEST(olArc, DistanceAndHitTestFollowTheCurve)
{
  const olArc arc = LowerHalf();
  EXPECT_NEAR(arc.Qry_Distance(SPoint(0, -110)), 10.0, 0.01);
  EXPECT_NEAR(arc.Qry_Distance(SPoint(0, -50)), 50.0, 0.01);
  // Above the chord the nearest point is an end.
  EXPECT_NEAR(arc.Qry_Distance(SPoint(-100, 30)), 30.0, 0.01);
  // (70, -70) lies 98.99 from the centre, so about 1 inside the curve and within the tolerance of
  // 2.
  EXPECT_TRUE(arc.Qry_HitTest(SPoint(70, -70), 2.0));
  // This point is on the full circle but on the half that the arc does not cover.
  EXPECT_FALSE(arc.Qry_HitTest(SPoint(0, 100), 5.0));
  EXPECT_FALSE(arc.Qry_HitTest(SPoint(0, -150), 5.0));
}

TEST(olArc, TraceStepsAlongTheCircle)
{
  const olArc arc = LowerHalf();
  SPointArray points;
  // A length of 314.16 holds 31 whole steps of 10; with the start and the end that makes 33
  // points.
  EXPECT_EQ(arc.Exec_Trace(points, 10.0), 33);
  EXPECT_EQ(points.First(), SPoint(-100, 0));
  EXPECT_EQ(points.Last(), SPoint(100, 0));
  for (const SPoint& p : points) {
    EXPECT_NEAR(SPoint::Distance(p, SPoint(0, 0)), 100.0, 1.0);
    EXPECT_LE(p.y, 0);
  }
  // A straight part adds only its ends, and a shared end is not repeated.
  const olArc line(SPoint(100, 0), SPoint(100, 50), false, SPoint());
  // The result is the size of the whole array: the 33 points from before plus one, as the line's
  // start equals the last point.
  EXPECT_EQ(line.Exec_Trace(points, 10.0), 34);
  EXPECT_EQ(points.Last(), SPoint(100, 50));
}

TEST(olArc, CurvedArcOfRadiusZeroFromARecordWalksItsChord)
{
  olArc arc;
  // The state is loaded from a record because the constructor with a through point gives a
  // straight part instead of a curve of radius 0. With no circle to follow, distances run along
  // the chord of 200: 50 from (-100, 0) is (-50, 0), and 200 is the end.
  Load(arc, ArchiveBytes().Byte(2).ShortPoint(-100, 0).ShortPoint(100, 0).Byte(2).ShortPoint(0, 0).Long(0).Data());
  ASSERT_EQ(arc.Qry_Type(), olArc::kCounterClockwise);
  ASSERT_EQ(arc.Qry_Radius(), 0);
  EXPECT_EQ(arc.Qry_PointAtDistance(50.0), SPoint(-50, 0));
  EXPECT_EQ(arc.Qry_PointAtDistance(200.0), SPoint(100, 0));
  SPointArray points;
  EXPECT_EQ(arc.Exec_Trace(points, 10.0), 2);
  EXPECT_EQ(points.First(), SPoint(-100, 0));
  EXPECT_EQ(points.Last(), SPoint(100, 0));
}

TEST(olArc, SegmentsAreACopyOrTheReversedArc)
{
  std::vector<std::unique_ptr<olArc>> segments;
  LowerHalf().Qry_Segments(segments, false);
  LowerHalf().Qry_Segments(segments, true);
  olArc(SPoint(0, 0), SPoint(0, 50), olArc::kStraight, SPoint()).Qry_Segments(segments, true);
  // The default figure has no length and adds nothing, so four calls leave three segments.
  olArc().Qry_Segments(segments, false);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0]->Qry_Start(), SPoint(-100, 0));
  EXPECT_EQ(segments[0]->Qry_Type(), LowerHalf().Qry_Type());
  EXPECT_EQ(segments[1]->Qry_Start(), SPoint(100, 0));
  EXPECT_EQ(segments[1]->Qry_End(), SPoint(-100, 0));
  EXPECT_NEAR(segments[1]->Qry_Length(), 100 * kPi, 0.5);
  // Start and end are swapped but the middle is the same, which only holds if the type is reversed
  // as well.
  EXPECT_EQ(segments[1]->Qry_MidPoint(), LowerHalf().Qry_MidPoint());
  EXPECT_EQ(segments[2]->Qry_Start(), SPoint(0, 50));
  EXPECT_EQ(segments[2]->Qry_End(), SPoint(0, 0));
  EXPECT_TRUE(segments[2]->Qry_IsStraight());
}

TEST(olArc, TrimmedKeepsTheCircleAndVanishesAtTheLength)
{
  const olArc arc = LowerHalf();
  const double length = arc.Qry_Length();
  // Cutting half from each side leaves nothing, which is reported as null instead of as an empty
  // arc.
  EXPECT_EQ(arc.Qry_Trimmed(length / 2, length / 2), nullptr);
  const auto trimmed = arc.Qry_Trimmed(length / 2, 0.0);
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->Qry_Start(), arc.Qry_MidPoint());
  EXPECT_EQ(trimmed->Qry_End(), SPoint(100, 0));
  EXPECT_NEAR(trimmed->Qry_Length(), length / 2, 0.5);
}

TEST(olArc, DashPointsTraceTheDashOnly)
{
  const olArc arc = LowerHalf();
  const double length = arc.Qry_Length();
  SPointArray whole;
  arc.Qry_DashPoints(whole, 10.0, 0.0, length - 0.5);
  EXPECT_EQ(whole.GetSize(), 33);
  SPointArray half;
  // Half the length is 157.08, or 15 whole steps plus the two ends; the wide bounds leave room for
  // rounding.
  arc.Qry_DashPoints(half, 10.0, 0.0, length / 2);
  EXPECT_EQ(half.First(), SPoint(-100, 0));
  EXPECT_EQ(half.Last(), arc.Qry_MidPoint());
  EXPECT_GT(half.GetSize(), 10);
  EXPECT_LT(half.GetSize(), 20);
  SPointArray straight;
  olArc(SPoint(0, 0), SPoint(10, 0), olArc::kStraight, SPoint()).Qry_DashPoints(straight, 10.0, 2.0, 7.0);
  ASSERT_EQ(straight.GetSize(), 2);
  EXPECT_EQ(straight.First(), SPoint(2, 0));
  EXPECT_EQ(straight.Last(), SPoint(7, 0));
}

TEST(olArc, DashedDrawingShortensTheFigure)
{
  FakeFigureContext line;
  // Cutting 2 from the start and 3 from the end of a length of 10 leaves the stretch from 2 to 7.
  olArc(SPoint(0, 0), SPoint(10, 0), olArc::kStraight, SPoint()).Draw_Dashed(line, 2.0, 3.0);
  EXPECT_EQ(line.calls, (std::vector<std::string>{"MoveTo 2,0", "LineTo 7,0"}));
  const olArc arc = LowerHalf();
  FakeFigureContext nothing;
  arc.Draw_Dashed(nothing, arc.Qry_Length() / 2, arc.Qry_Length() / 2);
  EXPECT_TRUE(nothing.calls.empty());
  FakeFigureContext whole;
  FakeFigureContext drawn;
  // With nothing cut off, the output must equal that of Draw call for call.
  arc.Draw_Dashed(whole, 0.0, 0.0);
  arc.Draw(drawn);
  EXPECT_EQ(whole.calls, drawn.calls);
  FakeFigureContext shortened;
  arc.Draw_Dashed(shortened, 50.0, 0.0);
  ASSERT_EQ(shortened.calls.size(), 1u);
  EXPECT_NE(shortened.calls, drawn.calls);
}

TEST(olArc, DrawsThroughTheContextsArcAndThePolyArcThroughItsTrace)
{
  FakeFigureContext dc;
  LowerHalf().Draw(dc);
  olArc(SPoint(0, 0), SPoint(10, 0), olArc::kStraight, SPoint()).Draw(dc);
  olPolyArc::Parts parts;
  parts.push_back(std::make_unique<olArc>(LowerHalf()));
  parts.push_back(std::make_unique<olArc>(SPoint(100, 0), SPoint(100, 50), olArc::kStraight, SPoint()));
  olPolyArc(std::move(parts)).Draw(dc);
  ASSERT_EQ(dc.calls.size(), 3u);
  // The last number of a recorded arc is its type: 2 for counter-clockwise here, 0 for straight in
  // the next call.
  EXPECT_EQ(dc.calls[0], "Arc -100,0 100,0 2");
  EXPECT_EQ(dc.calls[1], "Arc 0,0 10,0 0");
  // The poly-arc's trace as one polyline, from the arc's start to the line's end.
  EXPECT_EQ(dc.calls[2].rfind("Polyline -100,0 ", 0), 0u);
  EXPECT_TRUE(dc.calls[2].ends_with(" 100,0 100,50"));
}

TEST(olArc, OffsetIsConcentricOrReversedPastTheCentre)
{
  const olArc arc = LowerHalf();
  // A positive offset goes to the left of travel, which for a counter-clockwise arc is towards the
  // centre: the radius becomes 90, while -10 makes it 110.
  const auto inner = arc.Qry_Offset(10.0);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Qry_Start(), SPoint(-90, 0));
  EXPECT_EQ(inner->Qry_End(), SPoint(90, 0));
  EXPECT_NEAR(inner->Qry_Length(), 90 * kPi, 0.5);
  const auto outer = arc.Qry_Offset(-10.0);
  EXPECT_EQ(outer->Qry_Start(), SPoint(-110, 0));
  // An offset of 150 passes the centre by 50. The moved ends cross over to (50, 0) and (-50, 0),
  // and the result is turned round so that it still runs from left to right, now with radius 50.
  const auto past = arc.Qry_Offset(150.0);
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(past->Qry_Start(), SPoint(-50, 0));
  EXPECT_EQ(past->Qry_End(), SPoint(50, 0));
  EXPECT_FALSE(past->Qry_IsStraight());
  EXPECT_NEAR(past->Qry_Length(), 50 * kPi, 1.0);
}

TEST(olArc, TraceWithoutAPositiveStepGivesTheEnds)
{
  // Neither step would advance along the curve, so only the two ends are expected.
  for (const double step : {0.0, -5.0}) {
    SCOPED_TRACE(step);
    SPointArray points;
    EXPECT_EQ(LowerHalf().Exec_Trace(points, step), 2);
    EXPECT_EQ(points.First(), SPoint(-100, 0));
    EXPECT_EQ(points.Last(), SPoint(100, 0));
  }
}

TEST(olArc, StoredFormIsTheLayoutByteForByte)
{
  // Version 2, start, end, type; the centre and the radius only for a curved arc.
  const struct {
    const char* name;
    olArc arc;
    ArchiveBytes bytes;
  } cases[] = {
      {"straight, the centre not stored", olArc(SPoint(1, 2), SPoint(3, 4), olArc::kStraight, SPoint(9, 9)),
       ArchiveBytes().Byte(2).ShortPoint(1, 2).ShortPoint(3, 4).Byte(0)},
      {"counter-clockwise half circle", LowerHalf(),
       ArchiveBytes().Byte(2).ShortPoint(-100, 0).ShortPoint(100, 0).Byte(2).ShortPoint(0, 0).Long(100)},
      {"clockwise, points past 16 bits", olArc(SPoint(0, 0), SPoint(80000, 0), olArc::kClockwise, SPoint(40000, 30000)),
       ArchiveBytes().Byte(2).ShortPoint(0, 0).LongPoint(80000, 0).Byte(1).LongPoint(40000, 30000).Long(50000)},
      {"straight, both points past 16 bits: 20 bytes",
       olArc(SPoint(70000, 0), SPoint(80000, -5), olArc::kStraight, SPoint()),
       ArchiveBytes().Byte(2).LongPoint(70000, 0).LongPoint(80000, -5).Byte(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    olArc arc = c.arc;
    EXPECT_EQ(Stored(arc), c.bytes.Data());
    if (arc.Qry_IsStraight()) {
      // A straight record is two single bytes and two points: 12 bytes means 5 for a point, and 20
      // means 9 for a point with a coordinate that needs more than 16 bits.
      EXPECT_EQ(c.bytes.Data().size(), arc.Qry_Start().x < 32768 ? 12u : 20u);
    }
    // Loading starts from an unrelated clockwise arc, so a field that the record fails to
    // overwrite shows up below.
    olArc loaded(SPoint(5, 5), SPoint(6, 6), olArc::kClockwise, SPoint(7, 7));
    Load(loaded, c.bytes.Data());
    EXPECT_EQ(loaded.Qry_Start(), arc.Qry_Start());
    EXPECT_EQ(loaded.Qry_End(), arc.Qry_End());
    EXPECT_EQ(loaded.Qry_Type(), arc.Qry_Type());
    EXPECT_EQ(loaded.Qry_Radius(), arc.Qry_Radius());
    // A straight record has no centre, so the (9, 9) given in the first case must come back as (0,
    // 0).
    EXPECT_EQ(loaded.Qry_CenterPoint(), arc.Qry_IsStraight() ? SPoint(0, 0) : arc.Qry_CenterPoint());
  }
}

TEST(olArc, VersionOneRecordsHoldTheCentreAndRadiusBeforeTheType)
{
  olArc arc;
  // The reader has to pick the field order from the version byte: read in the order of version 2,
  // the first byte of the centre would be taken for the type.
  Load(arc, ArchiveBytes().Byte(1).ShortPoint(-100, 0).ShortPoint(100, 0).ShortPoint(0, 0).Long(100).Byte(2).Data());
  EXPECT_EQ(arc.Qry_Type(), olArc::kCounterClockwise);
  EXPECT_EQ(arc.Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(arc.Qry_Radius(), 100);
  EXPECT_EQ(arc.Qry_MidPoint(), SPoint(0, -100));
}

TEST(olArc, DefaultFigureIsAPointAtTheOrigin)
{
  const olArc arc;
  EXPECT_TRUE(arc.Qry_IsStraight());
  EXPECT_EQ(arc.Qry_Start(), SPoint());
  EXPECT_EQ(arc.Qry_End(), SPoint());
  EXPECT_EQ(arc.Qry_Length(), 0.0);
  // Even with nothing cut off, a figure without length gives null.
  EXPECT_EQ(arc.Qry_Trimmed(0.0, 0.0), nullptr);
}

// With half chord a and bulge h the radius is (a * a + h * h) / (2 * h): 244 / 24 = 10.17 is just
// enough, 1e12 / 5000 = 2e8 still fits, and 1e12 / 3334, about 3e8, is past the upper limit.
TEST(olArc, RadiiOutsideTenTo214748364AreStraight)
{
  const struct {
    const char* name;
    SPoint start, end, through;
    bool straight;
  } cases[] = {
      {"radius 9", SPoint(-9, 0), SPoint(9, 0), SPoint(0, -9), true},
      {"radius 10.17", SPoint(-10, 0), SPoint(10, 0), SPoint(0, -12), false},
      {"radius 3e8", SPoint(-1000000, 0), SPoint(1000000, 0), SPoint(0, 1667), true},
      {"radius 2e8", SPoint(-1000000, 0), SPoint(1000000, 0), SPoint(0, 2500), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(olArc(c.start, c.end, c.through).Qry_IsStraight(), c.straight);
  }
}

TEST(olArc, HalfCircleMeasuresPiRadiiEitherWay)
{
  // A half circle is where minor and major arcs meet, so both types must give the same 70 pi,
  // about 219.91.
  for (const std::uint8_t type : {olArc::kClockwise, olArc::kCounterClockwise}) {
    const olArc half(SPoint(-70, 0), SPoint(70, 0), type, SPoint(0, 0));
    EXPECT_NEAR(half.Qry_Length(), 70 * kPi, 1e-6) << int(type);
  }
}

TEST(olArc, ProjectionOfTheFarSideIsTheNearerEndAndOfTheCentreTheMiddle)
{
  const olArc arc = LowerHalf();
  // Points above the chord face the open side of the arc, so the nearer end wins: from (30, 50)
  // the end is about 86 away and the start about 139.
  EXPECT_EQ(arc.Qry_Projection(SPoint(30, 50)), SPoint(100, 0));
  EXPECT_EQ(arc.Qry_Projection(SPoint(-30, 50)), SPoint(-100, 0));
  EXPECT_EQ(arc.Qry_Projection(SPoint(0, 50)), SPoint(-100, 0));  // a tie gives the start
  // The whole arc is equally far from its centre, so distance cannot decide and the middle is the
  // agreed answer.
  EXPECT_EQ(arc.Qry_Projection(SPoint(0, 0)), SPoint(0, -100));
  EXPECT_EQ(arc.Qry_Projection(SPoint(0, -300)), SPoint(0, -100));
}

TEST(olArc, PerpendicularPointNeedsAWholeUnit)
{
  const olArc arc = LowerHalf();
  // Distances shorter than 1 in either direction leave the point where it is; a full 1 moves it to
  // the left of travel, towards the centre.
  EXPECT_EQ(arc.Qry_PerpendicularPoint(SPoint(0, -100), 0.9), SPoint(0, -100));
  EXPECT_EQ(arc.Qry_PerpendicularPoint(SPoint(0, -100), -0.9), SPoint(0, -100));
  EXPECT_EQ(arc.Qry_PerpendicularPoint(SPoint(0, -100), 1.0), SPoint(0, -99));
}

TEST(olArc, HiddenTypeMeasuresAsClockwiseDrawsNothingAndTracesItsEnds)
{
  const olArc hidden(SPoint(-100, 0), SPoint(100, 0), olArc::kHidden, SPoint(0, 0));
  const olArc clockwise(SPoint(-100, 0), SPoint(100, 0), olArc::kClockwise, SPoint(0, 0));
  const kDgmScale scale;
  // A hidden arc keeps its shape for measuring although it draws nothing; its middle at (0, 100)
  // is that of the clockwise half.
  EXPECT_EQ(hidden.Qry_Length(), clockwise.Qry_Length());
  EXPECT_EQ(hidden.Qry_Measurements(scale, 0), clockwise.Qry_Measurements(scale, 0));
  EXPECT_EQ(hidden.Qry_MidPoint(), SPoint(0, 100));
  FakeFigureContext dc;
  hidden.Draw(dc);
  EXPECT_TRUE(dc.calls.empty());
  SPointArray points;
  EXPECT_EQ(hidden.Exec_Trace(points, 10.0), 2);
  olArc bent = hidden;
  // Setting a through point picks the type afresh, so the arc stops being hidden.
  bent.Exec_SetThroughPoint(SPoint(0, -100));
  EXPECT_EQ(bent.Qry_Type(), olArc::kCounterClockwise);
}

TEST(olArc, MeasurementTextsOfStraightAndCurvedFigures)
{
  const kDgmScale scale;
  // The rotation is the counter-clockwise angle of the chord, atan2(40, 30) = 0.927295. The
  // ordinate of a straight figure is the short text 0.0, and no chord is reported.
  EXPECT_EQ(olArc(SPoint(0, 0), SPoint(30, 40), olArc::kStraight, SPoint()).Qry_Measurements(scale, 0),
            "_length_=50;_rotation_=0.927295;_radius_=0;_ordinate_=0.0");
  // A curve reports -1 in place of its length and adds the chord. Its level chord reads as a full
  // turn, not as 0.
  EXPECT_EQ(LowerHalf().Qry_Measurements(scale, 0),
            "_length_=-1;_rotation_=6.283185;_radius_=100;_ordinate_=100.000000;_chord_=200.000000");
}

TEST(olArc, DirectionOfTravelAlongTheCurve)
{
  const olArc lower = LowerHalf();
  const olArc upper(SPoint(-100, 0), SPoint(100, 0), SPoint(0, 100));
  // A quarter of the circle is 50 pi, so this distance is the middle of either half. One and a
  // half times as far is 135 degrees from the start: on the lower half that is (71, -71), heading
  // 45 degrees up.
  const double quarter = 50 * kPi;
  const struct {
    const char* name;
    // The table holds references, so the arcs it names must outlive it.
    const olArc& arc;
    double distance, offset;
    SPoint point;
    double angle;
  } cases[] = {
      {"counter-clockwise start heads down", lower, 0.0, 0.0, SPoint(-100, 0), 3 * kPi / 2},
      {"counter-clockwise middle heads right", lower, quarter, 0.0, SPoint(0, -100), 0.0},
      {"counter-clockwise three quarters", lower, 1.5 * quarter, 0.0, SPoint(71, -71), kPi / 4},
      {"offset to the left is toward the centre", lower, quarter, 10.0, SPoint(0, -90), 0.0},
      {"clockwise start heads up", upper, 0.0, 0.0, SPoint(-100, 0), kPi / 2},
      {"clockwise, offset to the left is outward", upper, quarter, 10.0, SPoint(0, 110), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The angle starts at -1, which no case expects, so a call that leaves it unset fails the
    // check.
    double angle = -1.0;
    const SPoint point = c.arc.Qry_PointAndAngleAtDistance(c.distance, c.offset, &angle);
    EXPECT_LE(SPoint::Distance(point, c.point), 1.0);
    EXPECT_NEAR(angle, c.angle, 0.02);
  }
  double angle = -1.0;
  olArc(SPoint(0, 0), SPoint(0, 10), olArc::kStraight, SPoint()).Qry_PointAndAngleAtDistance(5.0, 0.0, &angle);
  EXPECT_NEAR(angle, kPi / 2, 1e-6);
  // The angle is optional; LayDoubleDashes passes null in the same way.
  EXPECT_EQ(lower.Qry_PointAndAngleAtDistance(quarter, 0.0, nullptr), SPoint(0, -100));
}

TEST(olArc, DistanceFromTheStartRunsAlongTheCurve)
{
  const olArc lower = LowerHalf();
  EXPECT_EQ(lower.Qry_DistanceFromStart(SPoint(-100, 0)), 0.0);
  EXPECT_NEAR(lower.Qry_DistanceFromStart(SPoint(0, -100)), 50 * kPi, 1e-6);
  EXPECT_NEAR(lower.Qry_DistanceFromStart(SPoint(100, 0)), 100 * kPi, 1e-6);
  // Past the end, the long way round.
  EXPECT_NEAR(lower.Qry_DistanceFromStart(SPoint(0, 100)), 150 * kPi, 1e-6);
  const olArc upper(SPoint(-100, 0), SPoint(100, 0), SPoint(0, 100));
  EXPECT_NEAR(upper.Qry_DistanceFromStart(SPoint(0, 100)), 50 * kPi, 1e-6);
  EXPECT_NEAR(upper.Qry_DistanceFromStart(SPoint(0, -100)), 150 * kPi, 1e-6);
  EXPECT_EQ(olArc(SPoint(0, 0), SPoint(30, 40), olArc::kStraight, SPoint()).Qry_DistanceFromStart(SPoint(3, 4)), 5.0);
}

TEST(olArc, DirectionAndDistanceOfACurveOfRadiusZeroFollowTheChord)
{
  olArc arc;
  // The type says clockwise but the radius is 0, so there is no circle to take a direction from.
  // The chord from (0, 0) to (0, 100) serves instead: it heads pi / 2, and (0, 40) is 40 along it.
  Load(arc, ArchiveBytes().Byte(2).ShortPoint(0, 0).ShortPoint(0, 100).Byte(1).ShortPoint(0, 0).Long(0).Data());
  ASSERT_FALSE(arc.Qry_IsStraight());
  double angle = -1.0;
  EXPECT_EQ(arc.Qry_PointAndAngleAtDistance(40.0, 0.0, &angle), SPoint(0, 40));
  EXPECT_NEAR(angle, kPi / 2, 1e-6);
  EXPECT_EQ(arc.Qry_DistanceFromStart(SPoint(0, 40)), 40.0);
}

TEST(olArc, TypedMeasurementsStretchOrBendTheFigure)
{
  // The result is 1 for a change and 0 for none. Typing 400 for a length of 200 doubles it about
  // the centre (100, 0); the slanted line halves from 200 to 100 about (60, 80). Values that are
  // too small are raised: 20 comes out 50 long on the pixel scale, 7 comes out 20 long on the feet
  // scale and 1 comes out 4 long on the tiny one.
  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 100);
  const kDgmScale feet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 480);
  const kDgmScale tiny(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 2);
  const olArc straight(SPoint(0, 0), SPoint(200, 0), olArc::kStraight, SPoint());
  const olArc slanted(SPoint(0, 0), SPoint(120, 160), olArc::kStraight, SPoint());
  const struct {
    const char* name;
    olArc arc;
    const kDgmScale& scale;
    const char* key;
    int value;
    int result;
    SPoint start, end;
  } cases[] = {
      {"a straight length about the centre", straight, pixels, "_length_", 400, 1, SPoint(-100, 0), SPoint(300, 0)},
      {"along a slanted line", slanted, pixels, "_length_", 100, 1, SPoint(30, 40), SPoint(90, 120)},
      {"the same length", straight, pixels, "_length_", 200, 0, SPoint(0, 0), SPoint(200, 0)},
      {"up to the floor of a pixel drawing", straight, pixels, "_length_", 20, 1, SPoint(75, 0), SPoint(125, 0)},
      {"up to the floor of feet", straight, feet, "_length_", 7, 1, SPoint(90, 0), SPoint(110, 0)},
      {"at least 4", straight, tiny, "_length_", 1, 1, SPoint(98, 0), SPoint(102, 0)},
      {"a curve's length", LowerHalf(), pixels, "_length_", 400, 0, SPoint(-100, 0), SPoint(100, 0)},
      {"a straight figure's chord", straight, pixels, "_chord_", 400, 0, SPoint(0, 0), SPoint(200, 0)},
      {"another key", straight, pixels, "_width_", 400, 0, SPoint(0, 0), SPoint(200, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    olArc arc = c.arc;
    EXPECT_EQ(arc.Exec_SetMeasurement(c.scale, c.key, c.value), c.result);
    EXPECT_EQ(arc.Qry_Start(), c.start);
    EXPECT_EQ(arc.Qry_End(), c.end);
  }
  olArc clamped = straight;
  // The typed value is cut to 11430000; the tolerance covers ends held in whole units.
  EXPECT_EQ(clamped.Exec_SetMeasurement(pixels, "_length_", 20000000), 1);
  EXPECT_NEAR(clamped.Qry_Length(), 11430000, 2);
}

TEST(olArc, TypedChordKeepsTheBulgeAndTypedOrdinateBends)
{
  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 100);
  olArc arc = LowerHalf();
  // The bulge stays 100 while the half chord becomes 200, so the radius is (200 * 200 + 100 * 100)
  // / 200 = 250.
  EXPECT_EQ(arc.Exec_SetMeasurement(pixels, "_chord_", 400), 1);
  EXPECT_EQ(arc.Qry_Start(), SPoint(-200, 0));
  EXPECT_EQ(arc.Qry_End(), SPoint(200, 0));
  EXPECT_EQ(arc.Qry_Type(), olArc::kCounterClockwise);
  EXPECT_EQ(arc.Qry_Radius(), 250);
  EXPECT_EQ(arc.Qry_MidPoint(), SPoint(0, -100));

  const struct {
    int value;
    bool straight;
    std::uint8_t type;
    double ordinate;
  } cases[] = {
      {50, false, olArc::kClockwise, 50.0},
      {5000, false, olArc::kClockwise, 2000.0},  // at most ten chords
      {-50, false, olArc::kCounterClockwise, 50.0},
      {0, true, olArc::kStraight, 0.0},
  };
  // Ten chords of ends far apart exceed the integer range; the bend is the longest typed one, whose
  // radius over that chord is too large for a curve.
  olArc wide(SPoint(-2000000000, 0), SPoint(2000000000, 0), olArc::kStraight, SPoint());
  // A bend of 11430000 over a half chord of 2e9 would need a radius of about 1.75e11, far past the
  // limit of 214748364. The call still reports a change.
  EXPECT_EQ(wide.Exec_SetMeasurement(pixels, "_ordinate_", 20000000), 1);
  EXPECT_TRUE(wide.Qry_IsStraight());
  // The sign picks the side: a positive bend rises above the chord as a clockwise arc. 5000 is cut
  // to ten times the chord of 200, hence 2000.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    olArc line(SPoint(-100, 0), SPoint(100, 0), olArc::kStraight, SPoint());
    EXPECT_EQ(line.Exec_SetMeasurement(pixels, "_ordinate_", c.value), 1);
    EXPECT_EQ(line.Qry_IsStraight(), c.straight);
    EXPECT_EQ(line.Qry_Type(), c.type);
    EXPECT_NEAR(line.Qry_Ordinate(), c.ordinate, 1.5);
  }
}

TEST(olArc, TypedRadiusPlacesTheCentreByTheSideRules)
{
  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 100);
  const olArc straight(SPoint(-100, 0), SPoint(100, 0), olArc::kStraight, SPoint());
  // Radius 125 over the chord of 200 puts the centre 75 above or below it.
  const olArc shallow(SPoint(-100, 0), SPoint(100, 0), SPoint(0, -50));
  const struct {
    const char* name;
    olArc arc;
    int value;
    std::int32_t radius;
    std::uint8_t type;
    SPoint centre;
    bool major;
  } cases[] = {
      // A centre on the chord counts as a major arc.
      {"below the half chord: a half circle", straight, 50, 100, olArc::kCounterClockwise, SPoint(0, 0), true},
      {"a straight part bends into the minor arc", straight, 125, 125, olArc::kCounterClockwise, SPoint(0, 75), false},
      {"a half circle grows into the major arc", LowerHalf(), 125, 125, olArc::kCounterClockwise, SPoint(0, -75), true},
      {"a curve keeps the side of its centre", shallow, 200, 200, olArc::kCounterClockwise, SPoint(0, 173), false},
      {"a major clockwise curve stays major", olArc(SPoint(-100, 0), SPoint(100, 0), SPoint(0, 160)), 125, 125,
       olArc::kClockwise, SPoint(0, 75), true},
  };
  // The centre's distance from the chord follows from the radius: sqrt(125 * 125 - 100 * 100) = 75
  // and sqrt(200 * 200 - 100 * 100) = 173. The side it goes to depends on the arc before the call,
  // so each case starts from its own copy.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    olArc arc = c.arc;
    EXPECT_EQ(arc.Exec_SetMeasurement(pixels, "_radius_", c.value), 1);
    EXPECT_EQ(arc.Qry_Start(), SPoint(-100, 0));
    EXPECT_EQ(arc.Qry_End(), SPoint(100, 0));
    EXPECT_EQ(arc.Qry_Radius(), c.radius);
    EXPECT_EQ(arc.Qry_Type(), c.type);
    EXPECT_LE(SPoint::Distance(arc.Qry_CenterPoint(), c.centre), 1.0);
    EXPECT_EQ(arc.Qry_IsMajorArc(), c.major);
  }
  olArc clamped = straight;
  EXPECT_EQ(clamped.Exec_SetMeasurement(pixels, "_radius_", 20000000), 1);
  EXPECT_EQ(clamped.Qry_Radius(), 11430000);
  // A chord longer than the integer range: every typed radius is below its half, a half circle.
  olArc wide(SPoint(-2000000000, 0), SPoint(2000000000, 0), olArc::kStraight, SPoint());
  // The half circle keeps its radius of 2000000000, although an arc built through a point turns
  // straight past 214748364.
  EXPECT_EQ(wide.Exec_SetMeasurement(pixels, "_radius_", 5000), 1);
  EXPECT_EQ(wide.Qry_Radius(), 2000000000);
  EXPECT_EQ(wide.Qry_CenterPoint(), SPoint(0, 0));
}

TEST(olArc, RadiusShortOfTheHalfChordIsAHalfCircleOnlyWithinATenth)
{
  olArc near(SPoint(-100, 0), SPoint(100, 0), olArc::kStraight, SPoint());
  // 95 falls short of the half chord of 100 by less than a tenth and is raised to 100, while 50 is
  // refused below. A typed radius is more lenient: there 50 over the same chord also gives the
  // half circle.
  EXPECT_EQ(near.Exec_SetRadius(95), 1);
  EXPECT_EQ(near.Qry_Radius(), 100);
  EXPECT_EQ(near.Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(near.Qry_Type(), olArc::kCounterClockwise);

  olArc far(SPoint(-100, 0), SPoint(100, 0), olArc::kStraight, SPoint());
  EXPECT_EQ(far.Exec_SetRadius(50), 0);
  EXPECT_TRUE(far.Qry_IsStraight());
  EXPECT_EQ(far.Qry_Radius(), 0);

  // Coinciding ends have no half circle: nothing changes rather than a curve of radius 0.
  olArc point(SPoint(7, 7), SPoint(7, 7), olArc::kStraight, SPoint());
  EXPECT_EQ(point.Exec_SetRadius(olArc::kHalfCircleRadius), 0);
  EXPECT_EQ(point.Exec_SetMeasurement(kDgmScale(), "_radius_", 40), 0);
  EXPECT_TRUE(point.Qry_IsStraight());
}

TEST(olArc, EditPointGoesThroughThePointEditor)
{
  // SetPointEditor swaps the editor in use and hands back the earlier one. The checks here are
  // EXPECTs, which carry on after a failure, so the last line still puts it back for later tests.
  const PointEditor previous = SetPointEditor([](std::int32_t& x, std::int32_t& y) {
    x = 300;
    y = 0;
    return true;
  });
  olArc arc(SPoint(0, 0), SPoint(200, 0), SPoint(100, 50));
  // No end lies at (5, 5), so nothing may change although the editor would answer with (300, 0).
  EXPECT_FALSE(arc.Exec_EditPoint(SPoint(5, 5)));
  EXPECT_TRUE(arc.Exec_EditPoint(SPoint(200, 0)));
  EXPECT_EQ(arc.Qry_End(), SPoint(300, 0));
  EXPECT_FALSE(arc.Qry_IsStraight());
  SetPointEditor(previous);
}

TEST(olArc, HandleDragsSnapToAxesStepsAndStraightness)
{
  const olArc arc(SPoint(-100, 0), SPoint(100, 0), false, SPoint());
  FakeWindow window;
  window.dc.unitsPerPixel = 2.0;
  const struct {
    int kind;
    unsigned keys;
    SPoint dragged;
    SPoint expected;
    kDrawWndContext* context;
  } cases[] = {
      {4, 0, SPoint(0, 5), SPoint(0, 0), nullptr},    // 5 pixels of bend snaps straight
      {4, 0, SPoint(0, 30), SPoint(0, 30), nullptr},  // a real bend stays
      {4, 0, SPoint(0, 11), SPoint(0, 0), &window},   // 11 units are 5 pixels at 2 units a pixel
      {3, event_mouse::kControl, SPoint(100, 20), SPoint(100, 0), nullptr},
      {2, event_mouse::kControl, SPoint(-100, 8), SPoint(-100, 0), nullptr},
      {3, 0, SPoint(100, 2), SPoint(100, 0), nullptr},  // within 2 degrees of level
      {7, event_mouse::kControl, SPoint(3, 3), SPoint(3, 3), nullptr},
  };
  FakeTracker tracker;
  // Control snaps by angle about the fixed end: (100, 20) seen from (-100, 0) is 5.7 degrees off
  // level and (-100, 8) seen from (100, 0) is 2.3, both nearest to 0. The outcome is read from the
  // event, which the call rewrites in place.
  for (const auto& c : cases) {
    olArc copy(arc);
    event_mouse event;
    event.keyFlags = c.keys;
    event.point = c.dragged;
    event.context = c.context;
    HandleDragRecord drag;
    drag.kind = c.kind;
    drag.event = &event;
    copy.Exec_ConstrainHandleDrag(drag, tracker);
    EXPECT_LE(SPoint::Distance(event.point, c.expected), 3.0) << c.kind << " " << c.dragged.x << "," << c.dragged.y;
  }
}

TEST(olPolyArc, TracesItsPartsInOrderAndJoinsTheirBounds)
{
  olPolyArc::Parts parts;
  parts.push_back(std::make_unique<olArc>(SPoint(-100, 0), SPoint(100, 0), SPoint(0, -100)));
  parts.push_back(std::make_unique<olArc>(SPoint(100, 0), SPoint(100, 50), false, SPoint()));
  const olPolyArc path(std::move(parts));
  SPointArray points;
  // The half circle gives 33 points and the line one more, as its start is the shared corner.
  EXPECT_EQ(path.Exec_Trace(points, 10.0), 34);
  EXPECT_EQ(path.Qry_Start(), SPoint(-100, 0));
  EXPECT_EQ(path.Qry_End(), SPoint(100, 50));
  EXPECT_EQ(path.Qry_BoundingRect(), SRect(-100, 50, 100, -100));
  EXPECT_NEAR(path.Qry_Length(), 100 * kPi + 50, 0.01);

  // Moving the clone must leave the original alone, so the parts have to be copied, not shared.
  auto copy = path.Clone();
  copy->Exec_Offset(5, 5);
  EXPECT_EQ(path.Qry_Start(), SPoint(-100, 0));
  olPolyArc loaded;
  // The moved clone goes through its stored form and back, so both ends of the loaded path carry
  // the shift by 5.
  Load(loaded, Stored(*copy));
  EXPECT_EQ(loaded.Qry_Parts().size(), 2u);
  EXPECT_EQ(loaded.Qry_Start(), SPoint(-95, 5));
  EXPECT_EQ(loaded.Qry_End(), SPoint(105, 55));
}

}  // namespace

namespace {

TEST(olArc, BoundsOfACircleReachingPastTheRangeSaturate)
{
  // Half circles of radius 1000 about a centre 647 units short of the largest coordinate: the half that
  // bulges right reaches past the range and stops at its end.
  const std::int32_t c = 2147483000;
  // The right edge would be c + 1000, which is 353 past INT32_MAX and does not fit.
  const SRect right(c, 1000, INT32_MAX, -1000);
  const SRect left(c - 1000, 1000, c, -1000);
  const olArc one(SPoint(c, -1000), SPoint(c, 1000), olArc::kClockwise, SPoint(c, 0));
  const olArc other(SPoint(c, -1000), SPoint(c, 1000), olArc::kCounterClockwise, SPoint(c, 0));
  const SRect a = one.Qry_BoundingRect(), b = other.Qry_BoundingRect();
  // Either type may own the right-hand half; what counts is that one box stops at the end of the
  // range and the other is whole.
  EXPECT_TRUE((a == right && b == left) || (a == left && b == right)) << "one and the other bound differently";
}

}  // namespace
