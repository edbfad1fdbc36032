/*
 * Exercises kTracer, which keeps the points approximating an outline together with a dirty flag
 * and the tolerance they were traced at. A retrace runs the caller's trace only if the tracer is
 * new, dirty or asked for a finer tolerance than the stored one; otherwise the old points stay.
 * SetTolerance sets the context's scale so that a test can name the tolerance it wants, and Traced
 * and PointsOf convert between vectors and tracers. Bezier and street outlines, jitter, vertex
 * queries, in-place moves, drawing and storage of the tolerance are covered too.
 */
#include "geometry/figures/figure/kTracer.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/display/DisplayQueries.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/figure/IStreetEdgeStripes.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/FigureChecks.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {
// A box 10 wide and 6 high about the origin, listed from the top left down and round to the top
// right, with y pointing up.
const std::array<SPoint, 4> kCorners{SPoint(-5, 3), SPoint(-5, -3), SPoint(5, -3), SPoint(5, 3)};

std::vector<SPoint> PointsOf(const kTracer& tracer)
{
  return std::vector<SPoint>(tracer.Qry_Points().begin(), tracer.Qry_Points().end());
}

// A context whose tolerance is the given world distance.
void SetTolerance(FakeFigureContext& dc, double tolerance)
{
  // The tracer multiplies the scale by the pixel gap, so dividing by the gap here makes the tests
  // independent of its value.
  dc.unitsPerPixel = tolerance / GetArcPixelGap();
}

// The tracer built from points starts dirty and at the reset tolerance, so its first retrace
// replaces them.
kTracer Traced(std::vector<SPoint> points)
{
  SPointArray array;
  for (const SPoint& p : points)
    array.Add(p);
  return kTracer(array);
}

TEST(kTracer, ResetStatesHoldTheCoarseOutline)
{
  kTracer tracer;
  EXPECT_TRUE(tracer.Qry_IsDirty());
  EXPECT_EQ(tracer.Qry_Tolerance(), 2147483647.0);
  tracer.ResetToCorners(kCorners);
  EXPECT_EQ(PointsOf(tracer), std::vector<SPoint>(kCorners.begin(), kCorners.end()));
  double seen = 0.0;
  // The points are emptied before the callback runs, so a trace only has to append. The tracer
  // stays dirty afterwards, which makes the next paint replace this coarse outline.
  tracer.ResetFrom([&](SPointArray& points, double tolerance) {
    EXPECT_TRUE(points.IsEmpty());
    seen = tolerance;
    points.Add(SPoint(1, 2));
  });
  EXPECT_EQ(seen, kTracer::kResetTolerance);
  EXPECT_EQ(PointsOf(tracer), std::vector<SPoint>{SPoint(1, 2)});
  EXPECT_TRUE(tracer.Qry_IsDirty());
  tracer.Reset();
  EXPECT_TRUE(tracer.Qry_Points().IsEmpty());

  const kTracer fromPoints = Traced({SPoint(1, 1), SPoint(2, 2)});
  EXPECT_EQ(fromPoints.Qry_Points().GetSize(), 2);
  EXPECT_TRUE(fromPoints.Qry_IsDirty());
  EXPECT_EQ(fromPoints.Qry_Tolerance(), kTracer::kResetTolerance);
}

TEST(kTracer, RetracesWhenNewDirtyOrZoomedIn)
{
  kTracer tracer;
  int traces = 0;
  // Puts the tolerance into x, so that the points tell which trace made them: a tolerance of 5
  // gives x = 500.
  const auto trace = [&](SPointArray& points, double tolerance) {
    ++traces;
    points.Add(SPoint(static_cast<int>(tolerance * 100), 0));
  };
  FakeFigureContext dc;
  struct Step {
    const char* name;
    double tolerance;
    int result;
  } steps[] = {{"first paint", 10.0, 1}, {"same tolerance", 10.0, 0}, {"zoomed out", 20.0, 0}, {"zoomed in", 5.0, 1}};
  // Points traced at 10 are finer than a view at 20 needs and are kept, while a view at 5 needs
  // new ones. Four steps therefore cause two traces.
  for (const Step& s : steps) {
    SetTolerance(dc, s.tolerance);
    EXPECT_EQ(tracer.Exec_Retrace(dc, trace), s.result) << s.name;
    EXPECT_FALSE(tracer.Qry_IsDirty()) << s.name;
  }
  EXPECT_EQ(traces, 2);
  EXPECT_DOUBLE_EQ(tracer.Qry_Tolerance(), 5.0);
  // Only the latest trace's point is left, so a retrace clears the array before it calls back.
  EXPECT_EQ(PointsOf(tracer), std::vector<SPoint>{SPoint(500, 0)});
  // Marking dirty keeps the old points until the next retrace. That one then runs even at the
  // coarser tolerance of 20, which replaces the stored 5.
  tracer.SetDirty();
  EXPECT_EQ(PointsOf(tracer), std::vector<SPoint>{SPoint(500, 0)});
  SetTolerance(dc, 20.0);
  EXPECT_EQ(tracer.Exec_Retrace(dc, trace), 1);
  EXPECT_DOUBLE_EQ(tracer.Qry_Tolerance(), 20.0);
}

TEST(kTracer, AZeroScaleContextTracesAtTheLeastTolerance)
{
  kTracer tracer;
  FakeFigureContext dc;
  // A scale of zero would give a tolerance of zero, with no limit on the number of arc points, so
  // the tolerance is raised to kMinTolerance.
  dc.unitsPerPixel = 0.0;
  double seen = 0.0;
  EXPECT_EQ(tracer.Exec_Retrace(dc, [&](SPointArray&, double tolerance) { seen = tolerance; }), 1);
  EXPECT_EQ(seen, kTracer::kMinTolerance);
  EXPECT_EQ(kTracer::ToleranceFor(dc), kTracer::kMinTolerance);
  // A real arc still gets a bounded number of points.
  const olArc arc(SPoint(100, 0), SPoint(-100, 0), olArc::kCounterClockwise, SPoint(0, 0));
  // Returns 0 without tracing the arc: the stored tolerance is already the least one and the
  // previous retrace cleared the dirty flag. Only SetDirty lets the next call run.
  EXPECT_EQ(tracer.Exec_Retrace(dc, [&](SPointArray& points, double t) { arc.Exec_Trace(points, t); }), 0);
  tracer.SetDirty();
  EXPECT_EQ(tracer.Exec_Retrace(dc, [&](SPointArray& points, double t) { arc.Exec_Trace(points, t); }), 1);
  // The half circle of radius 100 is about 314 units long, so this range amounts to roughly one
  // point per unit of arc.
  EXPECT_GE(tracer.Qry_Points().GetSize(), 300);
  EXPECT_LT(tracer.Qry_Points().GetSize(), 320);
}

TEST(kTracer, AnEllipseGetsAtLeastEightPoints)
{
  const cfEllip ellipse(SPoint(0, 0), 10, 10);
  FakeFigureContext dc;
  SetTolerance(dc, 5.0);
  EXPECT_EQ(ellipse.Exec_Retrace(dc), 1);
  EXPECT_EQ(ellipse.Qry_OutlinePoints().GetSize(), 8);
}

TEST(kTracer, BezierPointsRoundTowardTheChordsMiddle)
{
  FakeFigureContext dc;
  SetTolerance(dc, 5.0);
  // The step count is twice the distance between the ends over the tolerance: 2 x 10 / 5 = 4 for
  // the quadratic, which makes five points with the start. Its x is 10u², so 0.625, 2.5 and 5.625
  // become 1, 3 and 5. In the closed curve 3.75 becomes 3, because the chord's middle is at 0.
  struct Case {
    const char* name;
    SPointArray controls;
    std::vector<SPoint> points;
  } cases[] = {
      // Four steps at u = 0.25 .. 1: x 0.625 rounds up, 5.625 (just above mid.x 5) down; y above
      // the chord rounds down.
      {"quadratic",
       {SPoint(0, 0), SPoint(0, 40), SPoint(10, 0)},
       {SPoint(0, 0), SPoint(1, 15), SPoint(3, 20), SPoint(5, 15), SPoint(10, 0)}},
      // Ends that coincide: the floor of four steps, ending at the end point.
      {"closed",
       {SPoint(0, 0), SPoint(10, 10), SPoint(0, 0)},
       {SPoint(0, 0), SPoint(3, 3), SPoint(5, 5), SPoint(3, 3), SPoint(0, 0)}},
  };
  for (const Case& c : cases) {
    kTracer tracer;
    EXPECT_EQ(tracer.Exec_TraceBezier(c.controls, dc), 1) << c.name;
    EXPECT_EQ(PointsOf(tracer), c.points) << c.name;
  }
  // 2 x 40 / 5 = 16 steps of a straight chord: a point exactly on the middle stays there.
  kTracer straight;
  straight.Exec_TraceBezier(SPointArray{SPoint(0, 0), SPoint(40, 0)}, dc);
  // Sixteen steps and the start make 17 points, and index 8 is halfway along.
  EXPECT_EQ(straight.Qry_Points().GetSize(), 17);
  EXPECT_EQ(straight.Qry_Points().GetAt(8), SPoint(20, 0));
  EXPECT_EQ(straight.Qry_Points().Last(), SPoint(40, 0));

  kTracer three;
  EXPECT_EQ(three.Exec_TraceBezier(SPoint(0, 0), SPoint(0, 40), SPoint(10, 0), dc), 1);
  EXPECT_EQ(PointsOf(three), cases[0].points);
  // The tracer is clean and the scale has not changed, so the same curve is not traced again.
  EXPECT_EQ(three.Exec_TraceBezier(SPoint(0, 0), SPoint(0, 40), SPoint(10, 0), dc), 0);
}

TEST(kTracer, MoreThanTwentyBezierControlPointsGiveNoPoints)
{
  FakeFigureContext dc;
  SetTolerance(dc, 5.0);
  SPointArray controls;
  for (int i = 0; i < 20; ++i)
    controls.Add(SPoint(i * 10, (i % 2) * 50));
  kTracer tracer;
  EXPECT_EQ(tracer.Exec_TraceBezier(controls, dc), 1);
  // The curve ends on its last control point, which for i = 19 is (190, 50).
  EXPECT_EQ(tracer.Qry_Points().Last(), SPoint(190, 50));
  controls.Add(SPoint(200, 0));
  // The 21st control point exceeds the limit. The result is 0, as for a retrace that was not
  // needed, but here the earlier points are removed, so a caller can tell the two apart only by
  // looking at the points.
  EXPECT_EQ(tracer.Exec_TraceBezier(controls, dc), 0);
  EXPECT_TRUE(tracer.Qry_Points().IsEmpty());
}

// A street whose edges a test sets one at a time. It does not own them, and until both are set it
// answers false and leaves the output pointers untouched.
class FakeStreet : public IStreetEdgeStripes {
public:
  const outlineFigure* first = nullptr;
  const outlineFigure* last = nullptr;
  bool Qry_EdgeStripes(const outlineFigure*& a, const outlineFigure*& b) const override
  {
    if (first == nullptr || last == nullptr)
      return false;
    a = first;
    b = last;
    return true;
  }
};

TEST(kTracer, AStreetOutlineRunsAlongOneEdgeAndBackAlongTheOther)
{
  const olLn near(SPoint(0, 0), SPoint(100, 0));
  const olLn far(SPoint(0, 20), SPoint(100, 20));
  FakeStreet street;
  FakeFigureContext dc;
  kTracer tracer;
  tracer.ResetToCorners(kCorners);
  // With an edge missing the trace still counts as done and clears the old corners, so no stale
  // outline remains.
  EXPECT_EQ(tracer.Exec_TraceStreetOutline(street, dc), 1);
  EXPECT_TRUE(tracer.Qry_Points().IsEmpty());
  street.first = &near;
  EXPECT_EQ(tracer.Exec_TraceStreetOutline(street, dc), 1);
  EXPECT_TRUE(tracer.Qry_Points().IsEmpty());
  street.last = &far;
  EXPECT_EQ(tracer.Exec_TraceStreetOutline(street, dc), 1);
  // The second edge is walked backwards, from (100, 20) to (0, 20). Walked forwards, it would make
  // the closed outline cross itself.
  EXPECT_EQ(PointsOf(tracer), (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 0), SPoint(100, 20), SPoint(0, 20)}));
  // Staying dirty at the reset tolerance makes each call trace afresh, which is why the edges set
  // between the calls above took effect at an unchanged scale.
  EXPECT_TRUE(tracer.Qry_IsDirty());
  EXPECT_EQ(tracer.Qry_Tolerance(), kTracer::kResetTolerance);
}

TEST(kTracer, JitterIsReproducibleAndKeepsTheEnds)
{
  // The middle one of three points is also the one before the end, so it is dropped and only the
  // ends remain.
  kTracer three = Traced({SPoint(0, 0), SPoint(100, 0), SPoint(200, 0)});
  three.Exec_Jitter(10.0);
  EXPECT_EQ(PointsOf(three), (std::vector<SPoint>{SPoint(0, 0), SPoint(200, 0)}));
  kTracer two = Traced({SPoint(0, 0), SPoint(100, 0)});
  two.Exec_Jitter(10.0);
  EXPECT_EQ(PointsOf(two), (std::vector<SPoint>{SPoint(0, 0), SPoint(100, 0)}));

  // The generator's first values from seed 1 are 41 and 18467: shifts of -9.975 and 1.272; the
  // point 10 from the last kept one is dropped (closer than 25), the one before the end is no
  // candidate.
  const std::vector<SPoint> line{SPoint(0, 0),   SPoint(100, 0), SPoint(110, 0),
                                 SPoint(200, 0), SPoint(300, 0), SPoint(400, 0)};
  // The line is horizontal, so the shifts fall on y and are rounded: -9.975 gives -10 at x = 100,
  // and 1.272 gives 1 at x = 200. The points at 110 and 300 are gone and the end is unmoved.
  const std::vector<SPoint> expected{SPoint(0, 0), SPoint(100, -10), SPoint(200, 1), SPoint(400, 0)};
  kTracer first = Traced(line);
  first.Exec_Jitter(10.0);
  EXPECT_EQ(PointsOf(first), expected);
  // A second tracer gets the same shifts, so the generator starts from its seed on each call and
  // carries nothing over from the first.
  kTracer again = Traced(line);
  again.Exec_Jitter(10.0);
  EXPECT_EQ(PointsOf(again), expected);
  EXPECT_TRUE(again.Qry_IsDirty());
}

TEST(kTracer, QueriesOfEmptyAndFilledTracers)
{
  const kTracer empty;
  // Having no vertices counts as being infinitely far away in practice, which agrees with
  // Qry_NearVertex answering false even for a tolerance of 100.
  EXPECT_EQ(empty.Qry_MinVertexDistance(SPoint(1, 1)), std::numeric_limits<double>::max());
  EXPECT_EQ(empty.Qry_Bounds(), SRect(0, 0, 0, 0));
  EXPECT_FALSE(empty.Qry_NearVertex(100.0, SPoint(0, 0)));
  EXPECT_FALSE(empty.Qry_Contains(SPoint(0, 0)));

  kTracer tracer;
  tracer.ResetToCorners(kCorners);
  // The rectangle is given as left, top, right, bottom, and with y pointing up the top is the
  // larger value.
  EXPECT_EQ(tracer.Qry_Bounds(), SRect(-5, 3, 5, -3));
  EXPECT_DOUBLE_EQ(tracer.Qry_MinVertexDistance(SPoint(8, 7)), 5.0);
  // (8, 7) is 3 and 4 away from (5, 3): inside a tolerance of 5, not of 4.9.
  EXPECT_TRUE(tracer.Qry_NearVertex(5.0, SPoint(8, 7)));
  EXPECT_FALSE(tracer.Qry_NearVertex(4.9, SPoint(8, 7)));
  EXPECT_TRUE(tracer.Qry_Contains(SPoint(0, 0)));
  EXPECT_FALSE(tracer.Qry_Contains(SPoint(0, 4)));
}

TEST(kTracer, OffsetAndMirrorsMoveThePointsInPlace)
{
  kTracer tracer;
  tracer.ResetToCorners(kCorners);
  tracer.Exec_Offset(SPoint(10, 20));
  EXPECT_EQ(PointsOf(tracer), (std::vector<SPoint>{SPoint(5, 23), SPoint(5, 17), SPoint(15, 17), SPoint(15, 23)}));
  // Mirroring about x = 5 maps x to 10 - x, so 15 becomes -5 and 5 stays. The mirror about y = 23
  // below maps y to 46 - y, so 17 becomes 29.
  tracer.Exec_MirrorX(5);
  EXPECT_EQ(PointsOf(tracer), (std::vector<SPoint>{SPoint(5, 23), SPoint(5, 17), SPoint(-5, 17), SPoint(-5, 23)}));
  tracer.Exec_MirrorY(23);
  EXPECT_EQ(PointsOf(tracer), (std::vector<SPoint>{SPoint(5, 23), SPoint(5, 29), SPoint(-5, 29), SPoint(-5, 23)}));
  EXPECT_TRUE(tracer.Qry_IsDirty());
}

TEST(kTracer, DrawsWholeOrInHalvesFromBothEnds)
{
  // In halves, a line is drawn from both ends towards the middle with some overlap: of five points
  // the first half covers 0 to 3 and the second 4 back to 2. Solid halves go out as MoveTo and
  // LineTo, patterned ones as one Polyline each. A single point draws nothing.
  struct Case {
    const char* name;
    std::vector<SPoint> points;
    bool halves;
    std::uint16_t pattern;
    std::vector<std::string> calls;
  } cases[] = {
      {"one point", {SPoint(1, 1)}, true, 0, {}},
      {"whole", {SPoint(0, 0), SPoint(1, 0), SPoint(2, 0)}, false, 0, {"Polyline 0,0 1,0 2,0"}},
      {"two solid", {SPoint(0, 0), SPoint(9, 0)}, true, 0, {"MoveTo 0,0", "LineTo 9,0", "MoveTo 9,0", "LineTo 0,0"}},
      // The second half of a patterned line runs from the end down to point n / 2.
      {"two dashed", {SPoint(0, 0), SPoint(9, 0)}, true, 1, {"Polyline 0,0 9,0", "Polyline 9,0"}},
      {"five solid",
       {SPoint(0, 0), SPoint(1, 0), SPoint(2, 0), SPoint(3, 0), SPoint(4, 0)},
       true,
       0,
       {"MoveTo 0,0", "LineTo 1,0", "LineTo 2,0", "LineTo 3,0", "MoveTo 4,0", "LineTo 3,0", "LineTo 2,0"}},
      {"five dashed",
       {SPoint(0, 0), SPoint(1, 0), SPoint(2, 0), SPoint(3, 0), SPoint(4, 0)},
       true,
       2,
       {"Polyline 0,0 1,0 2,0 3,0", "Polyline 4,0 3,0 2,0"}},
  };
  for (const Case& c : cases) {
    FakeFigureContext dc;
    dc.linePattern = c.pattern;
    Traced(c.points).Draw(dc, c.halves);
    EXPECT_EQ(dc.calls, c.calls) << c.name;
  }
  // The empty tracer makes no call, while a single point still goes out as a polygon, so exactly
  // one entry is expected.
  FakeFigureContext dc;
  kTracer().Draw_Filled(dc);
  Traced({SPoint(1, 1)}).Draw_Filled(dc);
  EXPECT_EQ(dc.calls, std::vector<std::string>{"Polygon 1,1"});
}

TEST(kTracer, ToleranceIsStoredAsADouble)
{
  kTracer tracer;
  FakeFigureContext dc;
  SetTolerance(dc, 2.5);
  tracer.Exec_Retrace(dc, [](SPointArray&, double) {});
  CMemFile file;
  {
    // The archive is closed before the length and the data are read, so that buffered bytes have
    // reached the file.
    CArchive ar(&file, CArchive::store);
    tracer.SerializeTolerance(ar);
    ar.Close();
  }
  ASSERT_EQ(file.GetLength(), 8u);
  std::vector<BYTE> stored(file.Data(), file.Data() + 8);
  CMemFile in(stored.data(), stored.size());
  CArchive load(&in, CArchive::load);
  // A new tracer starts at 2147483647, so 2.5 can only have come from the archive.
  kTracer loaded;
  loaded.SerializeTolerance(load);
  EXPECT_DOUBLE_EQ(loaded.Qry_Tolerance(), 2.5);
}
}  // namespace
