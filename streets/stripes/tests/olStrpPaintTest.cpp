/*
 * Checks what a stripe paints by reading back the calls recorded by a fake drawing context. The
 * user's patterns and the zones to leave free are combined into a painted list, and each stretch
 * of it is drawn along the base line or, for double kinds, along two edges beside it. The helpers
 * build straight stripes and reduce the recorded polylines to their end points, so expected output
 * can be written as pairs of positions. The other tests feed in lengths and starts that make no
 * sense and require painting to finish with sensible defaults.
 */
#include "core/base/MsvcRandom.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "geometry/figures/tests/ArchiveBytes.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "streets/stripes/olStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {
using Ends = std::vector<std::pair<SPoint, SPoint>>;

// Reads a point recorded as "x,y"; stoi throws if either part is not a number, which fails the
// test.
SPoint ParsePoint(const std::string& text)
{
  const std::size_t comma = text.find(',');
  return SPoint(std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1)));
}

// Each recorded polyline by its first and last point.
Ends Polylines(const FakeFigureContext& dc)
{
  Ends ends;
  for (const std::string& call : dc.calls) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The 9 cut off below is the length of "Polyline " with its space.
    if (call.rfind("Polyline ", 0) != 0)
      continue;
    std::istringstream words(call.substr(9));
    std::vector<SPoint> points;
    for (std::string word; words >> word;)
      points.push_back(ParsePoint(word));
    // Needs at least one point in the call, since front and back are undefined on an empty vector.
    // Points between the ends are not compared.
    ends.emplace_back(points.front(), points.back());
  }
  return ends;
}

std::pair<SPoint, SPoint> Along(int from, int to, int y = 0)
{
  return {SPoint(from, y), SPoint(to, y)};
}

std::size_t CountCalls(const FakeFigureContext& dc, const std::string& prefix)
{
  std::size_t count = 0;
  for (const std::string& call : dc.calls)
    count += call.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

// The dash left over at the start equals the full dash and the gap left over is 0, so the stripe
// begins with a whole dash. With the defaults, dashes start at 0, 150, 300 and so on.
kStrpPtrn Pattern(WORD kind, double dash = 100.0, double gap = 50.0, std::int16_t width = 0)
{
  return kStrpPtrn(0.0, kind, width, dash, gap, dash, 0.0, 1);
}

// A stripe along the x axis from 0 to the length.
olStrp Straight(int length, const kStrpPtrn& pattern)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(length, 0)));
  stripe.SetSinglePattern(pattern);
  return stripe;
}

// Intervals are distances in units along the line, not fractions as in the pattern starts. The
// result has to be kept in a variable, because SetGaps empties the vector it is given.
std::vector<std::unique_ptr<kZone>> Zones(std::initializer_list<std::pair<double, double>> intervals, double length)
{
  std::vector<std::unique_ptr<kZone>> zones;
  for (const auto& [start, end] : intervals)
    zones.push_back(std::make_unique<kZone>(start, end, length));
  return zones;
}

class StripePaint : public testing::Test {
protected:
  TempProfile profile;
  FakeFigureContext dc;
};

// The phase before a zone is shifted so that a dash ends exactly where the zone starts. Dash and
// gap make 150. For 530, three periods leave 80, which is less than a dash, so the stripe starts
// with a dash of 80. For 570 they leave 120, a whole dash and 20 more, so it starts with a gap of
// 20.
TEST_F(StripePaint, AZoneEndsTheLastDashBeforeItAndTheStripeResumesAfterIt)
{
  const struct {
    const char* name;
    double zoneStart;
    double dashLeft;
    double gapLeft;
  } cases[] = {{"rest shorter than the dash", 530.0, 80.0, 0.0}, {"rest beyond the dash", 570.0, 0.0, 20.0}};
  for (const auto& c : cases) {
    olStrp stripe = Straight(1000, Pattern(kStrpPtrn::DASH));
    auto zones = Zones({{c.zoneStart, 600.0}}, 1000.0);
    stripe.SetGaps(zones);
    EXPECT_TRUE(zones.empty()) << c.name;
    const kSPArray& painted = stripe.Qry_DerivedPatterns();
    // Four characters of the number are enough: 530 / 1000 prints as 0.530000 and is cut to 0.53,
    // the form used in the list text.
    ASSERT_EQ(KindsAndStarts(painted), "2@0 0@" + std::to_string(c.zoneStart / 1000.0).substr(0, 4) + " 2@0.6")
        << c.name;
    EXPECT_EQ(painted.GetAt(0).Qry_DashLeft(), c.dashLeft) << c.name;
    EXPECT_EQ(painted.GetAt(0).Qry_GapLeft(), c.gapLeft) << c.name;
    // The user's phase is kept after the zone and in the user list.
    EXPECT_EQ(painted.GetAt(2).Qry_DashLeft(), 100.0) << c.name;
    EXPECT_EQ(stripe.Qry_UserPatterns().GetAt(0).Qry_DashLeft(), 100.0) << c.name;
  }
  olStrp stripe = Straight(1000, Pattern(kStrpPtrn::DASH));
  auto zones = Zones({{530.0, 600.0}}, 1000.0);
  stripe.SetGaps(zones);
  stripe.Draw(dc);
  // The shortened first dash brings the fourth one to an end at 530. After the zone the user's own
  // phase applies, so a whole dash starts at 600.
  EXPECT_EQ(Polylines(dc), (Ends{Along(0, 80), Along(130, 230), Along(280, 380), Along(430, 530), Along(600, 700),
                                 Along(750, 850), Along(900, 1000)}));
}

TEST_F(StripePaint, PatternsBetweenZonesResumeInTheirOwnStretches)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  stripe.SetPatterns(PatternList({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::DASH, 0.3}, {kStrpPtrn::CIRCLE, 0.7}}));
  auto zones = Zones({{100.0, 200.0}, {400.0, 500.0}, {900.0, 1000.0}}, 1000.0);
  stripe.SetGaps(zones);
  // A zone becomes an INVISIBLE stretch, and at its end the pattern in force there starts again:
  // solid at 0.2, dash at 0.5. The last zone reaches the end of the line, so nothing resumes after
  // it.
  EXPECT_EQ(KindsAndStarts(stripe.Qry_DerivedPatterns()), "1@0 0@0.1 1@0.2 2@0.3 0@0.4 2@0.5 6@0.7 0@0.9");
  stripe.ClearGaps();
  EXPECT_TRUE(stripe.Qry_Zones().empty());
  EXPECT_TRUE(stripe.Qry_DerivedPatterns().IsEmpty());
}

// Each edge lies half the width from the base line, the first on the positive side. The half is a
// whole number, so a width of 15 gives 7 on both sides and the edges are 14 apart. A single kind
// gets no edges, whatever its width.
TEST_F(StripePaint, DoubleKindsBuildEdgesAtHalfTheSeparation)
{
  const struct {
    const char* name;
    WORD kind;
    std::int16_t width;
    bool edges;
    int above;
    int below;
  } cases[] = {
      {"width 0 gives 20 apart", kStrpPtrn::DOUBLESOLID, 0, true, 10, -10},
      {"odd width truncates", kStrpPtrn::DOUBLESOLID, 15, true, 7, -7},
      {"double dash", kStrpPtrn::DOUBLEDASH, 40, true, 20, -20},
      {"single kinds have none", kStrpPtrn::DASH, 40, false, 0, 0},
  };
  for (const auto& c : cases) {
    const olStrp stripe = Straight(1000, Pattern(c.kind, 100.0, 50.0, c.width));
    ASSERT_EQ(stripe.Qry_Edge1() != nullptr, c.edges) << c.name;
    ASSERT_EQ(stripe.Qry_Edge2() != nullptr, c.edges) << c.name;
    if (!c.edges)
      continue;
    EXPECT_EQ(stripe.Qry_Edge1()->Qry_Start(), SPoint(0, c.above)) << c.name;
    EXPECT_EQ(stripe.Qry_Edge2()->Qry_Start(), SPoint(0, c.below)) << c.name;
  }
}

TEST_F(StripePaint, AWiderPenSeparatesTheEdgesAtTheNextPaint)
{
  // The width of 4 is less than the allowance of 12, so the allowance sets the distance and each
  // edge lies 6 from the base line.
  olStrp stripe = Straight(1000, Pattern(kStrpPtrn::DOUBLESOLID, 0.0, 0.0, 4));
  dc.lineWidth = 10;
  stripe.Draw(dc);
  // ceil(2 pixels of 1 unit) + the pen's 10.
  EXPECT_EQ(stripe.Qry_DrawAllowance(), 12);
  EXPECT_EQ(stripe.Qry_Edge1()->Qry_Start(), SPoint(0, 6));
  EXPECT_EQ(Polylines(dc), (Ends{Along(0, 1000, 6), Along(0, 1000, -6)}));
  // The edges must follow the pen at each paint: 2 + 30 gives an allowance of 32, so they move out
  // to 16. Edges left over from the first paint would still be at 6.
  dc.lineWidth = 30;
  dc.calls.clear();
  stripe.Draw(dc);
  EXPECT_EQ(Polylines(dc), (Ends{Along(0, 1000, 16), Along(0, 1000, -16)}));
}

// The order of the lines counts: everything on the first edge, at +10, comes before the second, at
// -10. That also tells DASHSOLID from SOLIDDASH, as the first word of the name belongs to the
// first edge. Kind 9 has no drawing of its own and paints nothing.
TEST_F(StripePaint, EachKindPaintsItsLines)
{
  const struct {
    const char* name;
    WORD kind;
    Ends lines;
  } cases[] = {
      {"INVISIBLE", kStrpPtrn::INVISIBLE, {}},
      {"SINGLESOLID", kStrpPtrn::SINGLESOLID, {Along(0, 400)}},
      {"DASH", kStrpPtrn::DASH, {Along(0, 100), Along(150, 250), Along(300, 400)}},
      {"DOUBLESOLID", kStrpPtrn::DOUBLESOLID, {Along(0, 400, 10), Along(0, 400, -10)}},
      {"DASHSOLID",
       kStrpPtrn::DASHSOLID,
       {Along(0, 100, 10), Along(150, 250, 10), Along(300, 400, 10), Along(0, 400, -10)}},
      {"SOLIDDASH",
       kStrpPtrn::SOLIDDASH,
       {Along(0, 400, 10), Along(0, 100, -10), Along(150, 250, -10), Along(300, 400, -10)}},
      {"DOUBLEDASH",
       kStrpPtrn::DOUBLEDASH,
       {Along(0, 100, 10), Along(150, 250, 10), Along(300, 400, 10), Along(0, 100, -10), Along(150, 250, -10),
        Along(300, 400, -10)}},
      {"kind 9", 9, {}},
  };
  for (const auto& c : cases) {
    const olStrp stripe = Straight(400, Pattern(c.kind, 100.0, 50.0, 20));
    FakeFigureContext context;
    stripe.DrawPiece(context, stripe.Qry_UserPatterns().GetAt(0), 0.0, 1.0, 5.0);
    EXPECT_EQ(Polylines(context), c.lines) << c.name;
  }
}

// The limit lies between 24 and 25 units. At 25 one dash is drawn, cut to the length of the piece.
TEST_F(StripePaint, ADashPieceOfTheRestOrLessPaintsNothing)
{
  for (const int length : {10, 24}) {
    const olStrp stripe = Straight(length, Pattern(kStrpPtrn::DASH));
    FakeFigureContext context;
    stripe.Draw(context);
    EXPECT_TRUE(context.calls.empty()) << length;
  }
  const olStrp longer = Straight(25, Pattern(kStrpPtrn::DASH));
  longer.Draw(dc);
  EXPECT_EQ(Polylines(dc), Ends{Along(0, 25)});
}

// A gap of 0 can't space the dots, so they are 100 apart: ten dots from 0 to 900, with none at the
// end of the line. A gap of 250 gives four, the last at 750; its width of 40 is more than the
// allowance, so the radius is 20.
TEST_F(StripePaint, DotsAreSpacedByTheGapAndNeverSmallerThanTheAllowance)
{
  const olStrp stripe = Straight(1000, Pattern(kStrpPtrn::CIRCLE, 100.0, 0.0, 4));
  dc.lineWidth = 10;
  stripe.Draw(dc);
  ASSERT_EQ(CountCalls(dc, "Ellipse "), 10u);
  // Radius max(4, 12) / 2 = 6 about the points 0, 100, ... 900.
  EXPECT_EQ(dc.calls.front(), "Ellipse " + SRect::FromPoints(SPoint(-6, -6), SPoint(6, 6)).Format());
  EXPECT_EQ(dc.calls.back(), "Ellipse " + SRect::FromPoints(SPoint(894, -6), SPoint(906, 6)).Format());
  const olStrp spaced = Straight(1000, Pattern(kStrpPtrn::CIRCLE, 100.0, 250.0, 40));
  FakeFigureContext context;
  spaced.Draw(context);
  EXPECT_EQ(CountCalls(context, "Ellipse "), 4u);
  EXPECT_EQ(context.calls.back(), "Ellipse " + SRect::FromPoints(SPoint(730, -20), SPoint(770, 20)).Format());
}

TEST_F(StripePaint, TheIrregularEdgeRepeatsTheReseededSequence)
{
  const olLn base(SPoint(0, 0), SPoint(1000, 0));
  const olStrp stripe = Straight(1000, Pattern(kStrpPtrn::IRREGULAR, 100.0, 250.0));
  dc.lineWidth = 21;
  stripe.Draw(dc);
  std::vector<std::string> expected{"MoveTo 0,0"};
  // The generator starts from seed 1 at each paint, so the edge keeps its shape when the view is
  // redrawn. One number is used per step; taking one more anywhere would shift the points after
  // it.
  MsvcRandom random(1);
  for (int d = 0; d < 1000; d += 250) {
    // Maps 0 to 32767 onto -1 to 1, so a point can fall on either side of the line, at most 10
    // units away.
    const double share = (2.0 * random.Next() - 32767.0) / 32767.0;
    expected.push_back("LineTo " + FakeFigureContext::Text(base.Qry_PerpendicularPoint(SPoint(d, 0), share * 10)));
  }
  expected.push_back("LineTo 1000,0");
  EXPECT_EQ(dc.calls, expected);
  FakeFigureContext again;
  again.lineWidth = 21;
  stripe.Draw(again);
  EXPECT_EQ(again.calls, dc.calls);
}

// A step of zero, below zero or close to zero would never reach the end of the line, so a default
// takes its place. With 25 units the irregular edge has 40 steps, at 0 to 975, and one last line
// to the end, which makes 41.
TEST_F(StripePaint, LengthsThatWouldNotAdvanceUseTheirDefaults)
{
  // Records with zero or negative lengths, as stored files or negative scaling give them.
  const struct {
    const char* name;
    kStrpPtrn pattern;
    std::string first;
    std::size_t count;
  } cases[] = {
      {"DASH without lengths is solid", kStrpPtrn(0.0, kStrpPtrn::DASH, 0, 0, 0, 0, 0, 1), "Polyline", 1},
      {"DASH of negative lengths is solid", kStrpPtrn(0.0, kStrpPtrn::DASH, 0, -100, -50, -100, 0, 1), "Polyline", 1},
      {"dots of a negative gap are 100 apart", kStrpPtrn(0.0, kStrpPtrn::CIRCLE, 0, -100, -50, -100, 0, 1), "Ellipse",
       10},
      // 3 inches on the feet scale are 25 units.
      {"a negative jitter step is 3 inches", kStrpPtrn(0.0, kStrpPtrn::IRREGULAR, 0, -100, -50, -100, 0, 1), "LineTo",
       41},
      {"a vanishing jitter step is 3 inches", kStrpPtrn(0.0, kStrpPtrn::IRREGULAR, 0, 1, 1e-300, 1, 0, 1), "LineTo",
       41},
  };
  for (const auto& c : cases) {
    const olStrp stripe = Straight(1000, c.pattern);
    FakeFigureContext context;
    stripe.Draw(context);
    EXPECT_EQ(CountCalls(context, c.first), c.count) << c.name;
  }
  // A stored DASH record whose four lengths are 0.
  ArchiveBytes record;
  record.NewClass(1, "kStrpPtrn")
      .Byte(2)
      .Double(0.0)
      .Word(kStrpPtrn::DASH)
      .Short(0)
      .Double(0)
      .Double(0)
      .Double(0)
      .Double(0);
  std::unique_ptr<kStrpPtrn> stored;
  LoadBytes(record.Data(), [&](CArchive& ar) { stored = ReadOwned<kStrpPtrn>(ar); });
  ASSERT_TRUE(stored);
  const olStrp fromRecord = Straight(1000, *stored);
  FakeFigureContext recordContext;
  fromRecord.Draw(recordContext);
  EXPECT_EQ(Polylines(recordContext), Ends{Along(0, 1000)});

  olStrp scaled = Straight(1000, Pattern(kStrpPtrn::DASH));
  // Scaling by -1 turns the dash into -100 and the gap into -50, so the dashes give way to one
  // solid line.
  scaled.Exec_Scale(-1.0);
  scaled.Draw(dc);
  EXPECT_EQ(CountCalls(dc, "Polyline"), 1u);
}

// What counts is that both paints return; a loop that doesn't advance would hang here. No lines
// are compared, since such values have no right picture.
TEST_F(StripePaint, OutlandishStoredValuesStillFinishPainting)
{
  // Starts and lengths a damaged file can hold: every kind must paint in bounded time.
  const double huge = 1e300;
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  for (WORD kind = 0; kind <= 9; ++kind) {
    kSPArray patterns;
    patterns.Add(std::make_unique<kStrpPtrn>(-huge, kind, 32767, huge, 1e-300, nan, inf, 1));
    patterns.Add(std::make_unique<kStrpPtrn>(nan, kind, -32768, -inf, inf, 1e-300, -huge, 1));
    patterns.Add(std::make_unique<kStrpPtrn>(huge, kind, 5, 1e-300, 1e-300, 1e-300, 1e-300, 1));
    patterns.Add(std::make_unique<kStrpPtrn>(0.5, kind, 5, nan, nan, nan, nan, 1));
    olStrp stripe(std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 400)));
    stripe.SetPatterns(patterns);
    // Covers an interval wider than the line, one with a start that is not a number, and an
    // ordinary one, all with a total length of 0.
    auto zones = Zones({{-huge, huge}, {nan, 5.0}, {100.0, 200.0}}, 0.0);
    stripe.SetGaps(zones);
    FakeFigureContext context;
    stripe.Draw(context);
    stripe.ClearGaps();
    // Without zones the painted list is built from the user's patterns alone, so this paint meets
    // the bad starts without any zones.
    stripe.Draw(context);
    SUCCEED() << kind;
  }
}

// A dash of the same length would cover different angles on the two edges. With a width of 200
// they have radii of 1100 and 900, where 300 units are about 0.27 and 0.33 radians, so the dashes
// would drift apart along the arc. They have to be laid out together to stay side by side.
TEST_F(StripePaint, DoubleDashNeedsBothEdgesAndPairsItsDashesOnArcs)
{
  // Without edges (no double-kind user pattern) a double dash piece paints nothing.
  const olStrp plain = Straight(1000, Pattern(kStrpPtrn::SINGLESOLID));
  plain.DrawPiece(dc, Pattern(kStrpPtrn::DOUBLEDASH), 0.0, 1.0, 5.0);
  EXPECT_TRUE(dc.calls.empty());

  olStrp arc(std::make_unique<olArc>(SPoint(1000, 0), SPoint(-1000, 0), olArc::kCounterClockwise, SPoint(0, 0)));
  arc.SetSinglePattern(Pattern(kStrpPtrn::DOUBLEDASH, 300.0, 100.0, 200));
  FakeFigureContext context;
  arc.Draw(context);
  const Ends lines = Polylines(context);
  ASSERT_EQ(lines.size() % 2, 0u);
  ASSERT_GE(lines.size(), 8u);
  // The first half of the lines belongs to one edge and the second half to the other, so dash i
  // pairs with dash half + i.
  const std::size_t half = lines.size() / 2;
  // The arc's centre is the origin, so the angle of a point can be taken from its coordinates.
  // Rounding to whole units shifts it by about 0.001 at most, well within the tolerance.
  const auto angle = [](const SPoint& p) { return std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)); };
  for (std::size_t i = 0; i < half; ++i) {
    EXPECT_NEAR(angle(lines[i].first), angle(lines[half + i].first), 0.005) << i;
    EXPECT_NEAR(angle(lines[i].second), angle(lines[half + i].second), 0.005) << i;
  }
}

// A path of one segment is drawn as that segment, with a single Arc call. With two segments the
// stripe becomes one polyline, from the first point to the last.
TEST_F(StripePaint, ASolidStripeOverAOneSegmentOffsetPathDrawsThatSegment)
{
  const olPolyArc path(SPointArray{SPoint(0, 0), SPoint(1000, 0)});
  olStrp stripe(std::make_unique<olPolyOffsetArc>(path));
  stripe.Draw(dc);
  EXPECT_EQ(dc.calls, std::vector<std::string>{"Arc 0,0 1000,0 0"});

  const olPolyArc bent(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000)});
  olStrp longer(std::make_unique<olPolyOffsetArc>(bent));
  FakeFigureContext context;
  longer.Draw(context);
  EXPECT_EQ(Polylines(context), Ends({{SPoint(0, 0), SPoint(1000, 1000)}}));
}

// Painting changes the user's list here: an empty one receives a solid pattern at 0. The line from
// (0, 0) to (100, 100) is the base line of a stripe made without arguments.
TEST_F(StripePaint, PaintingAnEmptyListAddsTheDefaultPattern)
{
  olStrp stripe;
  EXPECT_TRUE(stripe.Qry_UserPatterns().IsEmpty());
  stripe.Draw(dc);
  EXPECT_EQ(KindsAndStarts(stripe.Qry_UserPatterns()), "1@0");
  EXPECT_EQ(Polylines(dc), Ends({{SPoint(0, 0), SPoint(100, 100)}}));
}

TEST_F(StripePaint, SeveralPatternsPaintTheirOwnStretchesOnly)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  stripe.SetPatterns(
      PatternList({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::INVISIBLE, 0.5}, {kStrpPtrn::SINGLESOLID, 0.8}}));
  stripe.Draw(dc);
  // The invisible stretch from 500 to 800 must split the line in two; it must not be bridged.
  EXPECT_EQ(Polylines(dc), (Ends{Along(0, 500), Along(800, 1000)}));
}
}  // namespace
