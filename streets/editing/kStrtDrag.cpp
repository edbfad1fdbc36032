// Drags on a street: a grip of its selected component, a grip of its axis, its name label, or the
// whole street. The end records the drag as one undoable step and queues the intersection
// recalculation.
#include "core/display/KeyState.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/styles/DragTrackerView.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/components/kSCName.h"
#include "streets/editing/StreetEditing.h"
#include "streets/street/kStrt.h"

using namespace street_editing;

namespace {
// The drag kind that moves the whole street.
constexpr int kBodyKind = 1;
// Offset-arc grips whose small offsets are cleared at the end of a drag.
constexpr int kOffsetGripKind = 7;
constexpr int kOffsetShapeGripKind = 8;
// An offset arc bent less than this many feet becomes straight.
constexpr double kSmallestOffsetFeet = 0.5;

// What a drag step moves.
enum class DragStep {
  kNone,       // nothing is being dragged
  kComponent,  // the selected component, by its own drag
  kBody,       // the whole street
  kGrip,       // a grip of the axis
};

// What the end of a drag finishes.
enum class DragEnd {
  kStreet,     // the street's own drag: body or axis grip
  kComponent,  // the selected component's drag
  kNothing,    // a selected component that is not being dragged
};
}  // namespace

bool kStrt::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  if (kStComp* selected = Qry_SelectedComponent()) {
    // The street holds a tracker of its own while its component's grip moves.
    if (!selected->Exec_BeginHandleDrag(point, context))
      return false;
    Qry_Style().Exec_BeginDragTracker(*this, m_worldBounds, 0, point);
    return true;
  }
  SPoint grip;
  if (!Qry_HandlePointAt(&context, point, grip))
    return false;
  int kind = 0;
  int index = 0;
  double value = 0.0;
  if (!m_axis.Qry_HandleAt(grip, kind, index, value))
    return false;
  return Exec_BeginFigureHandleDrag(*this, context, point, kind, index, value) != nullptr;
}

ksDragTracker* kStrt::Exec_BeginDrag(event_mouse& event)
{
  kSCName* label = m_components.Qry_NameComponent();
  const double tolerance = HitTolerance(event.context);
  // The Ctrl key as it is now, not as the press found it: held, it drags the whole street.
  if (!IsCtrlDown() && label != nullptr && label->Qry_IsNear(event.point, tolerance)) {
    if (Qry_SelectedComponent() != label) {
      kDrawWndContext windowless;
      kDrawWndContext& context = event.context != nullptr ? *event.context : windowless;
      if (Qry_SelectedComponent() != nullptr)
        Exec_DropSelection(context);
      m_components.Exec_Select(*label);
    }
    return label->Exec_BeginDrag(event);
  }
  if (Qry_SelectedComponent() != nullptr) {
    kDrawWndContext windowless;
    Exec_DropSelection(event.context != nullptr ? *event.context : windowless);
  }
  return kShape::Exec_BeginDrag(event);
}

void kStrt::Exec_DragMove(event_mouse& event, kShape* shape)
{
  if (ksDragTracker* tracker = Qry_Style().Qry_DragTracker(); tracker != nullptr && Qry_SelectedComponent() == nullptr)
  {
    Exec_ConstrainFigureDrag(m_axis, *tracker, event);
  }
  kShape::Exec_DragMove(event, shape);
}

void kStrt::Exec_DragTo(const SPoint& point, kShape* shape)
{
  kStComp* selected = Qry_SelectedComponent();
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  DragStep step = DragStep::kNone;
  if (selected != nullptr)
    step = selected->Qry_IsDragging() ? DragStep::kComponent : DragStep::kNone;
  else if (tracker != nullptr)
    step = tracker->Qry_DragKind() == kBodyKind ? DragStep::kBody : DragStep::kGrip;

  switch (step) {
  case DragStep::kNone:
    return;
  case DragStep::kComponent:
    selected->Exec_DragTo(point, this);
    return;
  case DragStep::kBody:
    // The base offsets by the point less the tracker's last point, which becomes the point.
    kShape::Exec_DragTo(point, shape);
    return;
  case DragStep::kGrip:
    m_axis.Exec_MoveHandle(point, tracker->Qry_DragKind(), tracker->Qry_HandleIndex(), tracker->Qry_Value());
    tracker->SetCurrentPoint(point);
    Exec_Layout();
    return;
  }
}

bool kStrt::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  kStComp* selected = Qry_SelectedComponent();
  DragEnd end = DragEnd::kStreet;
  if (selected != nullptr)
    end = selected->Qry_IsDragging() ? DragEnd::kComponent : DragEnd::kNothing;

  bool ended = false;
  switch (end) {
  case DragEnd::kStreet: {
    m_drawBounds.SetNull();
    m_axis.Exec_ReleaseCache(0);
    const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
    const int kind = tracker != nullptr ? tracker->Qry_DragKind() : 0;
    if (kind == kOffsetGripKind || kind == kOffsetShapeGripKind) {
      // An offset arc bent less than half a foot becomes straight; other axes ignore the limit.
      const kDgmScale fallback;
      m_axis.Exec_ClampOffset(
          EventScale(event.context, fallback).UnitsToLogical(kSmallestOffsetFeet, kDgmScale::kFoot));
    }
    Exec_Layout();
    ended = kShape::Exec_EndDrag(event, machine);
    break;
  }
  case DragEnd::kComponent:
    // The component records its drag on its own path below the street.
    machine.PushId(selected->Qry_Id());
    ended = selected->Exec_EndDrag(event, machine);
    machine.PopId();
    Qry_Style().Exec_RemoveDragTracker();
    break;
  case DragEnd::kNothing:
    break;
  }
  Exec_DropHandleCache();
  AddRecalc(machine);
  return ended;
}
