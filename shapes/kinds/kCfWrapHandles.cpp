// The closed-figure shape's grips and handle drags: the figure's handles, the rotation handle and
// the gradient handles; the drag each starts, its steps and its end; and the fill-angle keys.
#include "core/base/MathUtil.h"
#include "core/display/KeyState.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/handles/CSplitHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/DragTrackerView.h"
#include "shapes/styles/RotateDragStep.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksFill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The two kinds are only handed to the handle points built below. Exec_BeginHandleDrag does not
// read them back; it tells grips apart by anchor, direction code and position.
constexpr int kRotateHandleKind = 3;
constexpr int kGradientHandleKind = 2;
// The rotation handle's distance beyond the figure, in pixels.
constexpr double kRotateHandleMargin = 15.0;
// A dragged stop keeps this share of the axis from its neighbours.
constexpr double kStopGap = 0.05;
constexpr UINT kVirtualKeyHome = 0x24;
constexpr UINT kVirtualKeyEnd = 0x23;
constexpr UINT kRotateShapeTitle = 7102;
// Pi / 2 in radians, the step from a street's direction to its normal.
constexpr double kQuarterTurn = 1.5707963267948966;

// The polygon the figure is or wraps; null for any other figure.
cfPolyg* PolygonOf(closedFigure& figure)
{
  // Unwrapping comes first, so a polygon inside a wrapper is found too. The cast drops the const
  // that Qry_Unwrapped adds; the figure itself was passed in as non-const.
  return dynamic_cast<cfPolyg*>(const_cast<closedFigure*>(figure.Qry_Unwrapped()));
}
}  // namespace

// Appends grips in a fixed order: the figure's own, the rotation grip, one for each inner gradient
// stop, then the gradient centre. Without a figure nothing is appended.
void kCfWrap::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  if (!m_figure)
    return;
  // The size lock withholds only the figure's own grips; the rotation and gradient grips are still
  // offered.
  if (Qry_Flag(1, ShapeFlag::kSizeLocked) == 0)
    m_figure->Exec_BuildHandles(dc, handles);
  if (Qry_HasRotateHandle()) {
    // Computed anew in place, so that a caller holding the old point reads the new one.
    const SPoint point = m_figure->Qry_PointAtAngle(kRotateHandleMargin * dc.Qry_WorldUnitsPerPixel());
    if (m_rotationHandle)
      *m_rotationHandle = point;
    else
      m_rotationHandle = std::make_unique<SPoint>(point);
  }
  // Tests the cached point, not Qry_HasRotateHandle, so a point made earlier keeps its grip until
  // Exec_DropHandleCache clears it.
  if (m_rotationHandle)
    handles.push_back(std::make_unique<CCircleHandlePoint>(*m_rotationHandle, *m_rotationHandle, this, kRotateCursor,
                                                           kRotateHandleKind, 0, dc));

  const ksFill* fill = Qry_Style().Qry_Fill();
  if (fill == nullptr)
    return;
  const std::vector<SPoint> stops = Qry_InnerStopPoints();
  // The fill angle is relative to the figure, so the figure's rotation is added to get the
  // direction on the page.
  const double angle = Qry_Style().Qry_FillAngle() + m_figure->Qry_Rotation();
  // Qry_InnerStopPoints leaves out the first and last stops, so point i belongs to stop i + 1.
  // With four stops there are two points, and their grips carry 1 and 2, the index Exec_DragTo
  // later uses in the full stop list.
  for (std::size_t i = 0; i < stops.size(); ++i)
    handles.push_back(std::make_unique<CSplitHandlePoint>(stops[i], angle, this, kGradientCursor, kGradientHandleKind,
                                                          dc, static_cast<int>(i + 1), kGradientStopCode));
  SPoint centre;
  if (Qry_Style().Qry_HasGradient() && fill->Qry_GradientCentrePoint(*this, centre))
    handles.push_back(std::make_unique<CCircleHandlePoint>(centre, centre, this, kGradientCursor, kGradientHandleKind,
                                                           kGradientCentreCode, dc));
}

// Finds the grip under the point and opens a drag tracker whose mode says what is dragged. Returns
// false when there is no figure, no grip is hit, the grip is not recognised or no tracker could be
// begun.
bool kCfWrap::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  if (!m_figure)
    return false;
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  // Grips may sit off the figure point they stand for; the figure knows its handles by that point.
  const SPoint at = handle->Qry_Position();
  const SPoint figurePoint = handle->Qry_Anchor();
  auto* dc = context.HasDC() ? dynamic_cast<SDC*>(&context.Qry_DC()) : nullptr;
  // With a drawing context the starting rectangle also covers the line width, an outside label and
  // the gradient stops; without one only the plain bounds are available.
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  const auto begin = [&](std::int32_t mode) {
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, mode, point);
    if (tracker != nullptr)
      tracker->SetCurrentPoint(point);
    return tracker;
  };

  int kind = 0;
  int index = 0;
  double angle = 0.0;
  // The figure is asked first, so its own handle wins over a gradient or rotation grip with the
  // same anchor. The kind it reports becomes the drag mode, and index and angle are kept on the
  // tracker for the default case of Exec_DragTo.
  if (m_figure->Qry_HandleAt(figurePoint, kind, index, angle)) {
    ksDragTracker* tracker = begin(kind);
    if (tracker == nullptr)
      return false;
    tracker->SetHandleIndex(index);
    tracker->SetValue(angle);
    return true;
  }
  if (handle->Qry_Direction() == kGradientCentreCode)
    return begin(kGradientCentreDrag) != nullptr;
  if (handle->Qry_Direction() == kGradientStopCode) {
    ksDragTracker* tracker = begin(kGradientStopDrag);
    if (tracker != nullptr)
      tracker->SetHandleIndex(handle->Qry_Index());
    return tracker != nullptr;
  }
  // The rotation grip is recognised by exact equality with the cached point it was built from, so
  // the cache must not be dropped between the hit test and this comparison.
  if (m_rotationHandle && *m_rotationHandle == at) {
    ksDragTracker* tracker = begin(kRotateDrag);
    if (tracker == nullptr)
      return false;
    const SPoint pivot = m_figure->Qry_Center();
    // The angle from the pivot to the grip is the drag's starting value.
    tracker->SetValue(LineAngle(pivot, at));
    tracker->SetHandleIndex(0);
    tracker->SetPivot(pivot);
    return true;
  }
  return false;
}

// Adjusts the event's point before the base class sees it. The order matters: street snap, then
// alignment lines, then the figure's own constraint, which therefore has the last word.
void kCfWrap::Exec_DragMove(event_mouse& event, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker != nullptr && m_figure) {
    const std::int32_t mode = tracker->Qry_DragKind();
    const auto* crosswalk = dynamic_cast<const cfCrossWalk*>(m_figure.get());
    double direction = 0.0;
    if (crosswalk != nullptr && (mode == 2 || mode == 3) && StreetDirectionAt(shape, event.point, direction)) {
      const olLn axis = crosswalk->Qry_Axis();
      // The end that is not being dragged serves as the anchor: mode 3 snaps about the axis start,
      // mode 2 about its end.
      const SPoint anchor = mode == 3 ? axis.Qry_Start() : axis.Qry_End();
      // Snapped along the street and across it: the point turned back by the street's normal.
      event.SnapToAxisRotated(anchor, direction + kQuarterTurn);
    }
    Exec_SnapToAlignLines(event, *tracker);
    Exec_ConstrainFigureDrag(*m_figure, *tracker, event);
  }
  kShape::Exec_DragMove(event, shape);
}

// Applies one drag step according to the tracker's mode. Kind 1 goes to the base class, and modes
// not listed are treated as handle kinds of the figure.
void kCfWrap::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || !m_figure)
    return;
  ksFill* fill = Qry_Style().Qry_Fill();
  switch (tracker->Qry_DragKind()) {
  case 1:
    kShape::Exec_DragTo(point, shape);
    return;
  case kRotateDrag:
    Exec_RotateDragStep(*this, *tracker, point);
    return;
  case kGradientCentreDrag: {
    if (fill == nullptr || !Qry_Style().Qry_HasGradient())
      return;
    std::unique_ptr<closedFigure> temporary;
    const cfRect* rect = Qry_AsRect(temporary);
    // A point outside the rectangle is ignored, so the centre stays at its last accepted place.
    if (rect != nullptr && rect->Qry_Contains(point))
      fill->SetGradientCentreFromPoint(*this, point);
    return;
  }
  case kGradientStopDrag: {
    std::vector<GradientTransition> stops;
    Line middle;
    Line first;
    Line second;
    // Only inner stops move, since both neighbours are read below: with four stops k may be 1 or
    // 2.
    const std::int32_t k = tracker->Qry_HandleIndex();
    if (fill == nullptr || !Qry_Style().Qry_HasShadedGradient() || !fill->Qry_GradientStops(stops) ||
        stops.size() <= 2 || k <= 0 || static_cast<std::size_t>(k) + 1 >= stops.size() ||
        !Qry_GradientLines(middle, first, second))
      return;
    const olLn axis(middle.first, middle.second);
    const double length = axis.Qry_Length();
    if (length <= 0.0)
      return;
    const SPoint foot = axis.Qry_Projection(point);
    const auto i = static_cast<std::size_t>(k);
    // The share of the axis up to the foot, kept kStopGap away from both neighbours.
    double t =
        std::hypot(static_cast<double>(foot.x) - axis.Qry_Start().x, static_cast<double>(foot.y) - axis.Qry_Start().y) /
        length;
    // With neighbours at 0.2 and 0.6 the stop is held between 0.25 and 0.55, so a drag to 0.9 ends
    // at 0.55.
    t = std::max(t, stops[i - 1].Qry_Position() + kStopGap);
    t = std::min(t, stops[i + 1].Qry_Position() - kStopGap);
    // The fill is addressed by the stop's own source number, not by its place in the list.
    fill->SetStopPosition(static_cast<WORD>(stops[i].Qry_Source()), t);
    return;
  }
  default: {
    const int kind = tracker->Qry_DragKind();
    const int index = tracker->Qry_HandleIndex();
    const double angle = tracker->Qry_Value();
    m_figure->Exec_MoveHandle(point, kind, index, angle);
    if (Qry_Flag(1, ShapeFlag::kSymmetricDrag) != 0)
      if (cfPolyg* polygon = PolygonOf(*m_figure))
        polygon->Exec_SymmetricDrag(point, kind, index);
    tracker->SetCurrentPoint(point);
    // The figure has just changed, so handles made for its former shape no longer fit.
    Exec_ResetHandles();
    return;
  }
  }
}

bool kCfWrap::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  // Read before the base class ends the drag, so the refit does not depend on the tracker
  // outliving that call. Zero stands for no tracker.
  const int mode = tracker != nullptr ? tracker->Qry_DragKind() : 0;
  const bool ended = kShape::Exec_EndDrag(event, machine);
  if (m_figure) {
    // The path layer is asked for only when the id path is not empty; otherwise the figure is
    // refitted with a null layer.
    IEditingLayer* layer = machine.Qry_IdPath().empty() ? nullptr : machine.Qry_PathLayer();
    m_figure->Exec_RefitAfterDrag(this, dynamic_cast<CObject*>(layer), mode);
  }
  return ended;
}

void kCfWrap::Exec_DropHandleCache()
{
  // The next Qry_HandlePoints makes the point again only if the shape still has a rotation handle.
  m_rotationHandle.reset();
  kShape::Exec_DropHandleCache();
}

// Ctrl+Home raises the fill angle and Ctrl+End lowers it, provided the fill has a gradient. Every
// other event goes to the base class unchanged.
void kCfWrap::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  ksFill* fill = Qry_Style().Qry_Fill();
  const bool gradient = Qry_Style().Qry_HasGradient() || Qry_Style().Qry_HasShadedGradient();
  const bool key = event.code == kVirtualKeyHome || event.code == kVirtualKeyEnd;
  if (fill == nullptr || !gradient || !key || event.kind != event_keyboard::kKeyDown || !IsCtrlDown()) {
    kShape::Ntfy_event(event, machine);
    return;
  }
  // Taken before the angle changes, so that the command added at the end carries the shape's
  // earlier state.
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (event.code == kVirtualKeyHome)
    fill->Exec_IncreaseFillAngle();
  else
    fill->Exec_DecreaseFillAngle();
  // The stop grips are built with the fill angle, so those cached before the change are out of
  // date.
  Exec_DropHandleCache();
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kRotateShapeTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
