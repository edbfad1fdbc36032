/*
 * Exercises a tracer that caches the points of a curve and asks a caller's callback for new ones
 * only when the cache will not do. The callbacks count their calls or note the step they get,
 * which shows whether a trace ran and how fine it was. Moving, mirroring, hit testing and drawing
 * then work on the cached points without tracing again.
 */
#include "geometry/figures/kTracer.h"

#include "core/display/DisplayQueries.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/FigureChecks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The corners run around the rectangle without repeating the first, so an open polyline through
// them draws three sides.
const std::array<SPoint, 4> kCorners{SPoint(-5, 3), SPoint(-5, -3), SPoint(5, -3), SPoint(5, 3)};

std::vector<SPoint> PointsOf(const kTracer& tracer)
{
  return std::vector<SPoint>(tracer.Qry_Points().begin(), tracer.Qry_Points().end());
}

TEST(kTracer, ResetEmptyAndCoarseTrace)
{
  kTracer tracer;
  EXPECT_TRUE(tracer.Qry_IsDirty());
  EXPECT_EQ(tracer.Qry_Step(), 2147483647.0);
  tracer.ResetToCorners(kCorners);
  EXPECT_EQ(PointsOf(tracer), std::vector<SPoint>(kCorners.begin(), kCorners.end()));
  double seenStep = 0.0;
  // The callback receives an emptied list: the four corners set before are gone and only its own
  // point remains.
  tracer.TraceCoarse([&](SPointArray& points, double step) {
    EXPECT_TRUE(points.IsEmpty());
    seenStep = step;
    points.Add(SPoint(1, 2));
  });
  EXPECT_EQ(seenStep, kTracer::kNoStep);
  EXPECT_EQ(PointsOf(tracer), std::vector<SPoint>{SPoint(1, 2)});
  // A coarse trace does not count as up to date, so the tracer stays dirty.
  EXPECT_TRUE(tracer.Qry_IsDirty());
  tracer.Empty();
  EXPECT_TRUE(tracer.Qry_Points().IsEmpty());
  kTracer copy;
  copy.Copy(tracer);
  EXPECT_TRUE(copy.Qry_Points().IsEmpty());
}

TEST(kTracer, RefreshTracesWhenDirtyOrFiner)
{
  const double gap = GetArcPixelGap();
  kTracer tracer;
  int traces = 0;
  const auto trace = [&](SPointArray& points, double step) {
    ++traces;
    points.Add(SPoint(static_cast<int>(step * 100), 0));
  };
  FakeFigureContext dc;
  // The first row traces because the tracer is new. Going from 2 to 4 units per pixel needs only a
  // coarser step and keeps the points; going to 1 needs a finer step and traces again.
  struct Step {
    double unitsPerPixel;
    int traces;
  } steps[] = {{2.0, 1}, {2.0, 1}, {4.0, 1}, {1.0, 2}, {1.0, 2}};
  for (const Step& s : steps) {
    dc.unitsPerPixel = s.unitsPerPixel;
    tracer.Refresh(dc, trace);
    EXPECT_EQ(traces, s.traces) << s.unitsPerPixel;
    EXPECT_FALSE(tracer.Qry_IsDirty());
  }
  EXPECT_DOUBLE_EQ(tracer.Qry_Step(), gap);
  // Each trace adds one point, so a size of 1 after two traces shows that Refresh empties the list
  // first.
  EXPECT_EQ(tracer.Qry_Points().GetSize(), 1);
  // Marking dirty forces a trace even though the scale has not changed.
  tracer.MarkDirty();
  tracer.Refresh(dc, trace);
  EXPECT_EQ(traces, 3);
}

TEST(kTracer, OffsetMirrorAndInsideTest)
{
  kTracer tracer;
  tracer.ResetToCorners(kCorners);
  tracer.Offset(10, 20);
  EXPECT_EQ(tracer.Qry_Points().First(), SPoint(5, 23));
  // Mirroring maps x to 2 * 5 - x, so the corners at 15 go to -5 and those at 5 stay.
  tracer.MirrorX(5);
  EXPECT_EQ(PointsOf(tracer), (std::vector<SPoint>{SPoint(5, 23), SPoint(5, 17), SPoint(-5, 17), SPoint(-5, 23)}));
  tracer.MirrorY(20);
  EXPECT_EQ(tracer.Qry_Points().First(), SPoint(5, 17));
  EXPECT_TRUE(tracer.Contains(SPoint(0, 20)));
  EXPECT_FALSE(tracer.Contains(SPoint(0, 30)));
  EXPECT_FALSE(kTracer().Contains(SPoint(0, 0)));
}

TEST(kTracer, DrawsAnOpenPolylineOfTwoOrMorePoints)
{
  kTracer tracer;
  FakeFigureContext dc;
  tracer.DrawOpen(dc);
  tracer.TraceCoarse([](SPointArray& points, double) { points.Add(SPoint(1, 1)); });
  tracer.DrawOpen(dc);
  // Neither the empty list nor the single point has produced a drawing call.
  EXPECT_TRUE(dc.calls.empty());
  tracer.ResetToCorners(kCorners);
  tracer.DrawOpen(dc);
  EXPECT_EQ(dc.calls, std::vector<std::string>{"Polyline -5,3 -5,-3 5,-3 5,3"});
}

TEST(kTracer, StepIsStoredAsADouble)
{
  kTracer tracer;
  FakeFigureContext dc;
  dc.unitsPerPixel = 0.5;
  tracer.Refresh(dc, [](SPointArray&, double) {});
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    tracer.SerializeStep(ar);
    // Closing flushes the archive's buffer, so the file has its full length when it is measured
    // below.
    ar.Close();
  }
  ASSERT_EQ(file.GetLength(), 8u);
  std::vector<BYTE> stored(file.Data(), file.Data() + 8);
  CMemFile in(stored.data(), stored.size());
  CArchive load(&in, CArchive::load);
  kTracer loaded;
  loaded.SerializeStep(load);
  EXPECT_DOUBLE_EQ(loaded.Qry_Step(), tracer.Qry_Step());
}
}  // namespace
