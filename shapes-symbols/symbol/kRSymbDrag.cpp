// The symbol's handle drags. While the button is down only the oriented rectangle follows the
// pointer (the feedback); at the release the symbol takes the rectangle's place, turn or size and the
// drag becomes one undoable command.
#include "core/base/MathUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/PointMath.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDragTracker.h"

#include <cstdint>

namespace {

// The rectangle's rotation for a pointer at the point: the counter-clockwise direction from the
// centre to the point, snapped to the quarter turns within [Snap] RotationDegrees.
double SymbolRotationToward(const SPoint& centre, const SPoint& point)
{
  return SnapRotationAngle(ReverseLineAngle(centre, point));
}

}  // namespace

bool kRSymb::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  auto* dc = context.HasDC() ? dynamic_cast<SDC*>(&context.Qry_DC()) : nullptr;
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  if (m_bounds.Qry_HandleAt(handle->Qry_Anchor(), kind, index, angle)) {
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kind, point);
    if (tracker == nullptr)
      return false;
    tracker->SetCurrentPoint(point);
    tracker->SetHandleIndex(index);
    tracker->SetValue(angle);
    // The corner opposite the handle, which the resize keeps where it is.
    tracker->SetPivot(m_bounds.Qry_Corner((index + 2) % 4));
    return true;
  }
  if (m_rotateHandle && *m_rotateHandle == handle->Qry_Position()) {
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kRotationDrag, point);
    if (tracker == nullptr)
      return false;
    const SPoint centre = m_bounds.Qry_FigureCenter();
    tracker->SetCurrentPoint(point);
    tracker->SetPivot(centre);
    // The direction of the handle from the centre when the drag began.
    tracker->SetValue(ReverseLineAngle(centre, handle->Qry_Position()));
    return true;
  }
  return false;
}

void kRSymb::Exec_DragTo(const SPoint& point, kShape*)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  switch (tracker->Qry_DragKind()) {
  case kMoveDrag: {
    // By the movement since the last point, in 64 bits.
    const SPoint last = tracker->Qry_CurrentPoint();
    m_bounds.Exec_Offset(static_cast<int>(std::int64_t{point.x} - last.x),
                         static_cast<int>(std::int64_t{point.y} - last.y));
    break;
  }
  case kRotationDrag: {
    const SPoint centre = tracker->Qry_Pivot();
    m_bounds.Exec_RotateAround(SymbolRotationToward(centre, point) - m_bounds.Qry_Rotation(), centre);
    break;
  }
  default:
    m_bounds.Exec_MoveHandle(point, tracker->Qry_DragKind(), tracker->Qry_HandleIndex(), tracker->Qry_Value());
    break;
  }
  tracker->SetCurrentPoint(point);
}

bool kRSymb::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || !Qry_HasPlacement())
    return kShape::Exec_EndDrag(event, machine);
  const cfRect dragged = m_bounds;
  // The rectangle as the members stand, before the symbol follows the dragged one.
  Qry_OrientedBounds(m_bounds);
  switch (tracker->Qry_DragKind()) {
  case kMoveDrag: {
    // By the centre's movement, in 64 bits.
    const SPoint to = dragged.Qry_FigureCenter();
    const SPoint from = m_bounds.Qry_FigureCenter();
    const SPoint delta(static_cast<std::int32_t>(std::int64_t{to.x} - from.x),
                       static_cast<std::int32_t>(std::int64_t{to.y} - from.y));
    if (delta.x != 0 || delta.y != 0)
      Exec_Offset(delta);
    break;
  }
  case kRotationDrag: {
    // Turned about the centre from the handle's first direction to the snapped last one.
    const SPoint centre = tracker->Qry_Pivot();
    const double angle = SymbolRotationToward(centre, tracker->Qry_CurrentPoint()) - tracker->Qry_Value();
    if (angle != 0.0)
      Exec_RotateAround(angle, centre);
    break;
  }
  default: {
    // Sized to the dragged rectangle (twice, so that the second pass corrects what the rounding of
    // the first left), then moved so that the corner opposite the handle is where it was.
    const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
    const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
    for (int pass = 0; pass < 2; ++pass)
      Exec_SetSize(dragged.Qry_Width(), dragged.Qry_Height(), scale);
    const SPoint kept = tracker->Qry_Pivot();
    const SPoint now = m_bounds.Qry_Corner((tracker->Qry_HandleIndex() + 2) % 4);
    SMatrix translation;
    translation.SetTranslation(static_cast<double>(std::int64_t{kept.x} - now.x),
                               static_cast<double>(std::int64_t{kept.y} - now.y));
    Exec_Transform(translation);
    break;
  }
  }
  return kShape::Exec_EndDrag(event, machine);
}
