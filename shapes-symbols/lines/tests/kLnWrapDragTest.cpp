#include "geometry/SPointArray.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/tests/BitmapFeedback.h"

#include <memory>
#include <string>
#include <vector>

namespace lnwrap_drag_test {

// A figure that takes three mouse events to draw: the first starts the rubber band, each moves the
// end to the event's point, the third completes it. It keeps the points it was handed.
template <class Figure>
class ThreeEventFigure : public Figure {
public:
  using Figure::Figure;
  // The point is stored before the count is tested, so the current event is included: sizes 1 and
  // 2 return kTrackGoOn, size 3 returns kTrackDone. The first event sets start and end to the same
  // point.
  kFigure::TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override
  {
    seen.push_back(event.point);
    if (!tracker.Qry_IsActive()) {
      tracker.Start(event.point);
      // The base class depends on the template parameter, so its members are found only through
      // this->.
      this->SetStart(event.point);
    }
    this->SetEnd(event.point);
    return seen.size() < 3 ? kFigure::kTrackGoOn : kFigure::kTrackDone;
  }
  std::vector<SPoint> seen;
};
using ThreeEventLine = ThreeEventFigure<olLn>;

// A figure that waits for a click before its rubber band starts.
class WaitingLine : public olLn {
public:
  using olLn::olLn;
  // The tracker is left inactive, which keeps the line in the state before its first point however
  // many events arrive.
  kFigure::TrackResult Exec_TrackCreate(event_mouse&, DrawTracker&) override { return kFigure::kTrackGoOn; }
};
using ThreeEventPolyLine = ThreeEventFigure<olPolyArc>;

std::unique_ptr<olPolyArc> Points(std::initializer_list<SPoint> points)
{
  SPointArray array;
  for (const SPoint& point : points)
    array.Add(point);
  return std::make_unique<olPolyArc>(array);
}

class kLnWrapDragTest : public LineEditFixture {
public:
  // With a bitmap as feedback surface, the rubber band can be tested by counting lit pixels.
  kLnWrapDragTest() { m_dc.SetFeedbackSurface(&m_feedback); }

  // The anchor is the point that snapping measures from. The result is true once creation has
  // ended.
  bool Step(kLnWrap& line, const SPoint& point, const SPoint& anchor, unsigned keys = 0)
  {
    event_mouse event(&m_context, event_mouse::kMove, keys, point, anchor);
    return line.Exec_CreateStep(event, m_machine);
  }
  void Drag(kLnWrap& line, const SPoint& to)
  {
    event_mouse event(&m_context, event_mouse::kMove, event_mouse::kLeftButton, to, to);
    line.Exec_DragMove(event, &line);
  }
  // The result tells whether a drag was under way; without one it is false and nothing is
  // recorded.
  bool EndDrag(kLnWrap& line, const SPoint& at)
  {
    event_mouse event(&m_context, event_mouse::kLeftUp, 0, at, at);
    return line.Exec_EndDrag(event, m_machine);
  }

  BitmapFeedback m_feedback;
};

TEST_F(kLnWrapDragTest, CreationEndsWhenTheFigureIsCompleteAndBuildsTheArrows)
{
  auto owned = std::make_unique<ThreeEventLine>(SPoint(), SPoint());
  // The line takes ownership in the next statement. This plain pointer stays valid as long as the
  // line keeps the figure.
  ThreeEventLine* figure = owned.get();
  kLnWrap line{std::unique_ptr<outlineFigure>(std::move(owned))};
  line.SetFlag(1, kLnWrap::kEndTerminator, true);
  line.Qry_Terminator().Style = lnTerm::kArrow;
  line.Qry_Terminator().WidthLu = 40;

  std::vector<bool> ended;
  std::vector<int> lit;
  for (const SPoint& point : {SPoint(50, 50), SPoint(250, 50), SPoint(250, 150)}) {
    ended.push_back(Step(line, point, SPoint(50, 50)));
    lit.push_back(m_feedback.LitPixels());
  }
  EXPECT_EQ(ended, (std::vector<bool>{false, false, true}));
  // The rubber band shows while the figure takes points (the first is a line of no length) and is
  // gone when it is complete.
  EXPECT_GT(lit[1], 0);
  EXPECT_EQ(lit[2], 0);
  EXPECT_EQ(figure->seen.size(), 3u);
  // The draw tracker belongs to one creation and must be gone from the style when the figure is
  // complete.
  EXPECT_EQ(line.Qry_Style().Qry_DrawTracker(), nullptr);
  EXPECT_FALSE(line.Qry_Terminator().Qry_Figures().empty());
}

TEST_F(kLnWrapDragTest, PointsSnapToTheAxisExceptForAPolyLineDrawnFreehand)
{
  struct Case {
    const char* name;
    bool polyLine;
    unsigned keys;
    SPoint seen;
  };
  // From the anchor (100, 100) to (102, 300) the pointer moves 2 across and 200 down, so the point
  // snaps to the vertical axis and x becomes 100. A poly-line with the button held keeps 102.
  const Case cases[] = {
      {"line", false, 0, {100, 300}},
      {"line with the button held", false, event_mouse::kLeftButton, {100, 300}},
      {"poly-line", true, 0, {100, 300}},
      {"poly-line drawn freehand", true, event_mouse::kLeftButton, {102, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<outlineFigure> owned;
    std::vector<SPoint>* seen = nullptr;
    if (c.polyLine) {
      auto figure = std::make_unique<ThreeEventPolyLine>();
      // The address has to be taken before the figure is handed over as an outlineFigure, which
      // has no such member. Moving the unique_ptr does not move the figure, so the address stays
      // good.
      seen = &figure->seen;
      owned = std::move(figure);
    } else {
      auto figure = std::make_unique<ThreeEventLine>(SPoint(), SPoint());
      seen = &figure->seen;
      owned = std::move(figure);
    }
    kLnWrap line(std::move(owned));
    Step(line, {100, 100}, {100, 100});
    Step(line, {102, 300}, {100, 100}, c.keys);
    ASSERT_EQ(seen->size(), 2u);
    EXPECT_EQ(seen->back(), c.seen);
  }
}

TEST_F(kLnWrapDragTest, TheCreationCursorIsOfferedAtPriorityFive)
{
  struct Case {
    const char* name;
    int priority;  // the context's before the step
    bool started;
    bool kept;  // the context's cursor stays
  };
  // The line offers its cursor at 5, and an offer wins only over a lower priority: a cursor set at
  // 4 is replaced, one set at 5 stays.
  const Case cases[] = {
      {"before the first point: the move cursor", 0, false, false},
      {"while the rubber band follows: the hover cursor", 0, true, false},
      {"below 5", 4, true, false},
      {"at 5 the context's cursor stays", 5, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<outlineFigure> figure;
    if (c.started)
      figure = std::make_unique<ThreeEventLine>(SPoint(), SPoint());
    else
      figure = std::make_unique<WaitingLine>(SPoint(), SPoint());
    kLnWrap line(std::move(figure));
    // The previous case leaves priority 5 behind, which would block the offer of cursor 77.
    m_context.ClearEventState();
    m_context.OfferCursor(77, c.priority);
    EXPECT_FALSE(Step(line, {20, 10}, {20, 10}));
    int expected = c.started ? line.Qry_HoverCursor() : line.Qry_MoveCursor();
    if (c.kept)
      expected = 77;
    EXPECT_EQ(m_context.Qry_Cursor(), expected);
    EXPECT_EQ(m_context.Qry_CursorPriority(), 5);
  }
}

TEST_F(kLnWrapDragTest, AnEndHandleDragMovesThatEndAndIsRecordedOnce)
{
  kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(200, 0)));
  line.SetFlag(1, kLnWrap::kEndTerminator, true);
  line.Qry_Terminator().Style = lnTerm::kArrow;
  line.Qry_Terminator().WidthLu = 40;
  const GlobalBlock before = line.SaveToGlobalMem();
  ASSERT_TRUE(line.Exec_BeginHandleDrag(SPoint(200, 0), m_context));
  Drag(line, {200, 120});
  EXPECT_EQ(line.Qry_End(), SPoint(200, 120));
  EXPECT_EQ(line.Qry_FigurePoint(), SPoint(0, 0));
  EXPECT_TRUE(EndDrag(line, {200, 120}));
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdDrag 7103"});
  // The recorded snapshot must be the state from before the drag began, not from the last move, or
  // undoing would not bring the end back to (200, 0).
  EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before));
  EXPECT_EQ(line.Qry_Style().Qry_DragTracker(), nullptr);
  // The arrow was rebuilt at the moved end.
  EXPECT_TRUE(line.Qry_Terminator().Qry_HitTest(SPoint(200, 118), 2.0));
}

TEST_F(kLnWrapDragTest, NoHandleUnderThePointStartsNoDrag)
{
  kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(200, 0)));
  // The point is 90 away from the line, so no handle is hit and no tracker is made. The move and
  // the end that follow must then leave the line as it is.
  EXPECT_FALSE(line.Exec_BeginHandleDrag(SPoint(60, 90), m_context));
  EXPECT_EQ(line.Qry_Style().Qry_DragTracker(), nullptr);
  Drag(line, {60, 120});
  EXPECT_EQ(line.Qry_End(), SPoint(200, 0));
  EXPECT_FALSE(EndDrag(line, {60, 120}));
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(kLnWrapDragTest, HandleKindOneMovesTheWholeLine)
{
  kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(200, 0)));
  // The tracker is opened directly with kind 1 instead of by hitting a handle. The line then moves
  // by the difference from the current point, here (130, 50) - (100, 0) = (30, 50), applied to
  // both ends.
  ksDragTracker* tracker = line.Qry_Style().Exec_BeginDragTracker(line, line.Qry_Bounds(), 1, SPoint(100, 0));
  tracker->SetCurrentPoint(SPoint(100, 0));
  line.Exec_DragTo(SPoint(130, 50), &line);
  EXPECT_EQ(line.Qry_FigurePoint(), SPoint(30, 50));
  EXPECT_EQ(line.Qry_End(), SPoint(230, 50));
  EXPECT_EQ(tracker->Qry_CurrentPoint(), SPoint(130, 50));
}

TEST_F(kLnWrapDragTest, TheSymmetricFlagMirrorsAPolyLineVertexDrag)
{
  struct Case {
    const char* name;
    bool symmetric;
    SPoint mirrored;
  };
  // The vertex goes from (100, 100) to (80, 120). Mirrored about x = 200, halfway between the
  // ends, its partner goes from (300, 100) to (400 - 80, 120) = (320, 120).
  const Case cases[] = {
      {"symmetric", true, {320, 120}},
      {"free", false, {300, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kLnWrap line(Points({{0, 0}, {100, 100}, {200, 150}, {300, 100}, {400, 0}}));
    line.SetFlag(1, ShapeFlag::kSymmetricDrag, c.symmetric);
    ASSERT_TRUE(line.Exec_BeginHandleDrag(SPoint(100, 100), m_context));
    line.Exec_DragTo(SPoint(80, 120), &line);
    const auto* polyArc = dynamic_cast<const olPolyArc*>(line.Qry_Line());
    ASSERT_NE(polyArc, nullptr);
    // Five points make four parts, and part i ends at point i + 1. Parts 0 and 2 therefore end at
    // the dragged vertex and its partner.
    EXPECT_EQ(polyArc->Qry_Parts()[0]->Qry_End(), SPoint(80, 120));
    EXPECT_EQ(polyArc->Qry_Parts()[2]->Qry_End(), c.mirrored);
  }
}

}  // namespace lnwrap_drag_test
