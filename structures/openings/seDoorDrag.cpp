// The door's grips and drags: a grip at each end of the leaf line chooses the hinge side when pressed
// and swings the leaf when dragged, in 15-degree steps from the closed leaf with Ctrl and caught at
// closed and square without; the body slides along the wall. Every drag ends as one recorded step.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/SlidingPanels.h"
#include "structures/openings/seDoor.h"
#include "structures/structure/scStructure.h"

#include <cmath>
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

bool seDoor::Exec_StartGripDrag(kDrawWndContext& context, const SPoint& point, std::int32_t grip, int index,
                                double angle)
{
  if (Exec_BeginFigureHandleDrag(*this, context, point, grip, index, angle) == nullptr)
    return false;
  if (context.HasDC())
    Exec_DefaultThickness(context.Qry_DC().Qry_Scale());
  return true;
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
  if (!Exec_StartGripDrag(context, point, grip, index, angle))
    return false;
  // The grip pressed is the free end: the leaf hangs at the other end, closed on that side.
  m_style = grip == kGripLeafStart ? kHingedAtEnd : kHingedAtStart;
  m_angle2 = 0;
  return true;
}

olLn seDoor::Qry_PartLine(int) const
{
  return olLn(SPoint(0, 0), SPoint(0, 0));
}

bool seDoor::Exec_BeginPartGripDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  // The grip's tag names the part; the part's line says which end the grip holds.
  m_activePart = handle->Qry_Direction();
  const olLn line = Qry_PartLine(m_activePart);
  const SPoint anchor = handle->Qry_Anchor();
  Grip grip = kGripBody;
  if (anchor == line.Qry_Start())
    grip = kGripLeafStart;
  else if (anchor == line.Qry_End())
    grip = kGripLeafEnd;
  else
    return false;
  return Exec_StartGripDrag(context, point, grip, 0, 0.0);
}

bool seDoor::Qry_GripSwing(std::int32_t grip, LeafSwing& swing)
{
  if (grip != kGripLeafStart && grip != kGripLeafEnd)
    return false;
  Qry_LeafBase(swing.base, swing.hinge);
  // The start grip swings the leaf hung at the end, the end grip the one hung at the start.
  swing.hingedAtStart = grip == kGripLeafEnd;
  swing.angle = swing.hingedAtStart ? &m_angle1 : &m_angle2;
  return true;
}

void seDoor::Exec_DragTo(const SPoint& point, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  if (tracker->Qry_DragKind() == kGripBody) {
    seWallElement::Exec_DragTo(point, shape);
    return;
  }
  LeafSwing swing;
  if (!Qry_GripSwing(tracker->Qry_DragKind(), swing))
    return;
  if (swing.hingedAtStart)
    *swing.angle = SwingTo(swing.hinge, swing.base.Qry_Start(), swing.base.Qry_End(), point);
  else
    *swing.angle = SwingTo(swing.hinge, swing.base.Qry_End(), swing.base.Qry_Start(), point);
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
  LeafSwing swing;
  if (!Qry_GripSwing(grip, swing))
    return;
  SDC* dc = Qry_EventDC(event.context);
  if (dc != nullptr)
    Draw_Tracking(*dc);
  if (event.IsControlDown() && !event.xSnapped && !event.ySnapped) {
    // Steps of 15 degrees about the hinge, counted from the closed leaf's free end.
    const SPoint closed = swing.hingedAtStart ? swing.base.Qry_End() : swing.base.Qry_Start();
    event.SetSnapPoint(SnapPointTo15DegreesAlong(event.point, swing.hinge, closed));
  }
  Exec_DragTo(event.point, shape);
  if (!event.xSnapped && !event.ySnapped)
    *swing.angle = CaughtSwing(*swing.angle);
  if (dc != nullptr)
    Draw_Tracking(*dc);
}

void seDoor::Exec_PanelDragMove(event_mouse& event, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || dynamic_cast<scStructure*>(shape) == nullptr)
    return;
  if (tracker->Qry_DragKind() == kGripBody) {
    seWallElement::Exec_DragMove(event, shape);
    return;
  }
  SDC* dc = Qry_EventDC(event.context);
  if (dc != nullptr)
    Draw_Tracking(*dc);
  Exec_DragTo(event.point, shape);
  if (dc != nullptr)
    Draw_Tracking(*dc);
}

void seDoor::Exec_PanelDragTo(const SPoint& point, kShape* shape, bool roundUp)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  const std::int32_t grip = tracker->Qry_DragKind();
  if (grip == kGripBody) {
    seWallElement::Exec_DragTo(point, shape);
    return;
  }
  if (grip != kGripLeafStart && grip != kGripLeafEnd)
    return;
  const bool second = grip == kGripLeafEnd;
  const PanelReach reach = Qry_PanelReach(Qry_PartLine(second ? 2 : 1), point);
  // Rounding up, grip 2 rounds its reaches up too; grip 3 always truncates them.
  const bool reachUp = roundUp && !second;
  const auto fromStart = static_cast<std::int32_t>(reachUp ? std::ceil(reach.fromStart) : std::trunc(reach.fromStart));
  const auto fromEnd = static_cast<std::int32_t>(reachUp ? std::ceil(reach.fromEnd) : std::trunc(reach.fromEnd));
  // Only a pointer whose foot lies on the closed panel moves it.
  if (reach.length <= 0 || fromStart >= reach.length || fromEnd >= reach.length)
    return;
  if (second)
    m_angle2 = PanelPercent(fromEnd, reach.length, true, roundUp);
  else
    m_angle1 = PanelPercent(fromStart, reach.length, false, roundUp);
}

bool seDoor::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  return kShape::Exec_EndDrag(event, machine);
}
