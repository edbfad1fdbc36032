// The articulated symbol's grips and the start of a drag: round handles on the joints that pose the
// parts, the frame's handles that resize the symbol, the rotation handle, and the pin that keeps the
// projection's tip on its target while the body moves.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/artic/ArticHandle.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"

#include <cmath>

namespace {
// How far the rotation handle stands off the frame's side, in device pixels.
constexpr double kRotationHandleReach = 15.0;

// The middle of the frame's side from corner 2 to corner 3, moved away from the centre by `reach`.
SPoint RotationHandlePoint(const cfRect& frame, double reach)
{
  // 1. The side's middle, halved in 64 bits.
  const SPoint a = frame.Qry_Corner(2);
  const SPoint b = frame.Qry_Corner(3);
  const SPoint middle(static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                      static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2));
  // 2. The unit direction from the centre to it; a frame without width has none.
  const SPoint centre = frame.Qry_FigureCenter();
  const double dx = static_cast<double>(std::int64_t{middle.x} - centre.x);
  const double dy = static_cast<double>(std::int64_t{middle.y} - centre.y);
  const double length = std::hypot(dx, dy);
  if (length == 0.0)
    return middle;
  // 3. Moved along it by the reach.
  return SPoint(SaturateCoordinate(static_cast<std::int64_t>(RoundToInt(middle.x + dx / length * reach))),
                SaturateCoordinate(static_cast<std::int64_t>(RoundToInt(middle.y + dy / length * reach))));
}
}  // namespace

bool kArtic::Qry_Pivot(std::int32_t part, SPoint& pivot) const
{
  SPoint local;
  return Qry_ParentJoint(part, local, pivot);
}

void kArtic::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  // 1. The joints that hang from a part other than the primary one, in joint order.
  for (std::size_t i = 0; i < m_joints.size(); ++i)
    if (m_joints[i]->parent != m_primary)
      handles.push_back(std::make_unique<ArticHandle>(m_joints[i]->world, this, dc, static_cast<int>(i)));
  // 2. The frame's own handles.
  const cfRect frame(Qry_PlacedFrame());
  frame.Exec_BuildHandles(dc, handles);
  // 3. The rotation handle, 15 pixels off the side from corner 2 to corner 3.
  const SPoint turn = RotationHandlePoint(frame, kRotationHandleReach * dc.Qry_WorldUnitsPerPixel());
  handles.push_back(std::make_unique<ArticHandle>(turn, this, dc, kRotationHandleId));
}

bool kArtic::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  SDC* dc = Qry_EventDC(&context);
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  SPoint tip;
  const bool hasTip = Qry_ProjectionTip(tip);
  // 1. A frame handle resizes: its kind is the drag mode.
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  if (cfRect(Qry_PlacedFrame()).Qry_HandleAt(handle->Qry_Anchor(), kind, index, angle)) {
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kind, point);
    tracker->SetCurrentPoint(point);
    tracker->SetHandleIndex(index);
    tracker->SetValue(angle);
    if (hasTip)
      tracker->SetSnapPoint(tip);
    return true;
  }
  const auto* own = dynamic_cast<const ArticHandle*>(handle);
  if (own == nullptr)
    return false;
  const SPoint at = handle->Qry_Position();
  // 2. The rotation handle turns the symbol about its centre.
  if (own->Qry_Id() == kRotationHandleId) {
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kRotateDrag, point);
    tracker->SetHandleIndex(0);
    tracker->SetCurrentPoint(at);
    tracker->SetPivot(Qry_Center());
    tracker->SetValue(LineAngle(Qry_Center(), at));
    if (hasTip)
      tracker->SetSnapPoint(tip);
    return true;
  }
  // 3. A joint handle poses the part that ends at the joint, about that part's own parent joint.
  const int c = own->Qry_Id();
  if (c < 0 || static_cast<std::size_t>(c) >= m_joints.size())
    return false;
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kPoseDrag, point);
  tracker->SetCurrentPoint(point);
  tracker->SetHandleIndex(c);
  const kArticConn& joint = *m_joints[static_cast<std::size_t>(c)];
  SPoint pivot;
  if (!Qry_Pivot(joint.parent, pivot))
    return true;
  tracker->SetPivot(pivot);
  tracker->SetValue(LineAngle(pivot, at));
  // An end joint of a symbol part also turns that symbol's own outline as feedback.
  kShape* part = Qry_Display(joint.parent);
  if (joint.child == 0 && dynamic_cast<kRSymb*>(part) != nullptr) {
    SDC* partDc = dc;
    const SRect partStart = partDc != nullptr ? part->Qry_InvalidBounds(*partDc, 0) : part->Qry_Bounds();
    ksDragTracker* turn = part->Qry_Style().Exec_BeginDragTracker(*part, partStart, kRotateDrag, point);
    turn->SetHandleIndex(0);
    turn->SetCurrentPoint(at);
    turn->SetPivot(pivot);
    turn->SetValue(kFullTurnExact - LineAngle(joint.world, at));
  }
  return true;
}

ksDragTracker* kArtic::Exec_BeginDrag(event_mouse& event)
{
  // A handle drag has begun already; otherwise the body moves.
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    tracker = kShape::Exec_BeginDrag(event);
  SPoint tip;
  if (event.IsControlDown() || tracker == nullptr || !Qry_ProjectionTip(tip) || m_frame.Width() <= 0 ||
      m_frame.Height() <= 0)
    return tracker;
  // A press inside the frame, or on its outline within the hit tolerance, pins the tip.
  const std::vector<SPoint> corners = Qry_WorldFrame();
  const SPoint press = event.anchor;
  bool on = IsPointInPolygon(press, corners.data(), static_cast<std::ptrdiff_t>(corners.size()));
  const double tolerance = event.context != nullptr && event.context->HasDC() ? event.context->Qry_HitTolerance() : 0.0;
  for (std::size_t i = 0; i < corners.size() && !on; ++i)
    on = DistancePointToSegment(press, corners[i], corners[(i + 1) % corners.size()]) <= tolerance;
  if (on)
    tracker->SetSnapPoint(tip);
  return tracker;
}
