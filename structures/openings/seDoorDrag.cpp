// The door's grips and drags: a grip at each end of the leaf line chooses the hinge side when pressed
// and swings the leaf when dragged, in 15-degree steps from the closed leaf with Ctrl and caught at
// closed and square without; the body slides along the wall. Every drag ends as one recorded step.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/CHandlePoint.h"
#include "geometry/figures/event_mouse.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/seDoor.h"
#include "structures/structure/scStructure.h"

#include <cstdlib>

namespace {
// An angle this close to closed or square is caught there.
constexpr std::int32_t kSwingCatch = 2;
constexpr std::int32_t kSquareSwing = 90;

// The dragged angle caught at 0, 90 or -90 when it lies within two degrees of it.
std::int32_t CaughtSwing(std::int32_t angle)
{
  if (std::abs(angle) <= kSwingCatch)
    return 0;
  if (std::abs(angle - kSquareSwing) <= kSwingCatch)
    return kSquareSwing;
  if (std::abs(angle + kSquareSwing) <= kSwingCatch)
    return -kSquareSwing;
  return angle;
}

// The whole-degree angle at the hinge from the closed leaf's free end `from` to the point, positive
// when the point lies left of the leaf run from `to` to `from`.
std::int32_t SwingTo(const SPoint& hinge, const SPoint& to, const SPoint& from, const SPoint& point)
{
  const std::int32_t angle = RadToDegInt(AngleBetween(hinge, from, point));
  return IsLeftTurn(to, from, point) ? angle : -angle;
}
}  // namespace

void seDoor::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  olLn leaf;
  Qry_LeafLine(leaf);
  leaf.Exec_BuildHandles(dc, handles);
}

bool seDoor::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  olLn leaf;
  Qry_LeafLine(leaf);
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  if (!leaf.Qry_HandleAt(handle->Qry_Anchor(), kind, index, angle))
    return false;
  const SPoint anchor = handle->Qry_Anchor();
  Grip grip = kGripBody;
  if (anchor == leaf.Qry_Start())
    grip = kGripLeafStart;
  else if (anchor == leaf.Qry_End())
    grip = kGripLeafEnd;
  else
    return false;
  if (Exec_BeginFigureHandleDrag(*this, context, point, grip, index, angle) == nullptr)
    return false;
  if (context.HasDC())
    Exec_DefaultThickness(context.Qry_DC().Qry_Scale());
  // The grip pressed is the free end: the leaf hangs at the other end, closed on that side.
  m_style = grip == kGripLeafStart ? kHingedAtEnd : kHingedAtStart;
  m_angle2 = 0;
  return true;
}

void seDoor::Exec_DragTo(const SPoint& point, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  olLn base;
  SPoint hinge;
  Qry_LeafBase(base, hinge);
  switch (tracker->Qry_DragKind()) {
  case kGripBody:
    seWallElement::Exec_DragTo(point, shape);
    break;
  case kGripLeafEnd:
    m_angle1 = SwingTo(hinge, base.Qry_Start(), base.Qry_End(), point);
    break;
  case kGripLeafStart:
    m_angle2 = SwingTo(hinge, base.Qry_End(), base.Qry_Start(), point);
    break;
  default:
    break;
  }
}

void seDoor::Exec_DragMove(event_mouse& event, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || dynamic_cast<scStructure*>(shape) == nullptr)
    return;
  const std::int32_t grip = tracker->Qry_DragKind();
  if (grip == kGripBody) {
    seWallElement::Exec_DragMove(event, shape);
    return;
  }
  if (grip != kGripLeafStart && grip != kGripLeafEnd)
    return;
  SDC* dc = Qry_EventDC(event.context);
  if (dc != nullptr)
    Draw_Tracking(*dc);
  if (event.IsControlDown() && !event.xSnapped && !event.ySnapped) {
    // Steps of 15 degrees about the hinge, counted from the closed leaf's free end.
    olLn base;
    SPoint hinge;
    Qry_LeafBase(base, hinge);
    const SPoint closed = grip == kGripLeafStart ? base.Qry_Start() : base.Qry_End();
    event.SetSnapPoint(SnapPointTo15DegreesAlong(event.point, hinge, closed));
  }
  Exec_DragTo(event.point, shape);
  if (!event.xSnapped && !event.ySnapped) {
    std::int32_t& angle = grip == kGripLeafStart ? m_angle2 : m_angle1;
    angle = CaughtSwing(angle);
  }
  if (dc != nullptr)
    Draw_Tracking(*dc);
}

bool seDoor::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  return kShape::Exec_EndDrag(event, machine);
}
