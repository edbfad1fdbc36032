/*
 * Checks olPolyArc, a chain of olArc parts in which each part should start where the one before it
 * ends, with a trace of points kept beside the parts for drawing. Most tests build a small
 * right-angled path, run one operation and compare the vertices. Distances run along the whole
 * chain, so in the second part they include the first part's length. Edits must keep neighbouring
 * parts joined and the trace in step. Creation and dragging are driven by scripted mouse events
 * against fake windows, trackers and drawing contexts.
 */
#include "geometry/figures/outline/olPolyArc.h"

#include "afx/CArchiveException.h"
#include "core/base/MathUtil.h"
#include "core/display/DisplayQueries.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/handles/CDiamondHandlePoint.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/intersections/kIntersectColl.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/ArchiveBytes.h"
#include "geometry/figures/tests/CreationSteps.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Right, then up: (0, 0) -> (10000, 0) -> (10000, 10000).
olPolyArc RightAngle()
{
  return olPolyArc(SPointArray{SPoint(0, 0), SPoint(10000, 0), SPoint(10000, 10000)});
}

// (0, 0) -> (100, 0) -> (100, 50).
olPolyArc Corner()
{
  return olPolyArc(SPointArray{SPoint(0, 0), SPoint(100, 0), SPoint(100, 50)});
}

// The first part's start and every part's end.
std::vector<SPoint> Vertices(const olPolyArc& path)
{
  std::vector<SPoint> points;
  for (const auto& part : path.Qry_Parts()) {
    // Only the first start is read, so a gap between one part's end and the next part's start does
    // not show here. Tests about joints have to look at both parts. An empty path gives an empty
    // list.
    if (points.empty())
      points.push_back(part->Qry_Start());
    points.push_back(part->Qry_End());
  }
  return points;
}

const olPolyArc& AsPolyArc(const std::unique_ptr<outlineFigure>& figure)
{
  // The reference points into the figure the caller owns. A temporary figure lasts only to the end
  // of the full expression, so tests that keep the reference hold the figure in a named pointer
  // first.
  const auto* path = dynamic_cast<const olPolyArc*>(figure.get());
  EXPECT_NE(path, nullptr);
  return *path;
}

TEST(olPolyArc, PointsGiveOneStraightPartBetweenEachPair)
{
  EXPECT_EQ(Corner().Qry_Parts().size(), 2u);
  EXPECT_TRUE(Corner().Qry_Parts().back()->Qry_IsStraight());
  // One point makes no pair, so the path has no parts at all rather than a part of zero length.
  EXPECT_TRUE(olPolyArc(SPointArray{SPoint(5, 5)}).Qry_Parts().empty());
}

TEST(olPolyArc, WalkingGivesADistanceEqualToAPartsLengthToThatPart)
{
  const olPolyArc corner = Corner();
  struct Case {
    const char* name;
    double distance;
    SPoint point;
  } cases[] = {
      {"inside the first", 40.0, SPoint(40, 0)},
      {"the first's length", 100.0, SPoint(100, 0)},
      {"inside the second", 130.0, SPoint(100, 30)},
      {"beyond the total", 200.0, SPoint(100, 100)},
  };
  // The parts are 100 and 50 long. Distance 130 leaves 30 for the second part, and 200 exceeds the
  // total of 150, so the last part is extended in its own direction to 100 beyond the corner.
  for (const Case& c : cases)
    EXPECT_EQ(corner.Qry_PointAtDistance(c.distance), c.point) << c.name;
  // Half of the total length 150 is 75, which still lies in the first part. The middle is taken
  // along the path, not between its ends.
  EXPECT_EQ(corner.Qry_MidPoint(), SPoint(75, 0));
  double angle = 0.0;
  // The walk reaches (100, 30) and then steps 10 sideways. The second part runs toward larger y,
  // so a positive step goes toward smaller x.
  EXPECT_EQ(corner.Qry_PointAndAngleAtDistance(130.0, 10.0, &angle), SPoint(90, 30));
  EXPECT_EQ(corner.Qry_Projection(SPoint(120, 20)), SPoint(100, 20));
  // The projected point lies 20 into the second part, and the first part's 100 is added.
  EXPECT_DOUBLE_EQ(corner.Qry_DistanceFromStart(SPoint(100, 20)), 120.0);
  EXPECT_EQ(corner.Qry_PerpendicularPoint(SPoint(100, 20), 10.0), SPoint(90, 20));
}

TEST(olPolyArc, AnEmptyPolyArcAnswersNeutrally)
{
  const olPolyArc empty;
  // The perpendicular point falls back to the point passed in, whereas the projection and the walk
  // below fall back to a default SPoint.
  EXPECT_EQ(empty.Qry_PerpendicularPoint(SPoint(3, 4), 10.0), SPoint(3, 4));
  EXPECT_EQ(empty.Qry_DistanceFromStart(SPoint(3, 4)), 0.0);
  EXPECT_FALSE(empty.Qry_IsVertex(SPoint(0, 0)));
  EXPECT_EQ(empty.Qry_LastSegment(), nullptr);
  EXPECT_EQ(empty.Qry_PointAtDistance(5.0), SPoint());
  EXPECT_EQ(empty.Qry_Projection(SPoint(3, 4)), SPoint());
  EXPECT_EQ(empty.Qry_Offset(10.0), nullptr);
  // The final end counts as a vertex, but the middle of a part does not, although it has a handle.
  EXPECT_TRUE(Corner().Qry_IsVertex(SPoint(100, 50)));
  EXPECT_FALSE(Corner().Qry_IsVertex(SPoint(50, 0)));
}

TEST(olPolyArc, TrimmingByAPartsLengthLeavesItAsAPoint)
{
  const olPolyArc corner = Corner();
  // Trimming exactly the first part's length shrinks that part to the point (100, 0) instead of
  // dropping it, so there are still two parts and the vertex appears twice.
  const std::unique_ptr<outlineFigure> exact = corner.Qry_Trimmed(100.0, 0.0);
  EXPECT_EQ(AsPolyArc(exact).Qry_Parts().size(), 2u);
  EXPECT_EQ(Vertices(AsPolyArc(exact)), (std::vector<SPoint>{SPoint(100, 0), SPoint(100, 0), SPoint(100, 50)}));
  // One unit more uses up the first part. The second then runs from 1 to 50 - 10 = 40.
  const std::unique_ptr<outlineFigure> more = corner.Qry_Trimmed(101.0, 10.0);
  EXPECT_EQ(AsPolyArc(more).Qry_Parts().size(), 1u);
  EXPECT_EQ(Vertices(AsPolyArc(more)), (std::vector<SPoint>{SPoint(100, 1), SPoint(100, 40)}));
  // 100 + 50 equals the whole length of 150, so nothing is left and the result is null rather than
  // an empty figure.
  EXPECT_EQ(corner.Qry_Trimmed(100.0, 50.0), nullptr);
}

// Each part is shifted on its own, which leaves neighbours crossing or apart at the joint.
// Crossing pieces are cut, a small gap is closed at its middle, and a large one gets an extra arc,
// so the number of parts can grow.
TEST(olPolyArc, OffsetJointsAreCutMetHalfwayOrBridged)
{
  const olPolyArc path = RightAngle();
  // Outward (right of travel) by 2000: a 2828 gap, bridged by an arc about the corner.
  const std::unique_ptr<outlineFigure> far = path.Qry_Offset(-2000.0);
  const olPolyArc& bridged = AsPolyArc(far);
  ASSERT_EQ(bridged.Qry_Parts().size(), 3u);
  // The gap runs from (10000, -2000) to (12000, 0). Both points are 2000 from the original corner,
  // which is why the corner is the centre of the bridging arc.
  const olArc& joint = *bridged.Qry_Parts()[1];
  EXPECT_EQ(joint.Qry_CenterPoint(), SPoint(10000, 0));
  EXPECT_EQ(joint.Qry_Type(), olArc::kCounterClockwise);
  EXPECT_EQ(Vertices(bridged),
            (std::vector<SPoint>{SPoint(0, -2000), SPoint(10000, -2000), SPoint(12000, 0), SPoint(12000, 10000)}));

  // Outward by 500: a 707 gap, both ends to its middle.
  EXPECT_EQ(Vertices(AsPolyArc(path.Qry_Offset(-500.0))),
            (std::vector<SPoint>{SPoint(0, -500), SPoint(10250, -250), SPoint(10500, 10000)}));

  // Inward by 2000: the pieces cross and are cut there.
  EXPECT_EQ(Vertices(AsPolyArc(path.Qry_Offset(2000.0))),
            (std::vector<SPoint>{SPoint(0, 2000), SPoint(8000, 2000), SPoint(8000, 10000)}));
}

TEST(olPolyArc, AnArcTurnedInsideOutIsSkippedUnlessFirst)
{
  // A quarter circle of radius 50 turning left, offset 60 to the left (toward its centre).
  const auto line = [] { return std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), olArc::kStraight, SPoint()); };
  // A new arc is made on each call because the part list takes ownership and the same bend is
  // needed in two paths.
  const auto bend = [] {
    return std::make_unique<olArc>(SPoint(1000, 0), SPoint(1050, 50), olArc::kCounterClockwise, SPoint(1000, 50));
  };
  olPolyArc::Parts after;
  after.push_back(line());
  after.push_back(bend());
  // Moving 60 toward the centre of a radius of 50 would leave -10, so the bend is left out and
  // only the shifted line remains.
  EXPECT_EQ(AsPolyArc(olPolyArc(std::move(after)).Qry_Offset(60.0)).Qry_Parts().size(), 1u);
  olPolyArc::Parts first;
  first.push_back(bend());
  const std::unique_ptr<outlineFigure> offset = olPolyArc(std::move(first)).Qry_Offset(60.0);
  // With no part before it the bend is kept, so a path made only of this arc still yields a figure
  // with one part.
  EXPECT_EQ(AsPolyArc(offset).Qry_Parts().size(), 1u);
}

TEST(olPolyArc, VerticesAreInsertedOnlyAtAMiddleAndRemovedOnlyInside)
{
  olPolyArc corner = Corner();
  // One unit beside the middle is already refused, with 0 returned and the parts untouched. Only
  // the exact middle (50, 0) splits the part.
  EXPECT_EQ(corner.SplitAt(SPoint(51, 0)), 0);
  EXPECT_EQ(corner.Qry_Parts().size(), 2u);
  EXPECT_EQ(corner.SplitAt(SPoint(50, 0)), 1);
  EXPECT_EQ(Vertices(corner), (std::vector<SPoint>{SPoint(0, 0), SPoint(50, 0), SPoint(100, 0), SPoint(100, 50)}));
  // Both ends of the path are refused, since a vertex can only be removed by joining the parts on
  // its two sides. Removing (100, 0) leaves one straight part from (50, 0) to (100, 50).
  EXPECT_EQ(corner.RemoveVertex(SPoint(0, 0)), 0);
  EXPECT_EQ(corner.RemoveVertex(SPoint(100, 50)), 0);
  EXPECT_EQ(corner.RemoveVertex(SPoint(100, 0)), 1);
  EXPECT_EQ(Vertices(corner), (std::vector<SPoint>{SPoint(0, 0), SPoint(50, 0), SPoint(100, 50)}));
}

TEST(olPolyArc, MirroringContinuesWithTheMirrorImage)
{
  olPolyArc path(SPointArray{SPoint(0, 0), SPoint(60, 40), SPoint(100, 40)});
  // The image is taken across x = 100, the line through the last point, so (60, 40) becomes (140,
  // 40) and (0, 0) becomes (200, 0). The last point is shared and not repeated, giving five
  // vertices from three.
  path.Mirror();
  EXPECT_EQ(Vertices(path),
            (std::vector<SPoint>{SPoint(0, 0), SPoint(60, 40), SPoint(100, 40), SPoint(140, 40), SPoint(200, 0)}));
}

TEST(olPolyArc, JoiningMovesTheStraighterOrFlatterNeighbour)
{
  struct Case {
    const char* name;
    std::uint8_t firstType;
    std::uint8_t secondType;
    SPoint joint;  // where both meet afterwards
  } cases[] = {
      {"both straight: the later moves", olArc::kStraight, olArc::kStraight, SPoint(100, 0)},
      {"a straight first gives way", olArc::kStraight, olArc::kCounterClockwise, SPoint(100, 2)},
      {"a straight second gives way", olArc::kCounterClockwise, olArc::kStraight, SPoint(100, 0)},
  };
  for (const Case& c : cases) {
    olPolyArc::Parts parts;
    // The two parts are built 2 units apart at x = 100. The centres matter only to the curved
    // types; straight cases pass them too, so one construction serves all rows.
    parts.push_back(std::make_unique<olArc>(SPoint(0, 0), SPoint(100, 0), c.firstType, SPoint(50, 1000)));
    parts.push_back(std::make_unique<olArc>(SPoint(100, 2), SPoint(200, 2), c.secondType, SPoint(150, 1002)));
    olPolyArc path(std::move(parts));
    path.ConnectSegments();
    // Both sides of the joint are read, because Vertices would miss a start that had not been
    // moved. A curved part stays put and its straight neighbour gives way, which keeps the curve's
    // shape.
    EXPECT_EQ(path.Qry_Parts()[0]->Qry_End(), c.joint) << c.name;
    EXPECT_EQ(path.Qry_Parts()[1]->Qry_Start(), c.joint) << c.name;
  }
}

TEST(olPolyArc, DashPointsDoNotRepeatAJoint)
{
  SPointArray points;
  // The stretch from 50 to 120 covers the end of the first part and 20 of the second. The corner
  // ends one piece and begins the next, yet must be listed once.
  Corner().Qry_DashPoints(points, 5.0, 50.0, 120.0);
  EXPECT_EQ(points, (SPointArray{SPoint(50, 0), SPoint(100, 0), SPoint(100, 20)}));
  SPointArray whole;
  Corner().Qry_DashPoints(whole, 5.0, 0.0, 150.0);
  EXPECT_EQ(whole, (SPointArray{SPoint(0, 0), SPoint(100, 0), SPoint(100, 50)}));
}

TEST(olPolyArc, DrawsThroughItsTraceWhichMovesAlongWithIt)
{
  olPolyArc corner = Corner();
  EXPECT_EQ(corner.Qry_Trace().Qry_Points(), (SPointArray{SPoint(0, 0), SPoint(100, 0), SPoint(100, 50)}));
  // The trace already holds its points before the first drawing but is marked dirty until Draw has
  // used it.
  EXPECT_TRUE(corner.Qry_Trace().Qry_IsDirty());
  FakeFigureContext dc;
  corner.Draw(dc);
  EXPECT_FALSE(corner.Qry_Trace().Qry_IsDirty());
  // An offset shifts the trace's points together with the parts, so it stays clean and the second
  // polyline is the first moved by (10, 20). Scaling marks it dirty again.
  corner.Exec_Offset(10, 20);
  EXPECT_FALSE(corner.Qry_Trace().Qry_IsDirty());
  corner.Draw(dc);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"Polyline 0,0 100,0 100,50", "Polyline 10,20 110,20 110,70"}));
  corner.Exec_Scale(2.0);
  EXPECT_TRUE(corner.Qry_Trace().Qry_IsDirty());

  dc.calls.clear();
  // A single part draws itself as an arc instead of going through the trace.
  olPolyArc(SPointArray{SPoint(0, 0), SPoint(10, 0)}).Draw(dc);
  EXPECT_EQ(dc.calls, std::vector<std::string>{"Arc 0,0 10,0 0"});
}

TEST(olPolyArc, CreationClickByClick)
{
  using E = event_mouse;
  // A result of 0 means creation goes on, 1 that it was cancelled and 2 that it is complete.
  // Escape after three clicks drops the corner (100, 100), and the open part then runs from (100,
  // 0) to the cursor. In the drag case, 40 is only 10 past the corner at 30 and leaves no vertex,
  // while 60 is 30 past it.
  struct Case {
    const char* name;
    std::vector<CreationStep> steps;
    int result;
    std::vector<SPoint> vertices;
    int beeps;
  } cases[] = {
      {"Escape after the first click cancels with a beep",
       {{E::kLeftDown, {0, 0}}, {E::kEscape, {0, 0}}},
       1,
       {SPoint(0, 0), SPoint(0, 0)},
       1},
      {"Escape after three clicks takes back the last corner",
       {{E::kLeftDown, {0, 0}},
        {E::kMove, {100, 0}},
        {E::kLeftDown, {100, 0}},
        {E::kMove, {100, 100}},
        {E::kLeftDown, {100, 100}},
        {E::kMove, {50, 150}},
        {E::kEscape, {50, 150}}},
       0,
       {SPoint(0, 0), SPoint(100, 0), SPoint(50, 150)},
       0},
      {"right-click after three clicks completes two parts",
       {{E::kLeftDown, {0, 0}},
        {E::kMove, {100, 0}},
        {E::kLeftDown, {100, 0}},
        {E::kMove, {100, 100}},
        {E::kLeftDown, {100, 100}},
        {E::kRightUp, {100, 100}}},
       2,
       {SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)},
       0},
      {"right-click after one click cancels",
       {{E::kLeftDown, {0, 0}}, {E::kRightUp, {0, 0}}},
       1,
       {SPoint(0, 0), SPoint(0, 0)},
       0},
      {"Control snaps the rubber band",
       {{E::kLeftDown, {0, 0}}, {E::kMove, {200, 20}, E::kControl}},
       0,
       {SPoint(0, 0), SPoint(200, 0)},
       0},
      {"a drag with the button held adds corners",
       {{E::kLeftDown, {0, 0}},
        {E::kMove, {30, 0}, E::kLeftButton},
        {E::kMove, {40, 0}, E::kLeftButton},
        {E::kMove, {60, 0}, E::kLeftButton}},
       0,
       {SPoint(0, 0), SPoint(30, 0), SPoint(60, 0)},
       0},
  };
  for (const Case& c : cases) {
    int beeps = 0;
    // The sink is global and refers to the local counter, so it has to be cleared at the end of
    // each round before the counter goes out of scope.
    SetInformationBeepSink([&beeps](UINT) { ++beeps; });
    olPolyArc path;
    FakeWindow window;
    // Dividing by GetArcPixelGap() cancels its value, so the expected corners do not depend on
    // what it returns.
    window.dc.unitsPerPixel = 5.0 / GetArcPixelGap();  // a freehand corner every 25 units
    FakeTracker tracker;
    const int result = RunCreation(path, c.steps, window, tracker);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(Vertices(path), c.vertices) << c.name;
    EXPECT_EQ(beeps, c.beeps) << c.name;
    // The mouse is captured once for the whole creation, however many clicks it takes.
    EXPECT_EQ(window.captures, 1) << c.name;
    SetInformationBeepSink({});
  }
}

// Every crossing with its two distances; both offsets start at 0.
class AllCrossings : public kIntersectColl {
public:
  AllCrossings()
  {
    SetFirstOffset(0.0);
    SetSecondOffset(0.0);
  }
  // Keeps every reported crossing in the order of the calls, without filtering, so a duplicate or
  // a stray one makes the comparison fail.
  void AddPoint(const SPoint& point, double first, double second) override
  {
    crossings.push_back({point, first, second});
  }
  struct Crossing {
    SPoint point;
    double first;
    double second;
    // Distances are compared exactly. This works here because all the figures run along the axes
    // between integer points.
    bool operator==(const Crossing&) const = default;
  };
  std::vector<Crossing> crossings;
};

TEST(olPolyArc, CrossingsCountTheDistanceAlongTheWholePolyArc)
{
  using Crossing = AllCrossings::Crossing;
  olPolyArc corner = Corner();
  olLn across(SPoint(50, -10), SPoint(50, 10));
  olLn second(SPoint(90, 30), SPoint(110, 30));
  olPolyArc other(SPointArray{SPoint(90, 30), SPoint(110, 30), SPoint(110, 60)});
  olArc straightArc(SPoint(90, 30), SPoint(110, 30), olArc::kStraight, SPoint());
  // The operands are held as base references, so each row exercises the pairing that
  // Exec_Intersect picks from the two real types.
  struct Case {
    const char* name;
    outlineFigure& first;
    outlineFigure& other;
    // The two distances follow the order of the operands. The second line meets the path 10 from
    // its own start and 100 + 30 = 130 along the path, so swapping the figures turns 10, 130 into
    // 130, 10.
    Crossing crossing;
  } cases[] = {
      {"a line across the first part", across, corner, {SPoint(50, 0), 10.0, 50.0}},
      {"a line across the second part", second, corner, {SPoint(100, 30), 10.0, 130.0}},
      {"the poly-arc first", corner, second, {SPoint(100, 30), 130.0, 10.0}},
      {"an arc", straightArc, corner, {SPoint(100, 30), 10.0, 130.0}},
      {"two poly-arcs", corner, other, {SPoint(100, 30), 130.0, 10.0}},
  };
  for (const Case& c : cases) {
    AllCrossings found;
    EXPECT_EQ(c.first.Exec_Intersect(c.other, &found, false), 1) << c.name;
    EXPECT_EQ(found.crossings, std::vector<Crossing>{c.crossing}) << c.name;
  }
  // The line does cross the path, but without a collector the count is 0 and the null pointer is
  // tolerated.
  EXPECT_EQ(corner.Exec_IntersectLine(across, nullptr, false), 0);
}

TEST(olPolyArc, ASinglePartAnswersForThePolyArc)
{
  const olPolyArc single(SPointArray{SPoint(0, 0), SPoint(0, 10)});
  // The result is the part inside the path, not a copy, so it is valid only while the path keeps
  // that part.
  EXPECT_EQ(single.Qry_Simplified(), single.Qry_Parts().front().get());
  EXPECT_EQ(single.Qry_Measurements(kDgmScale(), 0), single.Qry_Parts().front()->Qry_Measurements(kDgmScale(), 0));
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(single.Qry_Measurements(kDgmScale(), 0).rfind("_length_=10;", 0), 0u);
  const olPolyArc corner = Corner();
  // With two parts there is no simpler form, so the path returns itself, and it has no measurement
  // text of its own.
  EXPECT_EQ(corner.Qry_Simplified(), &corner);
  EXPECT_EQ(corner.Qry_Measurements(kDgmScale(), 0), "");
  EXPECT_EQ(corner.Qry_NameId(), 5423u);
  EXPECT_EQ(corner.Qry_Cursor(), 4287);
}

TEST(olPolyArc, HandleMovesKeepTheChainJoined)
{
  olPolyArc corner = Corner();
  FakeFigureContext dc;
  HandleList handles;
  corner.Exec_BuildHandles(dc, handles);
  // Two parts give five handles, not six, because the shared corner gets only one. Vertices and
  // part middles alternate, which puts the diamonds at the odd indexes.
  ASSERT_EQ(handles.size(), 5u);
  const SPoint positions[] = {SPoint(0, 0), SPoint(50, 0), SPoint(100, 0), SPoint(100, 25), SPoint(100, 50)};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    EXPECT_EQ(handles[i]->Qry_Position(), positions[i]) << i;
    EXPECT_EQ(dynamic_cast<CDiamondHandlePoint*>(handles[i].get()) != nullptr, i % 2 == 1) << i;
  }
  EXPECT_EQ(handles[4]->Qry_Priority(), 3);
  EXPECT_EQ(handles[4]->Qry_Cursor(), CHandlePoint::kCrossCursor);
  int kind = 0;
  int index = -1;
  double angle = 0.0;
  ASSERT_TRUE(corner.Qry_HandleAt(SPoint(100, 0), kind, index, angle));
  // Kind 3 is the end of the part at the index and kind 2 its start. The corner is both the end of
  // part 0 and the start of part 1, and the hit test reports it as the end.
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(corner.Qry_HandleAt(SPoint(100, 50), kind, index, angle));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(corner.Qry_HandleAt(SPoint(7, 7), kind, index, angle));

  EXPECT_EQ(corner.Exec_MoveHandle(SPoint(110, 0), 3, 0, 0.0), 0);
  EXPECT_EQ(Vertices(corner), (std::vector<SPoint>{SPoint(0, 0), SPoint(110, 0), SPoint(100, 50)}));
  // This takes the same corner from the other side, as the start of part 1, and the end of part 0
  // has to follow.
  EXPECT_EQ(corner.Exec_MoveHandle(SPoint(120, 0), 2, 1, 0.0), 0);
  EXPECT_EQ(Vertices(corner), (std::vector<SPoint>{SPoint(0, 0), SPoint(120, 0), SPoint(100, 50)}));
  // The path has parts 0 and 1 only, so index 2 returns -1 and changes nothing. The trace checked
  // next still matches the last successful move.
  EXPECT_EQ(corner.Exec_MoveHandle(SPoint(1, 1), 2, 2, 0.0), -1);
  EXPECT_EQ(corner.Qry_Trace().Qry_Points(), (SPointArray{SPoint(0, 0), SPoint(120, 0), SPoint(100, 50)}));
}

TEST(olPolyArc, EndHandlesCloseTheFigureAndSnapToAxes)
{
  // (0, 0) -> (100, 0) -> (100, 100) -> (0, 100)
  const olPolyArc path(SPointArray{SPoint(0, 0), SPoint(100, 0), SPoint(100, 100), SPoint(0, 100)});
  // Without Control, an outer end snaps when it comes close to the opposite end or to its own
  // part's axis: (50, 102) takes y = 100 from (100, 100). Inner vertices are left free. With
  // Control the far point (150, 5) is pulled onto the axis through the previous vertex (0, 0). An
  // index outside the parts changes nothing, even with Control.
  struct Case {
    const char* name;
    int kind;
    int index;
    unsigned keys;
    SPoint dragged;
    SPoint expected;
  } cases[] = {
      {"the last end closes onto the start", 3, 2, 0, SPoint(2, 3), SPoint(0, 0)},
      {"the first start closes onto the end", 2, 0, 0, SPoint(2, 97), SPoint(0, 100)},
      {"the last end aligns with its part's start", 3, 2, 0, SPoint(50, 102), SPoint(50, 100)},
      {"an inner vertex is free", 2, 1, 0, SPoint(150, 2), SPoint(150, 2)},
      {"Control: an inner start about the vertex before", 2, 1, event_mouse::kControl, SPoint(150, 5), SPoint(150, 0)},
      {"Control: an end about its part's start", 3, 0, event_mouse::kControl, SPoint(150, 5), SPoint(150, 0)},
      {"an index outside the parts", 3, 3, event_mouse::kControl, SPoint(150, 5), SPoint(150, 5)},
  };
  for (const Case& c : cases) {
    olPolyArc copy = path;
    FakeTracker tracker;
    event_mouse event;
    event.point = c.dragged;
    event.keyFlags = c.keys;
    // The record points at the event, and the constraint is delivered by rewriting the event's
    // point. The caller must therefore read the point after the call.
    HandleDragRecord drag{c.kind, c.index, 0.0, &event};
    copy.Exec_ConstrainHandleDrag(drag, tracker);
    EXPECT_EQ(event.point, c.expected) << c.name;
  }
}

TEST(olPolyArc, TakesTheEndsOfAnotherFigureAndDrawsShortened)
{
  olPolyArc path = Corner();
  // A plain line replaces both parts with one, while another poly-arc passes on all its vertices.
  // An empty source is ignored, so the path never loses its parts this way.
  path.SetEndsFrom(olLn(SPoint(0, 0), SPoint(0, 80)));
  EXPECT_EQ(Vertices(path), (std::vector<SPoint>{SPoint(0, 0), SPoint(0, 80)}));
  path.SetEndsFrom(Corner());
  EXPECT_EQ(Vertices(path), Vertices(Corner()));
  path.SetEndsFrom(olPolyArc());
  EXPECT_EQ(Vertices(path), Vertices(Corner()));

  FakeFigureContext dc;
  path.Draw_Dashed(dc, 10.0, 10.0);
  // Shortening by 100 and 50 uses up the whole length of 150, so nothing is drawn and only the
  // first call leaves a polyline.
  path.Draw_Dashed(dc, 100.0, 50.0);
  EXPECT_EQ(dc.calls, std::vector<std::string>{"Polyline 10,0 100,0 100,40"});
  EXPECT_FALSE(path.Exec_EditPoint(SPoint(50, 0)));
}

TEST(olPolyArc, SymmetricEditsMoveTheMirrorVertex)
{
  // A roof: (0, 0) (10, 20) (50, 30) (90, 20) (100, 0), symmetric about x = 50.
  const olPolyArc roof(SPointArray{SPoint(0, 0), SPoint(10, 20), SPoint(50, 30), SPoint(90, 20), SPoint(100, 0)});
  // The point is given for the dragged vertex, but only its counterpart moves: (5, 25) across x =
  // 50 gives (95, 25) for vertex 3, and vertex 1 stays at (10, 20). The middle vertex is its own
  // counterpart, so it takes y = 45 and keeps x = 50.
  struct Case {
    const char* name;
    int kind;
    int index;
    SPoint point;
    int result;
    std::vector<SPoint> vertices;
  } cases[] = {
      {"vertex 1 by its end handle moves vertex 3",
       3,
       0,
       SPoint(5, 25),
       0,
       {SPoint(0, 0), SPoint(10, 20), SPoint(50, 30), SPoint(95, 25), SPoint(100, 0)}},
      {"vertex 3 by its start handle moves vertex 1",
       2,
       3,
       SPoint(80, 10),
       0,
       {SPoint(0, 0), SPoint(20, 10), SPoint(50, 30), SPoint(90, 20), SPoint(100, 0)}},
      {"the middle vertex stays on the axis",
       3,
       1,
       SPoint(60, 45),
       0,
       {SPoint(0, 0), SPoint(10, 20), SPoint(50, 45), SPoint(90, 20), SPoint(100, 0)}},
  };
  for (const Case& c : cases) {
    olPolyArc path = roof;
    EXPECT_EQ(path.Exec_MoveMirrorVertex(c.point, c.kind, c.index, 0.0), c.result) << c.name;
    EXPECT_EQ(Vertices(path), c.vertices) << c.name;
  }
  // Four vertices have no middle one to carry the axis. The call returns 3 and leaves the path as
  // it was.
  olPolyArc odd(SPointArray{SPoint(0, 0), SPoint(10, 20), SPoint(50, 30), SPoint(90, 20)});
  EXPECT_EQ(odd.Exec_MoveMirrorVertex(SPoint(5, 25), 3, 0, 0.0), 3);
  EXPECT_EQ(Vertices(odd), (std::vector<SPoint>{SPoint(0, 0), SPoint(10, 20), SPoint(50, 30), SPoint(90, 20)}));
}

TEST(olPolyArc, WholeFigureSettersReplaceTheParts)
{
  const olArc bend(SPoint(0, 0), SPoint(100, 0), SPoint(50, 20));
  olPolyArc path(bend);
  ASSERT_EQ(path.Qry_Parts().size(), 1u);
  EXPECT_EQ(path.Qry_Parts().front()->Qry_MidPoint(), bend.Qry_MidPoint());

  olPolyArc::Parts clones;
  Corner().AppendSegmentClones(clones);
  EXPECT_EQ(clones.size(), 2u);
  // The parts are moved out of the list, which is empty afterwards. Passing the emptied list again
  // is ignored and keeps the two parts.
  path.SetSegments(clones);
  EXPECT_TRUE(clones.empty());
  EXPECT_EQ(Vertices(path), Vertices(Corner()));
  path.SetSegments(clones);
  EXPECT_EQ(path.Qry_Parts().size(), 2u);

  path.SetFromArc(bend);
  EXPECT_EQ(path.Qry_Parts().size(), 1u);
  // The trace of a single bend holds only its two ends, so the curve itself has to come from the
  // part.
  EXPECT_EQ(path.Qry_Trace().Qry_Points(), (SPointArray{SPoint(0, 0), SPoint(100, 0)}));
  // Copying from an empty path is ignored too. RemoveAll is the call that empties the path, and it
  // clears the trace with the parts.
  path.CopyFrom(olPolyArc());
  EXPECT_EQ(path.Qry_Parts().size(), 1u);
  path.CopyFrom(Corner());
  EXPECT_EQ(Vertices(path), Vertices(Corner()));
  path.RemoveAll();
  EXPECT_TRUE(path.Qry_Parts().empty());
  EXPECT_TRUE(path.Qry_Trace().Qry_Points().IsEmpty());
}

TEST(olPolyArc, StoresItsPartsAsAnObjectArray)
{
  const olPolyArc corner = Corner();
  // The schema byte, the count, the first part with its class, the second by the class's index.
  const ArchiveBytes expected = ArchiveBytes()
                                    .Byte(1)
                                    .Word(2)
                                    .NewClass(1, "olArc")
                                    .Byte(2)
                                    .ShortPoint(0, 0)
                                    .ShortPoint(100, 0)
                                    .Byte(0)
                                    .KnownClass(1)
                                    .Byte(2)
                                    .ShortPoint(100, 0)
                                    .ShortPoint(100, 50)
                                    .Byte(0);
  olPolyArc stored = corner;
  // Only the parts are written. The trace has no place in the layout.
  EXPECT_EQ(Stored(stored), expected.Data());
  olPolyArc loaded;
  Load(loaded, expected.Data());
  EXPECT_EQ(Vertices(loaded), Vertices(corner));

  // A count that the remaining bytes cannot hold is refused before anything is read.
  olPolyArc refused;
  // The count promises 40 parts but no bytes follow. The exception must come from comparing the
  // count with what remains, so that a damaged count cannot start a long read or a large
  // allocation.
  EXPECT_THROW(Load(refused, ArchiveBytes().Byte(1).Word(40).Data()), CArchiveException);
}
}  // namespace
