// What the user does to a curb return: steps its setbacks, drags its tangent points along the curb
// lines, opens its properties and its context menu; and how it is hit and shown while selected.
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kCurbDefaults = "StreetDefaults";
constexpr UINT kCurbIncreaseTitle = 5199;    // "Increase Setbacks"
constexpr UINT kCurbDecreaseTitle = 5039;    // "Decrease Setbacks"
constexpr UINT kCurbPropertiesTitle = 5813;  // "Shape Properties"
constexpr UINT kCurbLinePage = 1021;
constexpr int kCurbGripPriority = 1;
// Points a curve is sampled at for a hit test before it has been traced for painting.
constexpr int kCurbHitSamples = 64;

// The grip of each tangent point and the drag it starts.
enum class CurbGrip {
  kNone,      // no grip under the point
  kTangent1,  // drags tangent point 1 along border 1 (handle 10)
  kTangent2,  // drags tangent point 2 along border 2 (handle 11)
};

CurbGrip GripOf(int direction)
{
  switch (direction) {
  case kCrbRet::kTangentDrag1:
    return CurbGrip::kTangent1;
  case kCrbRet::kTangentDrag2:
    return CurbGrip::kTangent2;
  default:
    return CurbGrip::kNone;
  }
}

kDgmScale CurbEventScale(kDrawWndContext* context)
{
  const SDC* dc = Qry_EventDC(context);
  return dc != nullptr ? dc->Qry_Scale() : kDgmScale();
}
}  // namespace

void kCrbRet::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = AsciiUpper(event.Qry_Attrib());
  if (keyword == "INCSETBACK" || keyword == "DECSETBACK") {
    Exec_StepSetbacks(keyword == "INCSETBACK", CurbEventScale(event.context), event.context, machine);
    return;
  }
  Exec_AttribEvent(event, machine);
}

void kCrbRet::Exec_StepSetbacks(bool increase, const kDgmScale& scale, kDrawWndContext* context, ICmdMachine& machine)
{
  // Step 1: a foot, or ten centimetres where the program measures in metric, else one world unit.
  const kGlobals* globals = GetCurrentGlobals();
  const bool metric = globals != nullptr && globals->IsMetric();
  int step =
      scale.GetLengthSetting(kCurbDefaults, "CurbReturnIncrement", metric ? "10 cm" : "1 ft", scale.WorldToLogical(1));
  // Step 2: without a snapshot the change could not be undone, so nothing happens.
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  // Step 3: decreasing steps backwards.
  const UINT title = increase ? kCurbIncreaseTitle : kCurbDecreaseTitle;
  if (!increase)
    step = -step;
  // Steps 4 and 5: no setback goes below the minimum.
  const double minimum = scale.GetLengthSetting(kCurbDefaults, "CurbReturnMinSetback", "1 ft", step);
  for (Side* side : {&m_side1, &m_side2})
    side->setback = std::max(minimum, side->setback + step);
  if (context != nullptr)
    Exec_InvalidateIn(*context, 0);
  // Step 6: the morph, then the recalculation that moves the tangent points to the new setbacks.
  CmdRequest morph = machine.MakeRequest("kCmdMorphShape", title);
  morph.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(morph));
  machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
}

void kCrbRet::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kCurbPropertiesTitle);
  request.pages = {kCurbLinePage};
  machine.Exec_AddCmd(std::move(request));
}

void kCrbRet::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp) {
    Exec_MouseEvent(event, machine);
    return;
  }
  if (event.context != nullptr)
    event.context->SetContextMenu(static_cast<int>(kContextMenu), event.point);
}

void kCrbRet::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  for (const auto& [point, drag] : {std::pair{m_side1.point, kTangentDrag1}, std::pair{m_side2.point, kTangentDrag2}})
    handles.push_back(std::make_unique<CRectHandlePoint>(point, point, this, CHandlePoint::kCrossCursor,
                                                         kCurbGripPriority, drag, dc));
}

bool kCrbRet::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  std::int32_t drag = 0;
  switch (GripOf(handle->Qry_Direction())) {
  case CurbGrip::kNone:
    return false;
  case CurbGrip::kTangent1:
    drag = kTangentDrag1;
    break;
  case CurbGrip::kTangent2:
    drag = kTangentDrag2;
    break;
  }
  SDC* dc = Qry_EventDC(&context);
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, drag, point);
  if (tracker == nullptr)
    return false;
  tracker->SetCurrentPoint(point);
  return true;
}

void kCrbRet::Exec_DragTo(const SPoint& point, kShape* layer)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  const CurbGrip grip = GripOf(tracker->Qry_DragKind());
  if (grip == CurbGrip::kNone) {
    kShape::Exec_DragTo(point, layer);
    return;
  }
  // Step 1: the layer gives the streets and their stripes; without them the point stays.
  kLayer* owner = layer != nullptr ? layer->Qry_AsLayer() : nullptr;
  kStrt* street1 = nullptr;
  kStrt* street2 = nullptr;
  kSCStrp* stripe1 = nullptr;
  kSCStrp* stripe2 = nullptr;
  if (owner == nullptr || !Qry_Linked(*owner, street1, stripe1, street2, stripe2))
    return;
  // Steps 2 and 3: the point projected onto the side's curb line, its distance along the line and
  // the setback as the span from the crossing.
  Side& side = grip == CurbGrip::kTangent1 ? m_side1 : m_side2;
  const outlineFigure& curb = (grip == CurbGrip::kTangent1 ? stripe1 : stripe2)->Qry_Main();
  side.point = curb.Qry_Projection(point);
  side.tangent = curb.Qry_DistanceFromStart(side.point);
  side.setback = std::fabs(side.crossing - side.tangent);
  tracker->SetCurrentPoint(point);
  // Step 4: the curve follows.
  m_curve.Reset();
}

bool kCrbRet::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  const bool ended = kShape::Exec_EndDrag(event, machine);
  Exec_ResetHandles();
  machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
  return ended;
}

SPointArray kCrbRet::Qry_HitCurve() const
{
  if (m_curve.Qry_Points().GetSize() > 1)
    return m_curve.Qry_Points();
  SPointArray points;
  if (Qry_ArcFits()) {
    // The arc at a tolerance of a small share of its chord.
    const std::uint8_t sense =
        IsLeftTurn(m_side1.point, m_apex, m_side2.point) ? olArc::kCounterClockwise : olArc::kClockwise;
    const double chord = std::max(1.0, SPoint::Distance(m_side1.point, m_side2.point) / kCurbHitSamples);
    olArc(m_side1.point, m_side2.point, sense, m_arcCentre).Exec_Trace(points, chord);
    return points;
  }
  // The quadratic curve (1-u)^2 t1 + 2u(1-u) apex + u^2 t2 at even steps of u.
  for (int index = 0; index <= kCurbHitSamples; ++index) {
    const double u = static_cast<double>(index) / kCurbHitSamples;
    const double a = (1.0 - u) * (1.0 - u);
    const double b = 2.0 * u * (1.0 - u);
    const double c = u * u;
    points.Add(
        SPoint(static_cast<std::int32_t>(std::lround(a * m_side1.point.x + b * m_apex.x + c * m_side2.point.x)),
               static_cast<std::int32_t>(std::lround(a * m_side1.point.y + b * m_apex.y + c * m_side2.point.y))));
  }
  return points;
}

double kCrbRet::Qry_Distance(const SPoint& point) const
{
  const SPointArray curve = Qry_HitCurve();
  double nearest = SPoint::Distance(point, m_side1.point);
  for (std::ptrdiff_t index = 1; index < curve.GetSize(); ++index)
    nearest = std::min(nearest, DistancePointToSegment(point, curve.GetAt(index - 1), curve.GetAt(index)));
  // The line's own half width counts as the curve.
  return std::max(0.0, nearest - (Qry_EffectiveProfile() / 2 + 1));
}

bool kCrbRet::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // A wide curb line is hit anywhere on its width.
  const double reach = std::max(tolerance, static_cast<double>(Qry_EffectiveProfile() / 2 + 1));
  const SPointArray curve = Qry_HitCurve();
  for (std::ptrdiff_t index = 1; index < curve.GetSize(); ++index)
    if (DistancePointToSegment(point, curve.GetAt(index - 1), curve.GetAt(index)) <= reach)
      return true;
  return false;
}

void kCrbRet::Draw_Handles(SDC& dc)
{
  const SPointArray& curve = Qry_Curve(dc);
  if (curve.GetSize() > 1)
    dc.Polyline(curve.GetData(), static_cast<std::size_t>(curve.GetSize()));
}

void kCrbRet::Draw_Tracking(SDC& dc)
{
  // While a tangent point moves the corner shows as the Bezier curve through the apex.
  m_arcMode = false;
  m_curve.Exec_TraceBezier(m_side1.point, m_apex, m_side2.point, dc);
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  m_curve.Draw(dc);
}
