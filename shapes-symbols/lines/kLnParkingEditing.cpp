// How the parking stall row is edited: the parking panel's keywords (style, width, length), its
// properties command and menu, creation and the rotation handle, and the geometry operations that
// must keep the dividers on their side of the row.
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksHandleCache.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {
constexpr UINT kParkingPropertiesTitle = 5815;
constexpr UINT kParkingPage = 1021;
constexpr UINT kParkingChangeTitle = 5535;
// Half a degree: divider angles this close to a whole turn count as 0.
constexpr double kParkingAngleTolerance = 0.0087266465;

// What a drag step of the row does.
enum class ParkingDragStep {
  kNone,    // no drag tracker
  kRotate,  // the round handle turns the dividers
  kLine,    // the line's own drag: the whole row or a handle of its figure
};

ParkingDragStep ParkingStepOf(const ksDragTracker* tracker)
{
  if (tracker == nullptr)
    return ParkingDragStep::kNone;
  return tracker->Qry_DragKind() == kLnParking::kRotateDrag ? ParkingDragStep::kRotate : ParkingDragStep::kLine;
}

// The parking panel's keywords.
enum class ParkingKeyword {
  kNone,
  kNextStyle,
  kWidth,
  kLength,
};

ParkingKeyword ParkingKeywordOf(const std::string& upper)
{
  if (upper == "NEXTSTALLSTYLE")
    return ParkingKeyword::kNextStyle;
  if (upper == "STALLWIDTHCHANGE")
    return ParkingKeyword::kWidth;
  if (upper == "STALLLENGTHCHANGE")
    return ParkingKeyword::kLength;
  return ParkingKeyword::kNone;
}

// One foot in logical units of the machine's drawing: the least width or length a row takes.
std::int32_t ParkingMinimum(ICmdMachine& machine)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
  return scale.UnitsToLogical(1.0, kDgmScale::kFoot);
}

// The rounded length of the segment (0, 0)-(value, 0) under the matrix: how long a stall value is
// after the transform.
std::int32_t StallLengthAfter(const SMatrix& matrix, std::int32_t value)
{
  SPoint origin(0, 0);
  SPoint end(value, 0);
  origin.Transform(matrix);
  end.Transform(matrix);
  // Differences in 64 bits, then the Euclidean length.
  const double dx = static_cast<double>(std::int64_t{end.x} - origin.x);
  const double dy = static_cast<double>(std::int64_t{end.y} - origin.y);
  return RoundToInt(std::hypot(dx, dy));
}
}  // namespace

void kLnParking::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = AsciiUpper(event.Qry_Attrib());
  if (ParkingKeywordOf(keyword) == ParkingKeyword::kNone) {
    kLnWrap::Ntfy_event(event, machine);
    return;
  }
  Exec_StallKeyword(event, machine, keyword);
}

void kLnParking::Exec_StallKeyword(event_shapeAttrib& event, ICmdMachine& machine, const std::string& keyword)
{
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);
  switch (ParkingKeywordOf(keyword)) {
  case ParkingKeyword::kNone:
    return;
  case ParkingKeyword::kNextStyle:
    // 0 -> 1 as a parallel row (width and length change places), 1 -> 2, anything else -> 0 with
    // the perpendicular proportions back.
    if (m_stallStyle == kFullDividers) {
      m_stallStyle = kParallel;
      std::swap(m_stallWidth, m_stallLength);
    } else if (m_stallStyle == kParallel) {
      m_stallStyle = kTMarks;
    } else {
      m_stallStyle = kFullDividers;
      if (m_stallWidth > m_stallLength)
        std::swap(m_stallWidth, m_stallLength);
    }
    break;
  case ParkingKeyword::kWidth:
    m_stallWidth = std::max(event.integer1, ParkingMinimum(machine));
    break;
  case ParkingKeyword::kLength:
    m_stallLength = std::max(event.integer1, ParkingMinimum(machine));
    break;
  }
  RebuildStalls();
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", kParkingChangeTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kLnParking::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command != Commands::kProperties) {
    // The line's own commands (profiles, split, mirror …) do not apply to a row of stalls.
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kParkingPropertiesTitle);
  request.pages = {kParkingPage};
  machine.Exec_AddCmd(std::move(request));
}

void kLnParking::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp) {
    kLnWrap::Ntfy_event(event, machine);
    return;
  }
  if (event.context != nullptr)
    event.context->SetContextMenu(static_cast<int>(kMenu), event.point);
}

void kLnParking::Draw_CreationFigure(SDC& feedback)
{
  // The same figure gives the same stalls: the drawing that takes the last one away matches it.
  RebuildStalls();
  Draw_Tracking(feedback);
}

bool kLnParking::Exec_CreateStep(event_mouse& event, ICmdMachine& machine)
{
  const bool done = kLnWrap::Exec_CreateStep(event, machine);
  RebuildStalls();
  return done;
}

void kLnParking::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  kLnWrap::Qry_HandlePoints(dc, handles);
  const SPoint handle = Qry_RotationHandle();
  handles.push_back(std::make_unique<CCircleHandlePoint>(handle, handle, this, CHandlePoint::kCrossCursor, 0, 0, dc));
}

bool kLnParking::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  // The rotation handle first: its cached handle lies under the point.
  ksHandleCache* cache = Qry_Style().Qry_HandleCache();
  if (cache == nullptr)
    if (SDC* dc = Qry_EventDC(&context))
      cache = Qry_Style().Exec_EnsureHandleCache(*this, *dc);
  SPoint position;
  if (cache != nullptr && cache->Qry_HandlePointAt(point, position) && position == Qry_RotationHandle())
    return Exec_BeginFigureHandleDrag(*this, context, point, kRotateDrag, 0, 0.0) != nullptr;
  return kLnWrap::Exec_BeginHandleDrag(point, context);
}

void kLnParking::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (ParkingStepOf(tracker)) {
  case ParkingDragStep::kNone:
    return;
  case ParkingDragStep::kRotate: {
    // 1. The figure's point P at half its length and the direction a there.
    double direction = 0.0;
    const SPoint middle = Qry_Figure().Qry_PointAndAngleAtDistance(Qry_Length() / 2, 0.0, &direction);
    // 2. The counter-clockwise angle from the drag point to P, less the direction, turned half a
    //    turn: the dividers point from P towards the drag point.
    const double turned = 2 * std::numbers::pi - LineAngle(point, middle) - direction + std::numbers::pi;
    // 3. Into one turn, then snapped to a quarter turn within [Snap] RotationDegrees.
    m_stallAngle = SnapRotationAngle(NormalizeAngle(turned, kParkingAngleTolerance));
    tracker->SetCurrentPoint(point);
    Exec_ResetHandles();
    break;
  }
  case ParkingDragStep::kLine:
    kLnWrap::Exec_DragTo(point, shape);
    break;
  }
  RebuildStalls();
}

bool kLnParking::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  // The line's end of drag ends in Exec_Recalc, which rebuilds the stalls.
  return kLnWrap::Exec_EndDrag(event, machine);
}

void kLnParking::Exec_Transform(const SMatrix& matrix)
{
  // 1. The ends and the rotation handle before.
  const SPoint start = Qry_FigurePoint();
  const SPoint end = Qry_End();
  const SPoint handle = Qry_RotationHandle();
  // 2. The handle moved by the matrix, the line transformed (its Exec_Recalc rebuilds on the old
  //    values, which step 4 replaces).
  SPoint movedHandle = handle;
  movedHandle.Transform(matrix);
  kLnWrap::Exec_Transform(matrix);
  // 3. A mirrored row has its handle on the other side of the line now: the dividers turn by pi.
  if (IsLeftTurn(Qry_FigurePoint(), Qry_End(), movedHandle) != IsLeftTurn(start, end, handle))
    m_stallAngle = NormalizeAngle(m_stallAngle + std::numbers::pi, kParkingAngleTolerance);
  // 4. Width and length follow the matrix's scaling.
  m_stallLength = StallLengthAfter(matrix, m_stallLength);
  m_stallWidth = StallLengthAfter(matrix, m_stallWidth);
  RebuildStalls();
}

void kLnParking::Exec_Scale(double factor)
{
  kLnWrap::Exec_Scale(factor);
  // The length of (0, 0)-(value, 0) scaled by the factor, rounded.
  m_stallLength = RoundToInt(std::abs(static_cast<double>(m_stallLength) * factor));
  m_stallWidth = RoundToInt(std::abs(static_cast<double>(m_stallWidth) * factor));
  RebuildStalls();
}

void kLnParking::Exec_Offset(const SPoint& delta)
{
  kLnWrap::Exec_Offset(delta);
  RebuildStalls();
}
