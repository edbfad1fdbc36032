// Dragging an articulated symbol: the body moves with the projection's tip pinned, the rotation
// handle turns it with a snap to the right angles, a frame handle scales it along its own axes with
// the opposite corner kept, and a joint handle turns (and a line part also stretches) the part it
// ends. While the button is down only the placement and the feedback follow the pointer; the
// release rebuilds the symbol, merges a pose into one rotation record and records the drag.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksDragTracker.h"

#include <algorithm>

namespace {
// Half a degree: a turn this close to none or to a full turn counts as none.
constexpr double kPoseTolerance = 0.0087266465;

// What a drag does, by the tracker's mode.
enum class ArticDrag {
  kNone,    // no tracker
  kMove,    // mode 1: the body moves
  kRotate,  // mode 14: the symbol turns about its centre
  kPose,    // mode 17: a part turns about its parent joint
  kFrame,   // any other mode: a frame handle of that kind resizes
};

ArticDrag ArticDragOf(const ksDragTracker* tracker)
{
  if (tracker == nullptr)
    return ArticDrag::kNone;
  switch (tracker->Qry_DragKind()) {
  case kArtic::kMoveDrag:
    return ArticDrag::kMove;
  case kArtic::kRotateDrag:
    return ArticDrag::kRotate;
  case kArtic::kPoseDrag:
    return ArticDrag::kPose;
  default:
    return ArticDrag::kFrame;
  }
}

// b - a per axis, in 64 bits, saturated to coordinates.
SPoint ArticDelta(const SPoint& a, const SPoint& b)
{
  return SPoint(SaturateCoordinate(std::int64_t{b.x} - a.x), SaturateCoordinate(std::int64_t{b.y} - a.y));
}

// The point under the placement.
SPoint ArticPlaced(SPoint point, const SMatrix& placement)
{
  point.Transform(placement);
  return point;
}
}  // namespace

void kArtic::Exec_DragMove(event_mouse& event, kShape* shape)
{
  SDC* dc = Qry_EventDC(event.context);
  // 1. The previous feedback goes.
  if (dc != nullptr)
    Draw_Tracking(*dc);
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  const ArticDrag drag = ArticDragOf(tracker);
  // 2. Snapping, once per event.
  if (!event.xSnapped && !event.ySnapped && m_frame.Width() > 0 && m_frame.Height() > 0 && tracker != nullptr) {
    SPoint pivot;
    const std::size_t c = static_cast<std::size_t>(tracker->Qry_HandleIndex());
    const bool posing = drag == ArticDrag::kPose && c < m_joints.size() && Qry_Pivot(m_joints[c]->parent, pivot);
    if (event.IsControlDown()) {
      if (drag == ArticDrag::kRotate)
        event.SetSnapPoint(SnapPointTo15Degrees(event.point, tracker->Qry_Pivot()));
      else if (posing) {
        // In the symbol's own axes when it is turned, except for the projection, which aims at
        // targets in the world.
        const double r = Qry_PlacedFrame().Qry_Rotation();
        SPoint point = event.point;
        if (r != 0.0 && m_joints[c]->parent != m_projection) {
          point.RotateAbout(-r, pivot);
          point = SnapPointTo15Degrees(point, pivot);
          point.RotateAbout(r, pivot);
        } else
          point = SnapPointTo15Degrees(point, pivot);
        event.SetSnapPoint(point);
      }
    } else if (posing) {
      kShape* part = Qry_Display(m_joints[c]->parent);
      if (part != nullptr && part->Qry_Flag(1, ShapeFlag::kArticProjComp) != 0)
        event.SnapToAxis(pivot);
    }
  }
  // 3.
  Exec_DragTo(event.point, shape);
  // 4. The feedback anew, unless the release ended a drag that shows nothing more.
  if (dc != nullptr && !(event.kind == event_mouse::kLeftUp && drag != ArticDrag::kRotate))
    Draw_Tracking(*dc);
}

void kArtic::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (ArticDragOf(tracker)) {
  case ArticDrag::kNone:
    return;
  case ArticDrag::kMove: {
    // The placement follows the pointer; the parts wait for the release, the projection shows.
    const SPoint delta = ArticDelta(tracker->Qry_CurrentPoint(), point);
    SMatrix translation;
    translation.SetTranslation(delta.x, delta.y);
    m_placement.Concat(translation);
    if (kShape* projection = Qry_ProjectionDisplayPart()) {
      projection->Exec_Offset(delta);
      SPoint pin;
      if (tracker->Qry_SnapPoint(pin))
        projection->Qry_AsLnWrap()->SetEnd(pin);
    }
    tracker->SetCurrentPoint(point);
    return;
  }
  case ArticDrag::kRotate: {
    const SPoint centre = tracker->Qry_Pivot();
    // 1. From the frame's rotation r onto the pointer's counter-clockwise direction 2 pi - A.
    const double turn = kFullTurnExact - LineAngle(centre, point) - Qry_PlacedFrame().Qry_Rotation();
    SMatrix rotation;
    if (turn != 0.0) {
      rotation.SetRotation(turn, centre);
      m_placement.Concat(rotation);
    }
    // 2. The new rotation m snapped to a right angle within [Snap] RotationDegrees.
    const double m = Qry_PlacedFrame().Qry_Rotation();
    const double snapped = SnapRotationAngle(m);
    if (snapped != m) {
      rotation.SetRotation(snapped - m, centre);
      m_placement.Concat(rotation);
    }
    tracker->SetCurrentPoint(point);
    return;
  }
  case ArticDrag::kPose:
    Exec_DragPose(point, *tracker, shape);
    return;
  case ArticDrag::kFrame:
    Exec_DragFrameHandle(point, *tracker);
    return;
  }
}

void kArtic::Exec_DragPose(const SPoint& point, ksDragTracker& tracker, kShape*)
{
  const std::size_t c = static_cast<std::size_t>(tracker.Qry_HandleIndex());
  if (c >= m_joints.size())
    return;
  const std::int32_t p = m_joints[c]->parent;
  // 1. The end of a symbol part: the symbol turns its own outline.
  if (kShape* display = Qry_Display(p); m_joints[c]->child == 0 && dynamic_cast<kRSymb*>(display) != nullptr) {
    display->Exec_DragTo(point, this);
    return;
  }
  // 2.
  Exec_Rebuild();
  // 3. A line part reaches the pointer: one stretch record, its length over the line's.
  kShape* part = nullptr;
  if (Qry_HasPart(p) && m_parts.Qry_FindById(static_cast<DWORD>(p), part) && part->Qry_AsLnWrap() != nullptr) {
    std::erase_if(m_poses, [p](const std::unique_ptr<kArticEvent>& record) {
      return record->part == p && dynamic_cast<const kArticEvCS*>(record.get()) != nullptr;
    });
    SPoint l0;
    SPoint l1;
    SPoint pivot;
    SPoint end;
    if (Qry_ParentJoint(p, l0, pivot) && Qry_ChildJoint(p, l1, end)) {
      // W0 and W1: the joints under the placement, before any pose.
      const double base = SPoint::Distance(ArticPlaced(l1, m_placement), ArticPlaced(l0, m_placement));
      if (base != 0.0)
        m_poses.push_back(std::make_unique<kArticEvCS>(p, SPoint::Distance(point, pivot) / base, 1.0));
    }
    Exec_Rebuild();
  }
  // 4. The turn from the handle's first direction to the pointer's, as feedback only.
  SPoint pivot;
  if (!Qry_Pivot(p, pivot))
    return;
  const double a = NormalizeAngle(tracker.Qry_Value() - LineAngle(pivot, point), kPoseTolerance);
  if (kShape* display = Qry_Display(p)) {
    display->Exec_RotateAround(a, pivot);
    Exec_RotateSubtree(p, a, pivot);
  }
}

void kArtic::Exec_DragFrameHandle(const SPoint& point, ksDragTracker& tracker)
{
  // 1. The world frame as a rectangle, its grabbed handle moved to the point.
  const kRect before = Qry_PlacedFrame();
  cfRect moved(before);
  if (moved.Exec_MoveHandle(point, tracker.Qry_DragKind(), tracker.Qry_HandleIndex(), tracker.Qry_Value()) != 0 ||
      before.Qry_Width() <= 0 || before.Qry_Height() <= 0)
    return;
  // 2. The scale factors of either side.
  const double sx = static_cast<double>(moved.Qry_Width()) / before.Qry_Width();
  const double sy = static_cast<double>(moved.Qry_Height()) / before.Qry_Height();
  // 3. Scaled along the frame's own axes when it is turned, else about the moved rectangle's centre.
  SMatrix scaling;
  if (const double r = before.Qry_Rotation(); r != 0.0)
    scaling.SetAxisScaling(-r, sx, sy);
  else
    scaling.SetScaling(sx, sy, moved.Qry_FigureCenter());
  m_placement.Concat(scaling);
  // 4. The corner opposite the handle goes back where the moved rectangle has it.
  const int k = (tracker.Qry_HandleIndex() + 2) % 4;
  const SPoint kept = moved.Qry_Corner(k);
  const SPoint now = cfRect(Qry_PlacedFrame()).Qry_Corner(k);
  if (kept != now) {
    const SPoint delta = ArticDelta(now, kept);
    SMatrix translation;
    translation.SetTranslation(delta.x, delta.y);
    m_placement.Concat(translation);
  }
}

bool kArtic::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return kShape::Exec_EndDrag(event, machine);
  // 1. A pinned projection aims at its target again.
  SPoint pin;
  if (tracker->Qry_SnapPoint(pin) && Qry_ProjectionPart() != nullptr)
    Exec_AimProjection(pin);
  Exec_Rebuild();
  // 2. A pose: the turn joins the part's earlier turns in one rotation record.
  const std::size_t c = static_cast<std::size_t>(tracker->Qry_HandleIndex());
  SPoint pivot;
  if (ArticDragOf(tracker) == ArticDrag::kPose && c < m_joints.size() && Qry_Pivot(m_joints[c]->parent, pivot)) {
    const std::int32_t p = m_joints[c]->parent;
    double a = NormalizeAngle(tracker->Qry_Value() - LineAngle(pivot, event.point), kPoseTolerance);
    // From the last record to the first, each turn added and its record deleted.
    for (auto it = m_poses.end(); it != m_poses.begin();) {
      --it;
      const auto* rotation = dynamic_cast<const kArticEvCR*>(it->get());
      if (rotation == nullptr || rotation->part != p)
        continue;
      a = NormalizeAngle(a + rotation->angle, kPoseTolerance);
      it = m_poses.erase(it);
    }
    m_poses.push_back(std::make_unique<kArticEvCR>(p, a));
    Exec_Rebuild();
  }
  // 3. The base records the drag with the snapshot taken at its start.
  return kShape::Exec_EndDrag(event, machine);
}

void kArtic::Draw_Tracking(SDC& dc)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  const ArticDrag drag = ArticDragOf(tracker);
  if (drag == ArticDrag::kNone)
    return;
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  const std::size_t c = static_cast<std::size_t>(tracker->Qry_HandleIndex());
  switch (drag) {
  case ArticDrag::kPose:
    if (c < m_joints.size())
      Draw_SubtreeTracking(dc, m_joints[c]->parent);
    return;
  case ArticDrag::kMove:
    cfRect(Qry_PlacedFrame()).Draw(dc);
    if (kShape* projection = Qry_ProjectionDisplayPart())
      projection->Draw_Tracking(dc);
    return;
  case ArticDrag::kRotate:
    cfRect(Qry_PlacedFrame()).Draw(dc);
    dc.MoveTo(tracker->Qry_Pivot());
    dc.LineTo(tracker->Qry_CurrentPoint());
    return;
  default:
    cfRect(Qry_PlacedFrame()).Draw(dc);
    return;
  }
}
