/*
 * Checks the two trackers that a shape's style chain holds while the mouse is at work: one for
 * dragging, with its snapshot, bounds and dimension lines, and one for drawing a new figure. Fake
 * dimension lines write each draw to a log, and a recording surface lends them a device, so the
 * tests can read what was drawn, with which value and in what order. The drawing tracker is
 * checked by feeding the same mouse steps to it and to a fake and comparing the outcomes.
 */
#include "afx/CArchive.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IDragDimLine.h"
#include "shapes/seams/IFeedbackSurface.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// A dimension line of one value that logs each draw with its name and value.
class FakeDimLine : public IDragDimLine {
public:
  // The log is held by reference and must outlive the line.
  FakeDimLine(std::string name, int value, Log& log) : m_name(std::move(name)), m_value(value), m_log(log) {}

  bool Qry_SameAs(const IDragDimLine& other) const override
  {
    // The cast relies on these tests mixing no other kind of dimension line. The name is left out
    // of the comparison, so lines "a0" and "b0" of equal value count as the same.
    return m_value == static_cast<const FakeDimLine&>(other).m_value;
  }
  // Copies the value but not the name, so the log shows whether an old line was updated or a new
  // one took its place.
  void CopyValues(const IDragDimLine& other) override { m_value = static_cast<const FakeDimLine&>(other).m_value; }
  void Draw_Label(SDC&, CDC& feedback) override
  {
    // A draw on a device other than the surface's is marked in the log and so fails the
    // comparison.
    m_log.push_back(m_name + "=" + std::to_string(m_value) + (&feedback == surfaceDC ? "" : " elsewhere"));
  }

  // Set by the latest RecordingSurface; it is compared with, never drawn through.
  static inline CDC* surfaceDC = nullptr;

private:
  std::string m_name;
  int m_value;
  Log& m_log;
};

class RecordingSurface : public IFeedbackSurface {
public:
  RecordingSurface() { FakeDimLine::surfaceDC = &m_dc; }
  CDC& Qry_FeedbackDC() override
  {
    ++asked;
    return m_dc;
  }
  int asked = 0;

private:
  CBitmap m_bitmap{8, 8, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
};

// Names the lines by prefix and position: prefix "a" with values 1 and 2 gives a0=1 and a1=2.
ksDragTracker::DimLines Lines(const std::string& prefix, const std::vector<int>& values, Log& log)
{
  ksDragTracker::DimLines lines;
  for (std::size_t i = 0; i < values.size(); ++i)
    lines.push_back(std::make_unique<FakeDimLine>(prefix + std::to_string(i), values[i], log));
  return lines;
}

class ksTrackerTest : public testing::Test {
protected:
  TempProfile m_profile;
  SDC m_sdc;
  RecordingSurface m_surface;
};

TEST_F(ksTrackerTest, DragTrackerTakesTheShapesSnapshotAndBoundsAtStart)
{
  FakeBoxShape shape(SRect(10, 50, 70, 20));
  ksDragTracker tracker(shape, SRect(0, 5, 5, 0), 4, SPoint(12, 34));
  // The shape moves after the tracker was made, so the bounds read below must be those kept from
  // the start.
  shape.SetBounds(SRect(0, 1, 1, 0));

  EXPECT_EQ(tracker.Qry_DragKind(), 4);
  EXPECT_EQ(tracker.Qry_StartRect(), SRect(0, 5, 5, 0));
  EXPECT_EQ(tracker.Qry_Bounds(), SRect(10, 50, 70, 20));
  // The middle of the kept bounds: (10 + 70) / 2 = 40 and (50 + 20) / 2 = 35.
  EXPECT_EQ(tracker.Qry_BoundsCentre(), SPoint(40, 35));
  EXPECT_EQ(tracker.Qry_StartPoint(), SPoint(12, 34));
  EXPECT_EQ(tracker.Qry_CurrentPoint(), SPoint(12, 34));
  SPoint snap;
  EXPECT_FALSE(tracker.Qry_SnapPoint(snap));
  tracker.SetSnapPoint(SPoint(1, 2));
  ASSERT_TRUE(tracker.Qry_SnapPoint(snap));
  EXPECT_EQ(snap, SPoint(1, 2));

  const GlobalBlock snapshot = tracker.Exec_TakeSnapshot();
  ASSERT_FALSE(snapshot.IsNull());
  // The first call gives the block away, so a caller has one chance to keep it.
  EXPECT_TRUE(tracker.Exec_TakeSnapshot().IsNull()) << "handed over once";
  shape.LoadFromGlobalMem(snapshot);
  EXPECT_EQ(shape.Qry_Bounds(), SRect(10, 50, 70, 20)) << "the snapshot undoes the drag";
}

TEST_F(ksTrackerTest, BeginDragTrackerInsertsOnceAfterTheHead)
{
  FakeBoxShape shape(SRect(0, 10, 10, 0));
  // Gives the chain a component beforehand, so that the tracker is seen to go in directly after
  // the head and not at the end.
  shape.Qry_Style().SetLineColor(RGB(1, 2, 3), 0);
  ksDragTracker* tracker = shape.Qry_Style().Exec_BeginDragTracker(shape, SRect(), 2, SPoint(5, 5));
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(shape.Qry_Style().Qry_Next(), tracker);
  EXPECT_EQ(tracker->Qry_Bounds(), SRect(0, 10, 10, 0));
  // A tracker that already exists is returned as it is; the new kind and points are ignored, and
  // the kind stays 2.
  EXPECT_EQ(shape.Qry_Style().Exec_BeginDragTracker(shape, SRect(), 3, SPoint()), tracker);
  EXPECT_EQ(tracker->Qry_DragKind(), 2);
}

TEST_F(ksTrackerTest, UpdateDimLinesRedrawsOnlyChangedLinesWhenTheCountsMatch)
{
  Log log;
  ksDragTracker tracker(1, SRect(), SPoint());
  auto first = Lines("a", {1, 2, 3}, log);
  // The surface has to be set before the first update, because without one the update does
  // nothing.
  m_sdc.SetFeedbackSurface(&m_surface);
  tracker.Exec_UpdateDimLines(first, m_sdc);
  EXPECT_EQ(log, (Log{"a0=1", "a1=2", "a2=3"})) << "none before: all new lines drawn";
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(tracker.Qry_DimLineCount(), 3);

  log.clear();
  auto same = Lines("b", {1, 5, 3}, log);
  tracker.Exec_UpdateDimLines(same, m_sdc);
  EXPECT_EQ(log, (Log{"a1=2", "a1=5"})) << "erased with the old value, drawn with the new";
  EXPECT_TRUE(same.empty());
  EXPECT_EQ(tracker.Qry_DimLineCount(), 3);

  log.clear();
  auto fewer = Lines("c", {7, 8}, log);
  tracker.Exec_UpdateDimLines(fewer, m_sdc);
  // With differing counts there is no pairing: the three old lines are erased, a1 with its updated
  // value 5, and the two new ones replace them.
  EXPECT_EQ(log, (Log{"a0=1", "a1=5", "a2=3", "c0=7", "c1=8"}));
  EXPECT_EQ(tracker.Qry_DimLineCount(), 2);

  log.clear();
  ksDragTracker::DimLines none;
  tracker.Exec_UpdateDimLines(none, m_sdc);
  EXPECT_EQ(log, (Log{"c0=7", "c1=8"})) << "no lines: the old ones erased";
  EXPECT_EQ(tracker.Qry_DimLineCount(), 0);
}

TEST_F(ksTrackerTest, DimLinesNeedAWindowsFeedbackSurface)
{
  Log log;
  ksDragTracker tracker(1, SRect(), SPoint());
  auto lines = Lines("a", {1}, log);
  tracker.Exec_UpdateDimLines(lines, m_sdc);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(lines.size(), 1u) << "nothing happens without a window";
  // Taking over lines needs no surface and draws nothing; the lines wait until a draw finds one.
  tracker.SetDimLines(lines);
  EXPECT_TRUE(lines.empty());
  tracker.Exec_DrawDimLines(m_sdc);
  EXPECT_TRUE(log.empty());

  m_sdc.SetFeedbackSurface(&m_surface);
  tracker.Exec_DrawDimLines(m_sdc);
  EXPECT_EQ(log, (Log{"a0=1"}));
  EXPECT_GT(m_surface.asked, 0);
}

// Answers the rectangle handed to it.
class RectShape : public kShape {
public:
  using kShape::Ntfy_figureChanged;
  bool Ntfy_figureChanged(const SRect& rect) override
  {
    seen = rect;
    return true;
  }
  SRect seen;
};

TEST_F(ksTrackerTest, NotifyRectHandsTheNormalisedRectangle)
{
  RectShape shape;
  ksDrawTracker* tracker = shape.Qry_Style().Exec_EnsureDrawTracker();
  tracker->Start(SPoint(50, -10));
  tracker->SetCurrent(SPoint(-20, 30));
  EXPECT_TRUE(tracker->Exec_NotifyRect(shape));
  // The drag ran from right to left and upwards. The result has the smaller x on the left and, as
  // y grows upwards, the larger y on top.
  EXPECT_EQ(shape.seen, SRect(-20, 30, 50, -10));
  kShape plain;
  // A shape that does not override the notification answers false, and the tracker passes that on.
  EXPECT_FALSE(tracker->Exec_NotifyRect(plain));
}

// What a creation gives: each step's answer, the tracker's points and state, and the figure.
struct Outcome {
  std::vector<int> answers;
  SPoint start;
  SPoint current;
  bool active = false;
  std::vector<SPoint> figure;
  // Compares every member, so one check covers the answers, the points and the active state.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct Step {
  int kind;
  unsigned keyFlags;
  SPoint point;
};

// Plays the steps on a new figure. The tracker is moved before the figure is asked, and the given
// function reads the figure's points at the end, so that one routine serves both figure types.
template <class Figure, class Points>
Outcome Create(DrawTracker& tracker, const std::vector<Step>& steps, Points points)
{
  FakeWindow window;
  Figure figure;
  Outcome outcome;
  event_mouse event;
  event.context = &window;
  event.anchor = SPoint(3, 4);
  for (const Step& step : steps) {
    event.kind = step.kind;
    event.keyFlags = step.keyFlags;
    event.point = step.point;
    // One event object serves all the steps, so the snapped flags are cleared and nothing carries
    // over from the step before.
    event.xSnapped = event.ySnapped = false;
    if (step.kind == event_mouse::kLeftDown)
      tracker.Start(step.point);
    else
      tracker.SetCurrent(step.point);
    outcome.answers.push_back(figure.Exec_TrackCreate(event, tracker));
  }
  outcome.start = tracker.Qry_Start();
  outcome.current = tracker.Qry_Current();
  outcome.active = tracker.Qry_IsActive();
  outcome.figure = points(figure);
  return outcome;
}

TEST_F(ksTrackerTest, FiguresCreateThroughAShapesDrawTrackerAsThroughTheFake)
{
  constexpr unsigned kLeft = event_mouse::kLeftButton;
  constexpr unsigned kCtrl = event_mouse::kControl;
  // Control is held from the first move until the release; the second list is the same kind of
  // drag without it.
  const std::vector<Step> square = {{event_mouse::kLeftDown, kLeft, {3, 4}},
                                    {event_mouse::kMove, kLeft | kCtrl, {30, 10}},
                                    {event_mouse::kMove, kLeft | kCtrl, {100, 40}},
                                    {event_mouse::kLeftUp, kCtrl, {-90, 20}}};
  const std::vector<Step> free = {{event_mouse::kLeftDown, kLeft, {3, 4}},
                                  {event_mouse::kMove, kLeft, {100, 40}},
                                  {event_mouse::kLeftUp, 0, {120, -60}}};
  const auto corners = [](const cfRect& r) {
    return std::vector<SPoint>(r.Qry_Corners().begin(), r.Qry_Corners().end());
  };
  const auto ends = [](const olLn& l) { return std::vector<SPoint>{l.Qry_Start(), l.Qry_End()}; };

  for (const auto* steps : {&square, &free}) {
    FakeTracker fake;
    kShape shape;
    const Outcome expected = Create<cfRect>(fake, *steps, corners);
    EXPECT_EQ(Create<cfRect>(*shape.Qry_Style().Exec_EnsureDrawTracker(), *steps, corners), expected);
    // Equal outcomes alone could also come from two creations that never finished.
    EXPECT_EQ(expected.answers.back(), kFigure::kTrackDone);
  }
  for (const auto* steps : {&square, &free}) {
    FakeTracker fake;
    kShape shape;
    const Outcome expected = Create<olLn>(fake, *steps, ends);
    EXPECT_EQ(Create<olLn>(*shape.Qry_Style().Exec_EnsureDrawTracker(), *steps, ends), expected);
    // Control snaps the released end to 15 degrees about the start.
    const Step& last = steps->back();
    // The released point (-90, 20) lies at about 170 degrees from the start (3, 4), and the
    // nearest multiple of 15 is 165. Without Control the line ends exactly at the released point.
    const SPoint end =
        (last.keyFlags & kCtrl) != 0 ? SnapPointTo15Degrees(last.point, expected.figure.front()) : last.point;
    EXPECT_EQ(expected.figure.back(), end);
  }
}
}  // namespace
