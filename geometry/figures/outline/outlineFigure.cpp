/*
 * Gives open figures their neutral defaults and the shared routines built on them: measurement
 * text, stretching, creation by mouse, handle snapping and dash laying. The defaults report no
 * length and no geometry, and the shared routines reach a concrete figure through these virtual
 * calls. Creation flows from mouse events into the tracker and from there into SetStart and
 * SetEnd. Dash laying flows from one walk that decides the intervals into a tracer per dash, and
 * the walk's returned state tells how the pattern would continue.
 */
#include "geometry/figures/outline/outlineFigure.h"

#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/figure/MeasurementText.h"
#include "geometry/figures/figure/kTracer.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <ostream>

IMPLEMENT_SERIAL(outlineFigure, kFigure, SerialSchemaOf("outlineFigure"))

namespace {
constexpr UINT kLengthCaption = 5698;
}  // namespace

std::string outlineFigure::Qry_Measurements(const kDgmScale&, int) const
{
  if (!Qry_IsStraight())
    return {};
  return "_length_=" + std::to_string(RoundToInt(Qry_Length())) +
         ";_rotation_=" + MeasurementDecimal(kFullTurn - LineAngle(Qry_Start(), Qry_End()));
}

// Turning, scaling x and turning back leaves sizes across the chord alone, since y is scaled by
// 1.0. With factor 2 a line from (0, 0) to (200, 0) has its centre at (100, 0) and ends up from
// (-100, 0) to (300, 0).
void outlineFigure::StretchAlongChord(double factor)
{
  // Both values are taken before the first turn: afterwards the chord lies level, so its angle
  // would be lost, and the bounds of the turned figure may have another centre.
  const SPoint centre = Qry_Center();
  const double angle = LineAngle(Qry_Start(), Qry_End());
  if (angle != 0.0)
    Exec_RotateAround(angle, centre);
  SMatrix stretch;
  stretch.SetScaling(factor, 1.0, centre);
  Exec_Transform(stretch);
  if (angle != 0.0)
    Exec_RotateAround(-angle, centre);
}

std::string outlineFigure::Qry_FigureKind() const
{
  return {};
}

SPoint outlineFigure::Qry_Start() const
{
  return {};
}

SPoint outlineFigure::Qry_End() const
{
  return {};
}

SPoint outlineFigure::Qry_MidPoint() const
{
  return {};
}

double outlineFigure::Qry_Length() const
{
  return 0.0;
}

// While a derived class leaves this false, Qry_Measurements returns an empty text even if the
// figure has a length.
bool outlineFigure::Qry_IsStraight() const
{
  return false;
}

SPoint outlineFigure::Qry_PointAtDistance(double) const
{
  return {};
}

SPoint outlineFigure::Qry_PerpendicularPoint(const SPoint&, double) const
{
  return {};
}

SPoint outlineFigure::Qry_PointAndAngleAtDistance(double, double, double*) const
{
  return {};
}

SPoint outlineFigure::Qry_Projection(const SPoint&) const
{
  return {};
}

double outlineFigure::Qry_DistanceFromStart(const SPoint&) const
{
  return 0.0;
}

void outlineFigure::Qry_DashPoints(SPointArray&, double, double, double) const {}

std::unique_ptr<outlineFigure> outlineFigure::Qry_Offset(double) const
{
  return nullptr;
}

void outlineFigure::Qry_Segments(std::vector<std::unique_ptr<olArc>>&, bool) const {}

std::unique_ptr<outlineFigure> outlineFigure::Qry_Trimmed(double, double) const
{
  return nullptr;
}

bool outlineFigure::Qry_HasWidth() const
{
  return false;
}

bool outlineFigure::Exec_RebuildOffsets(double&, double&, double&, double&)
{
  return false;
}

int outlineFigure::Exec_IntersectPolyArc(olPolyArc&, kIntersectColl*, bool)
{
  return 0;
}

int outlineFigure::Exec_IntersectArc(olArc&, kIntersectColl*, bool)
{
  return 0;
}

int outlineFigure::Exec_IntersectLine(olLn&, kIntersectColl*, bool)
{
  return 0;
}

int outlineFigure::Exec_Intersect(outlineFigure&, kIntersectColl*, bool)
{
  return 0;
}

std::string outlineFigure::Qry_GeometryName() const
{
  return "outlinefigure";
}

const outlineFigure* outlineFigure::Qry_Simplified() const
{
  return this;
}

void outlineFigure::Draw_Dashed(FigureDrawContext&, double, double) const {}

void outlineFigure::SetStart(const SPoint&) {}

void outlineFigure::SetEnd(const SPoint&) {}

void outlineFigure::SetEndsFrom(const outlineFigure&) {}

bool outlineFigure::Exec_EditPoint(const SPoint&)
{
  return false;
}

void outlineFigure::Exec_ClampOffset(double) {}

void outlineFigure::SvgWritePart(XmlCursor&, int, double, double) const {}

kFigure::TrackResult outlineFigure::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  const bool dragging = event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftUp;
  // Snapping needs an active tracker because Qry_Start is the drag's start only after takeEnds has
  // run once; the first move of a drag is therefore not snapped. It comes before the switch so
  // that takeEnds reads the snapped point.
  if (event.IsControlDown() && tracker.Qry_IsActive() && dragging)
    event.SetSnapPoint(SnapPointTo15Degrees(event.point, Qry_Start()));
  const auto takeEnds = [&] {
    tracker.SetCurrent(event.point);
    SetStart(tracker.Qry_Start());
    SetEnd(tracker.Qry_Current());
  };

  switch (event.kind) {
  case event_mouse::kMove:
    if (!event.IsLeftButtonDown())
      return kTrackGoOn;
    if (!tracker.Qry_IsActive()) {
      // The anchor, not event.point, starts the tracker, since the pointer has already left the
      // press point when the first move arrives.
      tracker.Start(event.anchor);
      if (event.context)
        event.context->CaptureMouse();
    }
    takeEnds();
    return kTrackGoOn;
  case event_mouse::kLeftUp:
    if (!tracker.Qry_IsActive())
      return kTrackCancel;
    takeEnds();
    if (event.context)
      event.context->ReleaseMouse();
    return kTrackDone;
  case event_mouse::kRightUp:
  case event_mouse::kEscape:
    return kTrackCancel;
  default:
    return kTrackGoOn;
  }
}

void outlineFigure::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  out << LoadResString(kLengthCaption) << scale.FormatLength(RoundToInt(Qry_Length()));
}

std::unique_ptr<CObject> outlineFigure::CreateShape() const
{
  return ShapeAroundClone<outlineFigure>(*this, GetLineShapeMaker());
}

void outlineFigure::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker)
{
  if (drag.kind != 2 && drag.kind != 3)
    return;
  const SPoint fixedEnd = drag.kind == 3 ? Qry_Start() : Qry_End();
  // The anchor is set before the null check, so the tracker pivots about the fixed end even when
  // the record carries no event.
  tracker.SetStart(fixedEnd);
  if (drag.event == nullptr)
    return;
  if (drag.event->IsControlDown())
    drag.event->SetSnapPoint(SnapPointTo15Degrees(drag.event->point, fixedEnd));
  else
    drag.event->SnapToAxis(fixedEnd);
}

std::unique_ptr<kTracer> outlineFigure::DashTracer(double chordGap, double from, double to) const
{
  SPointArray points;
  Qry_DashPoints(points, chordGap, from, to);
  return std::make_unique<kTracer>(points);
}

namespace {
// No dash walk repeats its cycle more often than this: a shorter cycle would keep it from ending.
constexpr double kMaxDashCycles = 1 << 20;

// The dash and gap sequence of a stripe: calls lay(from, to) for each dash and returns the state
// that would come next. A cycle that does not advance (dash and gap adding up to 0 or less) or that
// would repeat beyond the bound lays the whole stretch as one dash.
template <class Lay>
int WalkDashes(double from, double to, double dash, double gap, double firstDash, double firstGap, double minimumRest,
               const Lay& lay)
{
  double pos = from;
  // A first dash or gap of 0 or less means none. The first gap counts only when there is no first
  // dash, so a walk opens either inside a dash (state 1) or inside a gap (state 2).
  double currentDash = firstDash > 0.0 ? firstDash : dash;
  double currentGap = gap;
  int state = 1;
  if (firstDash <= 0.0 && firstGap > 0.0) {
    currentGap = firstGap;
    state = 2;
  }
  // Written as a negated comparison so that a NaN also stops here, before anything is laid.
  if (!(to - from > minimumRest))
    return state;
  const double cycle = dash + gap;
  // With the bound at 1048576 cycles, a stretch of 2000000 at a cycle of 1 becomes a single dash.
  if (!(cycle > 0.0) || (to - from) / cycle > kMaxDashCycles) {
    lay(from, to);
    return state;
  }
  // From 0 to 10 with dash 4, gap 2 and a minimum rest of 0, this lays 0 to 4, steps to 6, lays 6
  // to 10 and returns 2, since a gap would come next.
  do {
    if (state == 2) {
      pos += currentGap;
      currentGap = gap;
      state = 1;
    } else {
      lay(pos, std::min(pos + currentDash, to));
      pos += currentDash;
      currentDash = dash;
      state = 2;
    }
  } while (to - pos > minimumRest);
  return state;
}
}  // namespace

int outlineFigure::LayDashes(std::vector<std::unique_ptr<kTracer>>& pieces, double chordGap, double from, double to,
                             double dash, double gap, double firstDash, double firstGap, double minimumRest) const
{
  return WalkDashes(from, to, dash, gap, firstDash, firstGap, minimumRest,
                    [&](double a, double b) { pieces.push_back(DashTracer(chordGap, a, b)); });
}

int outlineFigure::LayDoubleDashes(std::vector<std::unique_ptr<kTracer>>& pieces1,
                                   std::vector<std::unique_ptr<kTracer>>& pieces2, const outlineFigure& edge1,
                                   const outlineFigure& edge2, double halfWidth, double chordGap, double from,
                                   double to, double dash, double gap, double firstDash, double firstGap,
                                   double minimumRest) const
{
  // The distance along the edge across from the base figure's point at `at`.
  const auto across = [&](const outlineFigure& edge, double at, double offset) {
    return edge.Qry_DistanceFromStart(Qry_PointAndAngleAtDistance(at, offset, nullptr));
  };
  const auto layOn = [&](std::vector<std::unique_ptr<kTracer>>& pieces, const outlineFigure& edge, double offset,
                         double a, double b) {
    // A base start of 0 maps to the edge's start directly. Measured through the point across, it
    // could land just before an arc's start, where the distance runs the long way round. The end
    // is held to the edge's length for the same reason.
    const double start = a == 0.0 ? 0.0 : across(edge, a, offset);
    const double end = std::min(edge.Qry_Length(), across(edge, b, offset));
    pieces.push_back(edge.DashTracer(chordGap, start, end));
  };
  // One walk along the base figure feeds both lists, so each dash adds one piece to each and the
  // returned state holds for both edges.
  return WalkDashes(from, to, dash, gap, firstDash, firstGap, minimumRest, [&](double a, double b) {
    layOn(pieces1, edge1, halfWidth, a, b);
    layOn(pieces2, edge2, -halfWidth, a, b);
  });
}
