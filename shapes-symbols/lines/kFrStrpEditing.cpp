// The free stripe's editing: profile, split and merge commands, Properties, the pattern keywords,
// dash and gap lengths, dropped profile and pattern payloads with their drag-over preview, and the
// context menu's split and merge items. Every change is an undoable command of the machine.
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/language/LoadResString.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "shapes-symbols/lines/ProfileCommands.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {
constexpr UINT kStripeSetPatternTitle = 5536;
constexpr UINT kStripeNextPatternTitle = 5401;
constexpr UINT kStripeJoinPatternsTitle = 5201;
constexpr UINT kStripeSplitPatternTitle = 5565;
constexpr UINT kStripeRotateTitle = 7102;
constexpr UINT kStripePropertiesTitle = 5813;
constexpr UINT kStripeLinePage = 1021;
constexpr double kStripeNoRotation = -1.0;
// A dash or gap never passes this share of the stripe's length.
constexpr double kStripeLongestDash = 0.9;

// The keywords a stripe takes, compared without case.
enum class StripeKeyword { kNextPattern, kSetPatternCount, kSetDimension, kOther };

StripeKeyword StripeKeywordOf(const std::string& keyword)
{
  const std::string upper = AsciiUpper(keyword);
  if (upper == "NEXTPATTERN")
    return StripeKeyword::kNextPattern;
  if (upper == "SETNPATTERNS")
    return StripeKeyword::kSetPatternCount;
  if (upper == "SETDIMENSION")
    return StripeKeyword::kSetDimension;
  return StripeKeyword::kOther;
}

// The payloads a stripe takes: their keywords compare without case, the profile names exactly.
enum class StripePayload { kProfile, kPattern, kOther };

StripePayload StripePayloadOf(const std::string& keyword)
{
  const std::string upper = AsciiUpper(keyword);
  if (upper == "SETPROFILE")
    return StripePayload::kProfile;
  if (upper == "SETPATTERN")
    return StripePayload::kPattern;
  return StripePayload::kOther;
}

kDgmScale StripeScale(ICmdMachine& machine)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  return drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
}

// The scale of the event's window; the plain one without a window.
kDgmScale StripeEventScale(const kEvent& event)
{
  SDC* dc = Qry_EventDC(event.context);
  return dc != nullptr ? dc->Qry_Scale() : kDgmScale();
}

void InvalidateStripe(const kShape& shape, kDrawWndContext* context)
{
  if (context != nullptr)
    shape.Exec_InvalidateIn(*context, 0);
}

// The drop tolerance t in logical units: 3 device pixels, 12 on a touch screen; 3 without a window.
double StripeDropTolerance(const event_OLEDrag& event)
{
  return event.context != nullptr && event.context->HasDC() ? event.context->Qry_HitTolerance() : 3.0;
}
}  // namespace

void kFrStrp::Exec_ReplaceProfile(
    ICmdMachine& machine, kDrawWndContext* context, UINT title,
    const std::function<std::unique_ptr<outlineFigure>(const SPoint&, const SPoint&, const SPoint&)>& make)
{
  if (m_stripe == nullptr)
    return;
  // 1. The snapshot (figure and patterns) and the stripe's three points.
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return;
  const SPoint start = m_figure->Qry_Start();
  const SPoint middle = m_figure->Qry_MidPoint();
  const SPoint end = m_figure->Qry_End();
  // 2. The old area, the new profile (the edges rebuilt), the new area; then the command.
  InvalidateStripe(*this, context);
  SetProfile(make(start, middle, end));
  Exec_ResetHandles();
  InvalidateStripe(*this, context);
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kFrStrp::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (const std::optional<profile_commands::ProfileChange> change =
          profile_commands::ProfileChangeFor(event.command, Qry_Profile(), event.Qry_Point(), StripeScale(machine)))
  {
    Exec_ReplaceProfile(machine, event.context, change->title, change->make);
    return;
  }
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kStripePropertiesTitle);
  request.pages = {kStripeLinePage};
  machine.Exec_AddCmd(std::move(request));
}

void kFrStrp::Exec_MorphShape(ICmdMachine& machine, kDrawWndContext* context, UINT title, const std::string& text,
                              const std::function<void()>& change)
{
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  InvalidateStripe(*this, context);
  change();
  InvalidateStripe(*this, context);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.description = text;
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kFrStrp::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const StripeKeyword keyword = StripeKeywordOf(event.Qry_Attrib());
  if (keyword == StripeKeyword::kOther || m_stripe == nullptr) {
    Exec_AttribEvent(event, machine);
    return;
  }
  const int n = event.integer1;
  switch (keyword) {
  case StripeKeyword::kNextPattern: {
    const kDgmScale scale = StripeScale(machine);
    Exec_MorphShape(machine, event.context, kStripeNextPatternTitle, "",
                    [this, n, &scale] { m_stripe->CyclePattern(n, scale); });
    return;
  }
  case StripeKeyword::kSetPatternCount: {
    // No patterns act as one, in the title too.
    const int count = std::max(n, 1);
    Exec_MorphShape(machine, event.context, count == 1 ? kStripeJoinPatternsTitle : kStripeSplitPatternTitle, "",
                    [this, count] { m_stripe->SetPatternCount(count); });
    return;
  }
  case StripeKeyword::kSetDimension:
    Exec_SetDimension(event, machine);
    return;
  case StripeKeyword::kOther:
    return;
  }
}

void kFrStrp::Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string key = event.Qry_Value2();
  const std::int32_t n = event.integer1;
  const kDgmScale scale = StripeScale(machine);
  const std::string measurements = Qry_Measurements("");

  if (key == "_rotation_") {
    const double current = AtofClassic(GetKeyValue(measurements, "_rotation_", "-1.0"));
    if (current == kStripeNoRotation)
      return;
    CmdRequest request = machine.MakeRequest("kCmdRotate", kStripeRotateTitle);
    request.angle = (n % 360) * std::numbers::pi / 180.0 - current;
    request.centre = Qry_Center();
    machine.Exec_AddCmd(std::move(request));
    return;
  }

  if (key == "_length_" || key == "_chord_" || key == "_ordinate_" || key == "_radius_") {
    // Only an arc profile takes its measurements; the stripe gets a changed copy of it.
    const auto* arc = dynamic_cast<const olArc*>(Qry_Profile());
    if (arc == nullptr || dynamic_cast<const olOffsetArc*>(arc) != nullptr)
      return;
    GlobalBlock snapshot = SaveToGlobalMem();
    if (!snapshot)
      return;
    auto changed = std::make_unique<olArc>(*arc);
    if (changed->Exec_SetMeasurement(scale, key, n) == 0)
      return;
    InvalidateStripe(*this, event.context);
    SetProfile(std::move(changed));
    InvalidateStripe(*this, event.context);
    CmdRequest request = machine.MakeRequest("kCmdMorphPosition", 0);
    request.description = event.Qry_Value3();
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
    Exec_DropHandleCache();
    return;
  }

  if (key != "_dash_" && key != "_gap_")
    return;
  // At least a foot, at most 90% of the stripe's length; the current value records nothing.
  const int current = AtoiClamped(GetKeyValue(measurements, key, "0"));
  std::int64_t length = std::max<std::int64_t>(n, scale.UnitsToLogical(1.0, kDgmScale::kFoot));
  const std::int64_t stripeLength = RoundToInt(m_figure->Qry_Length());
  if (stripeLength > 0)
    length = std::min<std::int64_t>(length, static_cast<std::int64_t>(stripeLength * kStripeLongestDash));
  if (length == current)
    return;
  const bool dash = key == "_dash_";
  Exec_MorphShape(machine, event.context, 0, event.Qry_Value3(), [this, dash, length] {
    if (dash)
      m_stripe->SetDashLength(static_cast<double>(length));
    else
      m_stripe->SetGapLength(static_cast<double>(length));
  });
}

void kFrStrp::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (m_stripe == nullptr)
    return;
  const std::string argument = event.Qry_Arg1();
  switch (StripePayloadOf(event.Qry_Cmd())) {
  case StripePayload::kProfile: {
    // The profile names in exact case, each the command of its menu item.
    UINT command = 0;
    if (argument == "LINE")
      command = Commands::kLineProfile;
    else if (argument == "ARC")
      command = Commands::kArcProfile;
    else if (argument == "OFFSET")
      command = Commands::kOffsetArcProfile;
    else if (argument == "POLYARC")
      command = Commands::kDoubleArcProfile;
    if (command == 0)
      return;
    event_cmd profile(command, event.context);
    profile.SetPoint(event.Qry_Point());
    profile.texts[0] = LoadResString(profile_commands::kSetProfileTitle);
    Ntfy_event(profile, machine);
    return;
  }
  case StripePayload::kPattern: {
    const SPoint point = event.Qry_Point();
    const kDgmScale scale = StripeEventScale(event);
    Exec_MorphShape(machine, event.context, kStripeSetPatternTitle, "",
                    [this, &argument, point, &scale] { m_stripe->SetPatternByName(argument, point, scale); });
    return;
  }
  case StripePayload::kOther:
    return;
  }
}

kShape* kFrStrp::Qry_DropTarget(event_OLEDrag& event)
{
  if (m_stripe == nullptr || StripePayloadOf(event.Qry_Cmd()) == StripePayload::kOther)
    return nullptr;
  // The caller's limit is the drop tolerance.
  return Qry_Distance(event.Qry_Point()) <= StripeDropTolerance(event) ? this : nullptr;
}

kShape* kFrStrp::Exec_Drop(event_OLEDrag& event)
{
  const StripePayload payload = StripePayloadOf(event.Qry_Cmd());
  if (m_stripe == nullptr || payload == StripePayload::kOther)
    return nullptr;
  const double t = StripeDropTolerance(event);
  const kDgmScale scale = StripeEventScale(event);
  auto preview = std::make_unique<kFrStrp>(*this);
  if (preview->m_stripe == nullptr)
    return nullptr;
  preview->Qry_Style().SetProfile(static_cast<WORD>(std::clamp(RoundToInt(1.5 * t), 0, 0xFFFF)));
  if (payload == StripePayload::kProfile) {
    // One solid pattern along the whole stripe.
    preview->m_stripe->SetPatternCount(1);
    preview->m_stripe->SetPatternKindAt(1, event.Qry_Point(), scale);
  } else {
    // The dragged pattern under the point (an invisible one shown solid), marked; the rest hidden.
    const std::string name = event.Qry_Arg1() == "INVISIBLE" ? "SINGLESOLID" : event.Qry_Arg1();
    preview->m_stripe->SetPatternByName(name, event.Qry_Point(), scale);
    const auto mark = static_cast<std::int16_t>(std::clamp<double>(std::ceil(3.0 * t), 0.0, 0x7FFF));
    preview->m_stripe->IsolatePatternAt(event.Qry_Point(), mark);
  }
  return preview.release();
}

void kFrStrp::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp || event.context == nullptr || m_stripe == nullptr) {
    Exec_MouseEvent(event, machine);
    return;
  }
  // The menu, with the split or merge item of the handle under the click.
  event.context->SetContextMenu(static_cast<int>(kMenu), event.point);
  SDC* dc = Qry_EventDC(event.context);
  if (dc == nullptr)
    return;
  HandleList handles;
  m_figure->Exec_BuildHandles(*dc, handles);
  const CHandlePoint* hit = nullptr;
  for (const auto& handle : handles)
    if (handle && handle->HitTest(event.point)) {
      hit = handle.get();
      break;
    }
  if (hit == nullptr)
    return;
  // The command an appended item sends carries the handle's point.
  const SPoint position = hit->Qry_Position();
  if (profile_commands::AppendSegmentItems(*event.context, Qry_Profile(), position, false))
    event.context->SetContextMenuPoint(position);
}
