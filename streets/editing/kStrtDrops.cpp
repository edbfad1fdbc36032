// Keyword payloads dropped onto a street (lanes, bike lanes, dividers, shoulders, removals, stripe
// patterns, the name, the profile), whether the street takes a payload dragged over it, and the
// preview it shows meanwhile.
#include "afx/TextUtil.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCStrp.h"
#include "streets/editing/StreetEditing.h"
#include "streets/street/kStrt.h"

using namespace street_editing;

namespace {
constexpr const char* kDropDefaults = "StreetDefaults";
// Fallbacks of the widths a drop gives, in logical units.
constexpr int kFallbackBikeLaneWidth = 50;
constexpr int kFallbackShoulderWidth = 50;
// The name preview's box is this many times e wide and twice e high.
constexpr int kNameBoxWidthFactor = 10;
constexpr int kNameBoxHeightFactor = 2;

// The payloads the street knows.
enum class Payload { kSetProfile, kAddLane, kAddDivider, kAddShoulder, kRemove, kSetPattern, kSetText, kOther };

Payload PayloadOf(const std::string& keyword)
{
  // Dropped keywords are compared without regard to case.
  const std::string upper = AsciiUpper(keyword);
  if (upper == "SETPROFILE")
    return Payload::kSetProfile;
  if (upper == "ADDLANE")
    return Payload::kAddLane;
  if (upper == "ADDDIVIDER")
    return Payload::kAddDivider;
  if (upper == "ADDSHOULDER")
    return Payload::kAddShoulder;
  if (upper == "REMOVE")
    return Payload::kRemove;
  if (upper == "SETPATTERN")
    return Payload::kSetPattern;
  if (upper == "SETTEXT")
    return Payload::kSetText;
  return Payload::kOther;
}

// The profile command of a dropped profile; 0 for none.
UINT ProfileCommand(const std::string& argument)
{
  if (argument == "LINE")
    return Commands::kLineProfile;
  if (argument == "ARC")
    return Commands::kArcProfile;
  if (argument == "OFFSET")
    return Commands::kOffsetArcProfile;
  return 0;
}

// The divider kind of a dropped divider: painted 3, a two-way left-turn lane 2, raised 1.
int DroppedDividerKind(const std::string& argument)
{
  if (argument == "PAINTED")
    return 3;
  if (argument == "2WAYLTLANE")
    return 2;
  return 1;
}

WORD ProfileOf(double value)
{
  return static_cast<WORD>(std::clamp(RoundToInt(value), 0, 0xFFFF));
}
}  // namespace

void kStrt::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop)
    return;
  kDrawWndContext* context = event.context;
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(context, fallback);
  const SPoint point = event.Qry_Point();
  // Sub-keywords are compared exactly.
  const std::string argument = event.Qry_Arg1();
  const Payload payload = PayloadOf(event.Qry_Cmd());
  Edit edit;
  switch (payload) {
  case Payload::kSetProfile:
    if (const UINT command = ProfileCommand(argument); command != 0)
      Exec_SetProfile(command, point, context, machine);
    return;
  case Payload::kAddLane: {
    if (!BeginEdit(context, edit))
      return;
    if (argument == "BIKE") {
      const int width = scale.GetLengthSetting(kDropDefaults, "BikeLaneWidth", "4 ft", kFallbackBikeLaneWidth);
      m_components.Exec_AddBikeLaneAt(width, point);
      FinishEdit(edit, context, machine, kAddBikeLane, "", EditEnd::kLayoutAndRecalc);
    } else {
      m_components.Exec_AddLaneAt(m_laneWidth, scale, point);
      FinishEdit(edit, context, machine, kAddLane, "", EditEnd::kLayoutAndRecalc);
    }
    return;
  }
  case Payload::kAddDivider:
    if (!BeginEdit(context, edit))
      return;
    m_components.Exec_SetDivider(DroppedDividerKind(argument), scale);
    FinishEdit(edit, context, machine, kAddDivider, "", EditEnd::kLayoutAndRecalc);
    return;
  case Payload::kAddShoulder: {
    const int width = scale.GetLengthSetting(kDropDefaults, "ShoulderWidth", "4 ft", kFallbackShoulderWidth);
    if (!BeginEdit(context, edit))
      return;
    if (argument != "BOTH") {
      m_components.Exec_AddShoulderAt(width, point);
      FinishEdit(edit, context, machine, kAddShoulder, "", EditEnd::kLayoutAndRecalc);
      return;
    }
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    if (m_components.Qry_EdgeStripes(first, last)) {
      // Both starts are taken before the first shoulder changes the list.
      const SPoint firstStart = first->Qry_Main().Qry_Start();
      const SPoint lastStart = last->Qry_Main().Qry_Start();
      m_components.Exec_AddShoulderAt(width, firstStart);
      m_components.Exec_AddShoulderAt(width, lastStart);
    }
    FinishEdit(edit, context, machine, kAddShoulders, "", EditEnd::kLayoutAndRecalc);
    return;
  }
  case Payload::kRemove: {
    if (!BeginEdit(context, edit))
      return;
    const std::string label = m_components.Exec_RemoveRegionAt(point);
    FinishEdit(edit, context, machine, 0, label, EditEnd::kLayoutAndRecalc);
    return;
  }
  case Payload::kSetPattern: {
    // The pattern goes onto a stripe through the window's pixel size: nothing without one.
    if (Qry_Surface() != kPaved || context == nullptr || !context->HasDC())
      return;
    double distance = 0.0;
    kSCStrp* stripe = m_components.Qry_NearestStripe(point, distance);
    if (stripe == nullptr || distance > 2.0 * HitTolerance(context))
      return;
    stripe->Exec_InvalidateIn(*context, 0);
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    if (!snapshot)
      return;
    stripe->Exec_SetPatternAt(argument, point, *context);
    InvalidateRedraw(context);
    CmdRequest request = machine.MakeRequest("kCmdMorphShape", kSetStripePattern);
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Payload::kSetText:
    if (TextUtil::EqualsNoCase(argument, "Street"))
      Exec_SetName(event.Qry_Arg2(), point, context, machine);
    return;
  case Payload::kOther:
    return;
  }
}

kShape* kStrt::Qry_DropTarget(event_OLEDrag& event)
{
  const double reach = 2.0 * HitTolerance(event.context);
  const std::string keyword = event.Qry_Cmd();
  const SPoint point = event.Qry_Point();
  if (TextUtil::EqualsNoCase(keyword, "SETPATTERN")) {
    double distance = 0.0;
    return m_components.Qry_NearestStripe(point, distance) != nullptr && distance <= reach ? this : nullptr;
  }
  // These keywords are compared exactly while dragging.
  for (const char* exact : {"ADDLANE", "ADDDIVIDER", "ADDSHOULDER", "REMOVE", "SETTEXT", "SETPROFILE"})
    if (keyword == exact)
      return Qry_Distance(point) < reach ? this : nullptr;
  return nullptr;
}

kShape* kStrt::Exec_Drop(event_OLEDrag& event)
{
  kDrawWndContext* context = event.context;
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(context, fallback);
  const double tolerance = HitTolerance(context);
  const double reach = 2.0 * tolerance;
  const WORD stripeProfile = ProfileOf(1.5 * tolerance);
  const WORD regionProfile = ProfileOf(2.0 * tolerance);
  const std::string keyword = event.Qry_Cmd();
  const std::string argument = event.Qry_Arg1();
  const SPoint point = event.Qry_Point();
  const auto stripeClone = [stripeProfile](const kSCStrp* stripe) -> std::unique_ptr<kShape> {
    if (stripe == nullptr)
      return nullptr;
    std::unique_ptr<kShape> clone = stripe->Clone();
    if (clone)
      clone->Qry_Style().SetProfile(stripeProfile);
    return clone;
  };

  std::unique_ptr<kShape> feedback;
  const bool settingName = TextUtil::EqualsNoCase(keyword, "SETTEXT") && TextUtil::EqualsNoCase(argument, "Street");
  if (TextUtil::EqualsNoCase(keyword, "SETPROFILE") || settingName || (keyword == "ADDSHOULDER" && argument == "BOTH"))
  {
    // 1. Both edges as one group, with the name's box at the pointer.
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    if (!m_components.Qry_EdgeStripes(first, last) || !CanMakeSymbolOfShapes())
      return nullptr;
    std::vector<std::unique_ptr<kShape>> members;
    members.push_back(first->Clone());
    members.push_back(last->Clone());
    if (settingName) {
      // e is twice the doubled tolerance rounded.
      const std::int64_t e = 2 * std::int64_t{RoundToInt(reach)};
      members.push_back(std::make_unique<kCfWrap>(point, SaturateCoordinate(kNameBoxWidthFactor * e),
                                                  SaturateCoordinate(kNameBoxHeightFactor * e)));
    }
    feedback = MakeSymbolOfShapes(std::move(members));
    if (feedback)
      feedback->Qry_Style().SetProfile(stripeProfile);
  } else if (keyword == "SETPATTERN") {
    // 2. The stripe's own preview of the pattern, on a paved street.
    double distance = 0.0;
    const kSCStrp* stripe = m_components.Qry_NearestStripe(point, distance);
    if (Qry_Surface() != kPaved || stripe == nullptr || distance >= reach)
      return nullptr;
    SDC* dc = Qry_EventDC(context);
    const double unitsPerPixel = dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
    const int touch = context != nullptr ? context->Qry_TouchFactor() : 1;
    feedback = stripe->Qry_DropFeedback(argument, point, unitsPerPixel, touch, scale);
    if (feedback)
      feedback->Qry_Style().SetProfile(stripeProfile);
  } else if (keyword == "ADDLANE") {
    // 3. The stripe a new lane would go beside.
    kStCompColl::Side side = kStCompColl::Side::Before;
    feedback = stripeClone(m_components.Qry_InsertionStripe(point, side));
  } else if (keyword == "ADDDIVIDER") {
    // 4. The divider's centre line, or the stripe at the centre.
    kStComp* centre = m_components.Qry_CentreElement();
    if (const auto* divider = dynamic_cast<const kSCDiv*>(centre)) {
      std::unique_ptr<CObject> made = divider->Qry_Figure().CreateShape();
      if (auto* shape = dynamic_cast<kShape*>(made.get())) {
        made.release();
        feedback.reset(shape);
        feedback->Qry_Style().SetProfile(regionProfile);
      }
    } else {
      feedback = stripeClone(dynamic_cast<const kSCStrp*>(centre));
    }
  } else if (keyword == "ADDSHOULDER") {
    // 5. The edge a shoulder would go inside.
    feedback = stripeClone(m_components.Qry_NearerEdgeStripe(point));
  } else if (keyword == "REMOVE") {
    // 6. The region that would go, as wide as it is up to the doubled tolerance.
    double distance = 0.0;
    const kSCRgn* region = m_components.Qry_NearestRegion(point, distance);
    if (region == nullptr)
      return nullptr;
    std::unique_ptr<CObject> made = region->Qry_Figure().CreateShape();
    if (auto* shape = dynamic_cast<kShape*>(made.get())) {
      made.release();
      feedback.reset(shape);
      const std::int32_t width = region->Qry_Width();
      feedback->Qry_Style().SetProfile(width < regionProfile ? static_cast<WORD>(std::max(width, 0)) : regionProfile);
    }
  }
  // Hidden or dashed stripes show as one solid line, except under a pattern being chosen.
  if (auto* stripe = dynamic_cast<kSCStrp*>(feedback.get()); stripe != nullptr && keyword != "SETPATTERN")
    stripe->Qry_Main().SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::SINGLESOLID, scale));
  return feedback.release();
}
