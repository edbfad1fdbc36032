// The station line's grips, hit tests, drags, commands and broadcasts.
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "geometry/PointMath.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/StationLineServices.h"
#include "shapes/shape/CmdRequest.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/ksDragTracker.h"

#include <algorithm>

namespace {
constexpr UINT kStationPropertiesTitle = 5814;  // "Station Line Properties"
constexpr UINT kStationLinePage = 1021;
constexpr UINT kStationMoveTitle = 5553;  // "Move Shape."
constexpr int kStationCrossCursor = 32515;
constexpr int kStationTurnCursor = 4476;
constexpr int kStationEndHandleKind = 3;
constexpr int kStationTurnHandleKind = 2;
// These ids go into the handles as their last number in Qry_HandlePoints and come back through
// Qry_Direction in Exec_BeginHandleDrag, where each is mapped to a drag kind. Both places must
// keep using the same constants.
constexpr int kStationTurnHandle = 0;
constexpr int kStationForwardHandle = 1;
constexpr int kStationBackwardHandle = 2;
// The turn grip's place: this share of the length ahead back from the ahead end.
constexpr double kStationTurnShare = 0.25;

// The distance to the zero point, rounded half away from zero, kept to the shortest length.
std::int32_t StationDraggedLength(const SPoint& point, const SPoint& zero)
{
  // FmRoundHalfAway saturates, so a very distant pointer gives the largest 32-bit length instead
  // of wrapping; a pointer on the zero point gives kShortestLength, so an arm never drops to 0.
  return std::max(kStationLn::kShortestLength, FmRoundHalfAway(SPoint::Distance(point, zero)));
}
}  // namespace

// Adds three grips: an arrow at each end for the two lengths and a circle on the ahead arm for
// turning. All are placed from the current baseline, so they have to be rebuilt when a length or
// the angle changes.
void kStationLn::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  const olLn baseline = Qry_Baseline();
  const double direction = m_angle + kPi;
  handles.push_back(std::make_unique<CArrowHandlePoint>(baseline.Qry_Start(), baseline.Qry_Start(), direction, this,
                                                        kStationCrossCursor, kStationEndHandleKind,
                                                        kStationForwardHandle, dc));
  handles.push_back(std::make_unique<CArrowHandlePoint>(baseline.Qry_End(), baseline.Qry_End(), direction, this,
                                                        kStationCrossCursor, kStationEndHandleKind,
                                                        kStationBackwardHandle, dc));
  // The distance counts from the baseline's start, the ahead end: with m_forwardLength 1000 the
  // grip sits 250 back from that end.
  const SPoint turn = baseline.Qry_PointAtDistance(kStationTurnShare * m_forwardLength);
  handles.push_back(std::make_unique<CCircleHandlePoint>(turn, turn, this, kStationTurnCursor, kStationTurnHandleKind,
                                                         kStationTurnHandle, dc));
}

bool kStationLn::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // The tolerance is never less than the line margin, so a caller passing 0 can still hit the line
  // across its margin.
  const double t = std::max(tolerance, static_cast<double>(Qry_LineMargin()));
  if (Qry_Baseline().Qry_HitTest(point, t))
    return true;
  // The zero point's tick and box only once a paint has sized them.
  if (m_markSize != 0 &&
      (Qry_CrossTick(m_markSize).Qry_HitTest(point, t) || FmMarkerBox(m_origin, m_markSize).Contains(point)))
    return true;
  // Station points are hit only inside the boxes their last Draw cached, with no tolerance added.
  // A point not painted since its boxes were cleared has null boxes and can't be hit.
  return std::any_of(m_points.begin(), m_points.end(), [&](const auto& station) {
    return (!station->Qry_MarkerBox().IsNull() && station->Qry_MarkerBox().Contains(point)) ||
           (!station->Qry_LabelBox().IsNull() && station->Qry_LabelBox().Contains(point));
  });
}

// Measures to the nearer of baseline and cross tick, then takes off the line margin and stops at
// 0: with a margin of 3, a distance of 7 gives 4 and a distance of 2 gives 0. Station points don't
// count here.
double kStationLn::Qry_Distance(const SPoint& point) const
{
  double distance = Qry_Baseline().Qry_Distance(point);
  if (m_markSize != 0)
    distance = std::min(distance, Qry_CrossTick(m_markSize).Qry_Distance(point));
  return std::max(0.0, distance - Qry_LineMargin());
}

bool kStationLn::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  std::int32_t kind = 0;
  switch (handle->Qry_Direction()) {
  case kStationForwardHandle:
    kind = kForwardDrag;
    break;
  case kStationBackwardHandle:
    kind = kBackwardDrag;
    break;
  case kStationTurnHandle:
    kind = kTurnDrag;
    break;
  default:
    return false;
  }
  // With an SDC at hand the start rectangle covers marks, letters and labels too, as measuring
  // those needs one; otherwise the plain bounds have to do.
  auto* dc = context.HasDC() ? dynamic_cast<SDC*>(&context.Qry_DC()) : nullptr;
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  const SPoint at = handle->Qry_Position();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kind, point);
  if (tracker == nullptr)
    return false;
  tracker->SetCurrentPoint(point);
  // A turn is measured from the grip's own position, not from the pressed point, so the first move
  // brings the grip's direction exactly onto the pointer's. Exec_DragTo reads this value back as
  // the start angle.
  if (kind == kTurnDrag) {
    tracker->SetValue(LineAngle(m_origin, at));
    tracker->SetPivot(m_origin);
  }
  return true;
}

void kStationLn::Exec_DragMove(event_mouse& event, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  // Snapping is for turns only and comes before the base class gets the event, so that it works
  // with the snapped point.
  if (tracker != nullptr && tracker->Qry_DragKind() == kTurnDrag)
    event.SnapToAxis(m_origin);
  kShape::Exec_DragMove(event, shape);
}

void kStationLn::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  switch (tracker->Qry_DragKind()) {
  case kMoveDrag:
    kShape::Exec_DragTo(point, shape);
    return;
  case kForwardDrag:
    // The length is the full distance to the pointer, not its projection on the line: a pointer
    // 300 across and 400 up from the zero point gives 500. The angle stays as it is, and the grips
    // are reset to follow the new end.
    m_forwardLength = StationDraggedLength(point, m_origin);
    Exec_ResetHandles();
    return;
  case kBackwardDrag:
    m_backwardLength = StationDraggedLength(point, m_origin);
    Exec_ResetHandles();
    return;
  case kTurnDrag: {
    // The snapshot is loaded on each move, so m_angle is again the angle from before the drag when
    // the turn is added. Without that the turns of successive moves would add up.
    const double start = tracker->Qry_Value();
    if (tracker->Qry_Snapshot())
      LoadFromGlobalMem(tracker->Qry_Snapshot());
    // LineAngle grows clockwise: the start direction less the pointer's is the counter-clockwise turn.
    Exec_SetAngle(NormalizeAngle(start - LineAngle(m_origin, point) + m_angle, kAngleTolerance));
    return;
  }
  default:
    return;
  }
}

// Only a move is finished here, by turning it into an offset command; the other drag kinds go to
// the base class.
bool kStationLn::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() != kMoveDrag)
    return kShape::Exec_EndDrag(event, machine);
  if (event.context != nullptr)
    event.context->InvalidateWorldRect(tracker->Qry_StartRect());
  // Both centres must be read before the snapshot is loaded, which puts the line back. A centre
  // going from (100, 100) to (130, 90) gives the offset (30, -10); the 64-bit difference can't
  // overflow and is then clamped to the coordinate range.
  const SPoint now = Qry_Bounds().Qry_Center();
  const SPoint then = tracker->Qry_StartRect().Qry_Center();
  CmdRequest request = machine.MakeRequest("kCmdOffset", kStationMoveTitle);
  request.offset =
      SPoint(SaturateCoordinate(std::int64_t{now.x} - then.x), SaturateCoordinate(std::int64_t{now.y} - then.y));
  // The command makes the move, from the line as it was.
  if (tracker->Qry_Snapshot())
    LoadFromGlobalMem(tracker->Qry_Snapshot());
  machine.Exec_AddCmd(std::move(request));
  // The start rectangle and the snapshot are read from the tracker above, so it can only be
  // removed last.
  Qry_Style().Exec_RemoveDragTracker();
  return true;
}

void kStationLn::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  switch (event.command) {
  case Commands::kEditMeasurements: {
    OpenStationLineMeasurements(*this, event, machine);
    return;
  }
  case Commands::kProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kStationPropertiesTitle);
    request.pages = {kStationLinePage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  default:
    Exec_CmdEvent(event, machine);
    return;
  }
}

void kStationLn::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  // A right button release only sets the context menu and never reaches Exec_MouseEvent; without a
  // context it does nothing.
  if (event.kind != event_mouse::kRightUp) {
    Exec_MouseEvent(event, machine);
    return;
  }
  if (event.context != nullptr)
    event.context->SetContextMenu(static_cast<int>(kMenu), event.point);
}

void kStationLn::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "FMPRINT_MARKERS") {
    Exec_ApplyPrintSetting();
    return;
  }
  // Unlike FMPRINT_MARKERS, which ends here, OPTCHANGE also goes on to the base class after the
  // print setting is applied.
  if (key == "OPTCHANGE")
    Exec_ApplyPrintSetting();
  kShape::Ntfy_broadcast(key, data, resources);
}
