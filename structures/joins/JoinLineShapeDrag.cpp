// The line member's drags inside its owner: the grips on the reference line and the start of their
// drag, the snap of a dragged grip, the move of the centre line in the owner's local frame, and the
// end of a drag.
#include "geometry/PointMath.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/joins/JoinLineShape.h"
#include "structures/joins/LineMemberDrag.h"
#include "structures/walls/WallMath.h"

namespace {
// A dragged grip within this many device pixels of another member lands on it (four times as many
// in touch-screen mode).
constexpr double kSnapPixels = 9.0;
constexpr double kSnapTouchFactor = 4.0;
}  // namespace

void JoinLineShape::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  m_reference.Exec_BuildHandles(dc, handles);
}

bool JoinLineShape::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  return BeginLineGripDrag(*this, m_reference, point, context);
}

bool JoinLineShape::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  m_centre.Exec_ReleaseCache(0);
  return kShape::Exec_EndDrag(event, machine);
}

std::vector<const kShape*> JoinLineShape::OtherMembers(const std::vector<kShape*>& members) const
{
  std::vector<const kShape*> others;
  for (const kShape* member : members)
    if (member != this)
      others.push_back(member);
  return others;
}

void JoinLineShape::Exec_NoteFreeDrag(const event_mouse& event)
{
  m_freeDrag = (event.keyFlags & event_mouse::kAlt) != 0;
}

void JoinLineShape::SnapGripAboutFixedEnd(event_mouse& event, std::int32_t kind, double angle) const
{
  SnapDraggedEnd(event, kind == kDragStartGrip ? m_reference.Qry_End() : m_reference.Qry_Start(), angle);
}

bool JoinLineShape::SnapGripToOthers(event_mouse& event, const std::vector<const kShape*>& others)
{
  const SDC* dc = Qry_EventDC(event.context);
  const double perPixel = dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
  const double tolerance = kSnapPixels * perPixel * (IsTouchScreenMode() ? kSnapTouchFactor : 1.0);
  for (const kShape* shape : others) {
    const auto* other = dynamic_cast<const JoinLineShape*>(shape);
    if (other == nullptr || !(other->Qry_CentreDistance(event.point) < tolerance))
      continue;
    event.SetSnapPoint(other->m_reference.Qry_Projection(event.point));
    return true;
  }
  return false;
}

void JoinLineShape::Exec_DragCentreLine(const SPoint& local, const SPoint& localAnchor,
                                        const std::vector<const kShape*>& others)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  if (tracker->Qry_DragKind() == kDragWhole)
    MoveLineWhole(m_centre, PointDifference(local, localAnchor), m_freeDrag, others);
  else
    MoveLineGrip(m_centre, local, *tracker, others);
}
