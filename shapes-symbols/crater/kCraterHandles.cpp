// The crater's grips and drags: bar grips that size the rim, the rotation grip, a grip that turns
// each dimension line and the square grip at the depth line's end; the drag each starts, its steps,
// its feedback and its end.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/handles/CBarHandlePoint.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/RotateDragStep.h"
#include "shapes/styles/ksDragTracker.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kTurn = 6.28318531;
// Directions this near a whole turn count as none.
constexpr double kBarSnap = 0.0087266465;
constexpr double kRadiansPerDegree = 0.017453293;
constexpr int kFirstBarCursor = 4701;
constexpr int kBarCursorCount = 12;
// Grip distances in device pixels: the rotation grip beyond the rim, a line grip inside its end.
constexpr double kRotateGripPixels = 12.0;
constexpr double kLineGripPixels = 9.0;
constexpr int kGripPriority = 3;
constexpr int kGripDirection = 0;
}  // namespace

int CraterBarCursor(double direction)
{
  // 1. Into [0, 2pi) by at most three corrections; one that needs a fourth counts as 0.
  double d = direction;
  for (int step = 0; step < 3 && (d < 0.0 || d >= kTurn); ++step)
    d += d < 0.0 ? kTurn : -kTurn;
  if (d < 0.0 || d >= kTurn || std::isnan(d))
    d = 0.0;
  // 2. Next to a whole turn is none; a bar looks the same turned by half a turn.
  if (d < kBarSnap || kTurn - d < kBarSnap)
    d = 0.0;
  if (d >= std::numbers::pi)
    d -= std::numbers::pi;
  // 3. Whole degrees, an exact half toward zero; a full circle is 0.
  int degrees = RoundToInt(d / kRadiansPerDegree);
  if (degrees == 360)
    degrees = 0;
  // 4. One cursor per 15 degrees, the nearer one from 8 degrees past a step.
  const int k = degrees / 15 + (degrees % 15 > 7 ? 1 : 0);
  return k >= 0 && k < kBarCursorCount ? kFirstBarCursor + k : kFirstBarCursor;
}

void kCrater::Exec_CalcHandlePoints(SDC& dc)
{
  const double pixel = dc.Qry_WorldUnitsPerPixel();
  const SPoint centre = m_rim.Qry_FigureCenter();
  // 1. Rotation grip: right of the centre by half the width and 12 pixels, rounded up, then turned
  // with the rim.
  const double reach = std::ceil(m_rim.Qry_Width() * 0.5 + kRotateGripPixels * pixel);
  SPoint turn(SaturateCoordinate(std::int64_t{centre.x} + static_cast<std::int64_t>(reach)), centre.y);
  turn.RotateAbout(m_rim.Qry_Rotation(), centre);
  m_handlePoints[0] = turn;
  // 2, 3. Each dimension grip: the labelled end moved inward by half the line width, then 9 pixels.
  for (std::size_t i = 0; i < 2; ++i) {
    m_handlePoints[i + 1].reset();
    const olLn* line = m_lines[i].get();
    if (line == nullptr || line->Qry_Length() <= 0.0)
      continue;
    SPoint grip = line->Qry_Start();
    grip.MoveToward(line->Qry_End(), Qry_LineWidth() / 2.0);
    grip.MoveToward(line->Qry_End(), kLineGripPixels * pixel);
    m_handlePoints[i + 1] = grip;
  }
}

void kCrater::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  // 1. A bar grip at the middle of each side of the rim's rectangle, across the side.
  const auto& corners = m_rim.Qry_Box().Qry_Corners();
  const double rotation = m_rim.Qry_Rotation();
  for (std::size_t side = 0; side < 4; ++side) {
    const SPoint& a = corners[side];
    const SPoint& b = corners[(side + 1) % 4];
    const SPoint middle(SaturateCoordinate((std::int64_t{a.x} + b.x) / 2),
                        SaturateCoordinate((std::int64_t{a.y} + b.y) / 2));
    const double direction = side % 2 == 0 ? rotation : rotation + std::numbers::pi / 2;
    handles.push_back(
        std::make_unique<CBarHandlePoint>(middle, direction, this, CraterBarCursor(direction), dc, Qry_LineWidth()));
  }
  // 2. Rotation grip and the grips of the dimension lines.
  Exec_CalcHandlePoints(dc);
  if (m_handlePoints[0])
    handles.push_back(std::make_unique<CCircleHandlePoint>(*m_handlePoints[0], *m_handlePoints[0], this, kRotateCursor,
                                                           kGripPriority, kGripDirection, dc));
  for (std::size_t i = 0; i < 2; ++i) {
    if (!m_lines[i] || !m_handlePoints[i + 1])
      continue;
    // The cursor's bar lies across the line: the counter-clockwise direction turned a quarter.
    const double d = LineAngle(m_lines[i]->Qry_Start(), m_lines[i]->Qry_End());
    const int cursor = CraterBarCursor(2 * std::numbers::pi - d + std::numbers::pi / 2);
    handles.push_back(std::make_unique<CCircleHandlePoint>(*m_handlePoints[i + 1], *m_handlePoints[i + 1], this, cursor,
                                                           kGripPriority, kGripDirection, dc));
  }
  // 3. The square grip at the depth line's outer end.
  if (m_lines[2]) {
    const SPoint end = m_lines[2]->Qry_Start();
    handles.push_back(
        std::make_unique<CRectHandlePoint>(end, end, this, kDepthCursor, kGripPriority, kGripDirection, dc));
  }
}

bool kCrater::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  const SPoint at = handle->Qry_Anchor();
  auto* dc = context.HasDC() ? dynamic_cast<SDC*>(&context.Qry_DC()) : nullptr;
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  const SPoint centre = m_rim.Qry_FigureCenter();
  const auto begin = [&](std::int32_t mode, std::int32_t index) {
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, mode, point);
    if (tracker != nullptr) {
      tracker->SetCurrentPoint(point);
      tracker->SetHandleIndex(index);
      tracker->SetPivot(centre);
    }
    return tracker;
  };
  // Which grip: the rotation grip, a line grip, the depth grip, else one of the rim's.
  HandleId id = kRimHandle;
  if (m_handlePoints[0] && *m_handlePoints[0] == at)
    id = kRotationHandle;
  else if (m_handlePoints[1] && *m_handlePoints[1] == at)
    id = kDimension1Handle;
  else if (m_handlePoints[2] && *m_handlePoints[2] == at)
    id = kDimension2Handle;
  else if (m_lines[2] && m_lines[2]->Qry_Start() == at)
    id = kDepthHandle;

  switch (id) {
  case kRotationHandle: {
    ksDragTracker* tracker = begin(kRotateDrag, 0);
    if (tracker != nullptr)
      tracker->SetValue(LineAngle(centre, at));
    return tracker != nullptr;
  }
  case kDimension1Handle:
  case kDimension2Handle:
  case kDepthHandle:
    if (!m_handlePoints[1] || !m_handlePoints[2] || !m_lines[2])
      return false;
    return begin(kLineDrag, id) != nullptr;
  case kRimHandle: {
    int kind = 0;
    int index = 0;
    double value = 0.0;
    if (!m_rim.Qry_HandleAt(at, kind, index, value))
      return false;
    ksDragTracker* tracker = begin(kind, index);
    if (tracker != nullptr)
      tracker->SetValue(value);
    return tracker != nullptr;
  }
  }
  return false;
}

void kCrater::Exec_DragMove(event_mouse& event, kShape* shape)
{
  // The depth grip keeps to the horizontal or vertical through the centre when the axis snap asks.
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker != nullptr && tracker->Qry_DragKind() == kLineDrag && tracker->Qry_HandleIndex() == kDepthHandle)
    event.SnapToAxis(m_rim.Qry_FigureCenter());
  kShape::Exec_DragMove(event, shape);
}

void kCrater::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  switch (tracker->Qry_DragKind()) {
  case 1:
    kShape::Exec_DragTo(point, shape);
    return;
  case kRotateDrag:
    Exec_RotateDragStep(*this, *tracker, point);
    return;
  case kLineDrag: {
    const SPoint centre = m_rim.Qry_FigureCenter();
    // 1. The pointer relative to the centre, 64-bit so that far points do not wrap.
    double dx = static_cast<double>(std::int64_t{point.x} - centre.x);
    double dy = static_cast<double>(std::int64_t{point.y} - centre.y);
    // 2. Turned back by the rim's rotation, into the rim's own axes.
    const double rotation = m_rim.Qry_Rotation();
    if (rotation != 0.0) {
      const double c = std::cos(-rotation);
      const double s = std::sin(-rotation);
      const double x = dx * c - dy * s;
      dy = dx * s + dy * c;
      dx = x;
    }
    const double width = m_rim.Qry_Width();
    const double height = m_rim.Qry_Height();
    if (width < 1.0 || height < 1.0)
      return;
    // 3. Scaled so that the rim becomes a circle of the smaller side: the direction is then the
    // parameter angle of the rim point the pointer shows.
    const double q = std::min(width, height);
    dx *= q / width;
    dy *= q / height;
    // 4. The counter-clockwise direction, in [0, 2pi).
    double angle = std::atan2(dy, dx);
    if (angle < 0.0)
      angle += 2 * std::numbers::pi;
    switch (tracker->Qry_HandleIndex()) {
    case kDimension1Handle:
      m_angles[0] = angle;
      break;
    case kDimension2Handle:
      m_angles[1] = angle;
      break;
    case kDepthHandle:
      m_angles[2] = angle;
      m_depth = SPoint::Distance(centre, point);
      break;
    default:
      return;
    }
    tracker->SetCurrentPoint(point);
    Exec_Rebuild();
    return;
  }
  default:
    m_rim.Exec_MoveHandle(point, tracker->Qry_DragKind(), tracker->Qry_HandleIndex(), tracker->Qry_Value());
    tracker->SetCurrentPoint(point);
    return;
  }
}

bool kCrater::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  Exec_ResetHandles();
  const bool ended = kShape::Exec_EndDrag(event, machine);
  Exec_Rebuild();
  return ended;
}

void kCrater::Draw_Tracking(SDC& dc)
{
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker != nullptr && tracker->Qry_DragKind() == kLineDrag) {
    const std::int32_t index = tracker->Qry_HandleIndex() - kDimension1Handle;
    if (index >= 0 && index < 3 && m_lines[static_cast<std::size_t>(index)])
      m_lines[static_cast<std::size_t>(index)]->Draw_Outline(dc);
    return;
  }
  for (const std::unique_ptr<olLn>& line : m_lines)
    if (line)
      line->Draw_Outline(dc);
  m_rim.Draw_Outline(dc);
}

void kCrater::Draw_Handles(SDC& dc)
{
  m_rim.Draw_WithGuides(dc);
}
