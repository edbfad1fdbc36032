// What the stripe component does with attribute keywords, broadcasts and grip drags.
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/model/IDrawing.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/StripeBoundaryDrag.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/components/kSCStrp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr std::string_view kStreetDefaults = "StreetDefaults";
// The reference scales of the street defaults and the globals' resolutions when none are loaded.
constexpr double kFootRatio = 20.0;
constexpr double kMetreRatio = 2.5;
constexpr std::int32_t kDefaultLuPerFoot = 762;
constexpr std::int32_t kDefaultLuPerMeter = 2500;
// A transition narrower than half a foot is removed at the end of an end-handle drag.
constexpr double kSmallestTransitionFeet = 0.5;

// Without a context or a device context the default scale is used, so the callers can convert
// lengths for such events too.
kDgmScale EventScale(const kEvent& event)
{
  return event.context != nullptr && event.context->HasDC() ? event.context->Qry_DC().Qry_Scale() : kDgmScale();
}

// The scale the street defaults are read for: centimetres to metres when the unit type is 1, else
// inches to feet, at the globals' resolution.
kDgmScale ReferenceScale()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals != nullptr && globals->GetUnitType() == 1)
    return kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, kMetreRatio,
                     static_cast<std::int16_t>(globals->GetLuPerMeter()));
  // Missing globals lead here as well, with 762 units to the foot. The resolution is narrowed to
  // 16 bits, so it has to stay at or below 32767.
  const std::int32_t luPerFoot = globals != nullptr ? globals->GetLuPerFoot() : kDefaultLuPerFoot;
  return kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, kFootRatio, static_cast<std::int16_t>(luPerFoot));
}

// The snapshot must show the stripe before the change, so callers save it first and move it in
// here.
void AddMorph(ICmdMachine& machine, GlobalBlock snapshot, UINT title, const std::string& description)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  request.description = description;
  machine.Exec_AddCmd(std::move(request));
}
}  // namespace

void kSCStrp::AddRecalc(ICmdMachine& machine) const
{
  machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
}

void kSCStrp::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = event.Qry_Attrib();
  const int n = event.integer1;
  // An event without a context skips the repaint, but the change is still made and its command
  // added.
  const auto invalidate = [&] {
    if (event.context != nullptr)
      Exec_InvalidateIn(*event.context, 0);
  };
  if (keyword == "NEXTPATTERN") {
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    invalidate();
    m_main.CyclePattern(n, EventScale(event));
    AddMorph(machine, std::move(snapshot), kNextPatternText, {});
    return;
  }
  if (keyword == "SETNPATTERNS") {
    // A count of 1 joins the patterns into one, so the title differs from that of a split.
    const UINT title = n == 1 ? kJoinPatternsText : kSplitPatternText;
    // The street's grips include this stripe's boundaries.
    std::vector<DWORD> parentPath = machine.Qry_IdPath();
    // Dropping the last id turns the stripe's path into its parent's. A path of one id becomes
    // empty, and then no parent is looked up.
    if (!parentPath.empty())
      parentPath.pop_back();
    if (auto* drawing = dynamic_cast<kShape*>(machine.Qry_Drawing()); drawing != nullptr && !parentPath.empty())
      if (kShape* parent = drawing->Qry_FindByIdDeep(parentPath.data(), 0, static_cast<int>(parentPath.size())))
        parent->Exec_DropHandleCache();
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    invalidate();
    m_main.SetPatternCount(n);
    AddMorph(machine, std::move(snapshot), title, {});
    return;
  }
  if (keyword == "SETDIMENSION") {
    // The key is compared with its case.
    const std::string key = event.Qry_Value2();
    if (key != "_dash_" && key != "_gap_")
      return;
    // The current value is read from the measurement text; a key missing there counts as 0.
    const int current = std::atoi(GetKeyValue(Qry_Measurements({}), key, "0").c_str());
    const kDgmScale scale = EventScale(event);
    // At least a foot, at most nine tenths of the stripe.
    int value = std::max(scale.UnitsToLogical(1.0, kDgmScale::kFoot), n);
    // The upper limit is applied after the lower one and so wins on a short stripe: with a foot of
    // 762 units and a length of 500, the value is 450. A length that rounds to 0 or lies beyond
    // the int range sets no upper limit.
    const double rounded = std::round(m_main.Qry_Length());
    if (rounded > 0.0 && rounded < 2147483647.0)
      value = std::min(value, static_cast<int>(std::trunc(0.9 * rounded)));
    // An unchanged value returns before the snapshot, so no command is added for it.
    if (value == current)
      return;
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    if (key == "_dash_")
      m_main.SetDashLength(value);
    else
      m_main.SetGapLength(value);
    invalidate();
    AddMorph(machine, std::move(snapshot), 0, event.Qry_Value3());
    return;
  }
  Exec_AttribEvent(event, machine);
  if (keyword == "LINEWIDTH")
    AddRecalc(machine);
}

void kSCStrp::Ntfy_broadcast(const std::string& key, const std::string&, kBroadcastResources&)
{
  if (key != "CONFORM_STRIPES")
    return;
  // The reference scale comes from the globals and not from a drawing's scale, so the defaults do
  // not vary with the scale a stripe is drawn at. The secondary stripe is left alone.
  const kDgmScale reference = ReferenceScale();
  m_main.SetDashLength(reference.GetLengthSetting(kStreetDefaults, "DashLength", "8 ft", 100));
  m_main.SetGapLength(reference.GetLengthSetting(kStreetDefaults, "GapLength", "4 ft", 50));
}

void kSCStrp::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  switch (tracker->Qry_DragKind()) {
  case 1:
    kShape::Exec_DragTo(point, shape);
    return;
  case kSecondaryBoundaryGrip:
    m_secondary.Exec_MoveHandle(point, tracker->Qry_DragKind(), tracker->Qry_HandleIndex(), tracker->Qry_Value());
    return;
  // Takes the main stripe's boundaries and its start and end grips, along with any other kind not
  // named above.
  default:
    m_main.Exec_MoveHandle(point, tracker->Qry_DragKind(), tracker->Qry_HandleIndex(), tracker->Qry_Value());
    return;
  }
}

void kSCStrp::Draw_Tracking(SDC& dc)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  // A missing tracker gives kind 0, which falls to the default case, so the two boundary cases can
  // use the tracker without testing it.
  const int kind = tracker != nullptr ? tracker->Qry_DragKind() : 0;
  switch (kind) {
  case kMainBoundaryGrip:
    Draw_BoundaryGrip(dc, m_main, tracker->Qry_HandleIndex());
    return;
  case kSecondaryBoundaryGrip:
    Draw_BoundaryGrip(dc, m_secondary, tracker->Qry_HandleIndex());
    return;
  default:
    m_main.Draw_Outline(dc);
    return;
  }
}

bool kSCStrp::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  if (const ksDragTracker* tracker = Qry_Style().Qry_DragTracker()) {
    const int kind = tracker->Qry_DragKind();
    switch (kind) {
    case kMainBoundaryGrip:
      // The callback releases the main stripe's cache before it updates the secondary, and that
      // order has to be kept when the callback changes.
      Exec_SettleBoundaryDrag(*this, m_main, *tracker, event, [this] {
        m_main.Exec_ReleaseCache(0);
        UpdateSecondary();
      });
      break;
    case kSecondaryBoundaryGrip:
      // The main stripe did not move, so there are no new transitions to follow and
      // UpdateSecondary is not called.
      m_secondary.Exec_ReleaseCache(0);
      break;
    default:
      m_main.Exec_ReleaseCache(0);
      if (kind == kStartGrip || kind == kEndGrip) {
        // With 762 units to the foot the limit is 381. The clamp has to precede UpdateSecondary,
        // which would otherwise derive patterns from a transition about to be removed.
        m_main.Exec_ClampOffset(EventScale(event).UnitsToLogical(kSmallestTransitionFeet, kDgmScale::kFoot));
        UpdateSecondary();
      }
      break;
    }
  }
  // Set after the clamp, so that a transition removed there hides the secondary too. It also runs
  // when there is no tracker.
  SetSecondaryShown(m_main.Qry_HasWidth());
  const bool ended = kShape::Exec_EndDrag(event, machine);
  // Added after the base has ended the drag, and whatever the base returned.
  AddRecalc(machine);
  return ended;
}
