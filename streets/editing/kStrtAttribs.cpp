// The street's edit recipe and its attribute keywords: lane count and lane width, the arc
// measurements of the axis, region widths, dividers, names and the stripes of intersection areas.
#include "core/base/StringHelpers.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/events/event_shapeAttrib.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCShldr.h"
#include "streets/components/kSCStrp.h"
#include "streets/editing/StreetEditing.h"
#include "streets/street/kStrt.h"

#include <algorithm>

using namespace street_editing;

namespace {
constexpr int kMostLanes = 25;
constexpr double kNarrowestLaneFeet = 1.0;
constexpr double kWidestLaneFeet = 100.0;

// The attribute keywords the street handles itself.
enum class Keyword { kDimension, kRemoveRegion, kName, kRegionWidth, kDivider, kSuppressStripes, kOther };

Keyword KeywordOf(const std::string& attribute)
{
  // The event upper-cases its keyword.
  if (attribute == "SETDIMENSION")
    return Keyword::kDimension;
  if (attribute == "REMOVEREGION")
    return Keyword::kRemoveRegion;
  if (attribute == "SETNAME" || attribute == "SETTEXT")
    return Keyword::kName;
  if (attribute == "SETREGIONWIDTH")
    return Keyword::kRegionWidth;
  if (attribute == "SETDIVIDER")
    return Keyword::kDivider;
  if (attribute == "SUPPRESSSTRIPES")
    return Keyword::kSuppressStripes;
  return Keyword::kOther;
}

// The description of a region width change by the region's kind.
UINT RegionWidthTitle(const kSCRgn& region)
{
  if (dynamic_cast<const kSCLane*>(&region) != nullptr)
    return kSetLaneWidth;
  if (dynamic_cast<const kSCDiv*>(&region) != nullptr)
    return kSetDividerWidth;
  if (dynamic_cast<const kSCShldr*>(&region) != nullptr)
    return kSetShoulderWidth;
  return 0;
}

// The arc the axis is made of: the axis itself, or the only segment of a one-segment poly-arc.
olArc* SimplifiedArc(outlineFigure* axis)
{
  if (auto* arc = dynamic_cast<olArc*>(axis))
    return arc;
  auto* polyArc = dynamic_cast<olPolyArc*>(axis);
  if (polyArc != nullptr && polyArc->Qry_Parts().size() == 1)
    return polyArc->Qry_Parts().front().get();
  return nullptr;
}
}  // namespace

SRect kStrt::Qry_RedrawRect(kDrawWndContext* context, int flag) const
{
  SDC* dc = Qry_EventDC(context);
  return dc != nullptr ? Qry_InvalidBounds(*dc, flag) : Qry_Bounds();
}

void kStrt::InvalidateRedraw(kDrawWndContext* context) const
{
  if (context != nullptr)
    context->InvalidateWorldRect(Qry_RedrawRect(context, 1));
}

void kStrt::AddRecalc(ICmdMachine& machine) const
{
  machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
}

bool kStrt::BeginEdit(kDrawWndContext* context, Edit& edit)
{
  // Steps 1 and 2: the rectangle as it is, then the snapshot; without one nothing is changed.
  edit.before = Qry_RedrawRect(context, 0);
  edit.snapshot = SaveObjectToGlobalMem(*this);
  return static_cast<bool>(edit.snapshot);
}

void kStrt::FinishEdit(Edit& edit, kDrawWndContext* context, ICmdMachine& machine, UINT title,
                       const std::string& description, EditEnd end)
{
  // Steps 4 to 7.
  if (end == EditEnd::kLayoutAndRecalc)
    Exec_Layout();
  if (context != nullptr) {
    context->InvalidateWorldRect(edit.before);
    InvalidateRedraw(context);
  }
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(edit.snapshot);
  request.description = description;
  machine.Exec_AddCmd(std::move(request));
  if (end != EditEnd::kNeither)
    AddRecalc(machine);
}

void kStrt::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  kDrawWndContext* context = event.context;
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(context, fallback);
  Edit edit;
  switch (KeywordOf(event.Qry_Attrib())) {
  case Keyword::kDimension:
    Exec_SetDimension(event, machine);
    return;
  case Keyword::kRemoveRegion: {
    if (!BeginEdit(context, edit))
      return;
    // Recorded even when the identifier names no region.
    std::string label;
    if (auto* region = dynamic_cast<kSCRgn*>(m_components.Qry_ComponentById(static_cast<DWORD>(event.integer1))))
      label = m_components.Exec_RemoveRegionAt(region->Qry_Figure().Qry_Start());
    FinishEdit(edit, context, machine, kRemoveRegion, label, EditEnd::kLayoutAndRecalc);
    return;
  }
  case Keyword::kName:
    Exec_SetName(event.Qry_Value2(), std::nullopt, context, machine);
    return;
  case Keyword::kRegionWidth: {
    auto* region = dynamic_cast<kSCRgn*>(m_components.Qry_ComponentById(static_cast<DWORD>(event.integer1)));
    if (region == nullptr || event.integer2 < 1 || !BeginEdit(context, edit))
      return;
    region->SetWidth(event.integer2);
    FinishEdit(edit, context, machine, RegionWidthTitle(*region), "", EditEnd::kLayoutAndRecalc);
    return;
  }
  case Keyword::kDivider: {
    if (!BeginEdit(context, edit))
      return;
    if (event.integer1 == 0) {
      // Recorded even without a divider to remove.
      m_components.Exec_RemoveDivider();
      FinishEdit(edit, context, machine, kRemoveDivider, "", EditEnd::kLayoutAndRecalc);
      return;
    }
    const bool dividerSelected = dynamic_cast<kSCDiv*>(Qry_SelectedComponent()) != nullptr;
    if (dividerSelected) {
      // The divider is replaced: its selection goes, the new one takes it.
      kDrawWndContext windowless;
      m_components.Exec_DeselectAll(context != nullptr ? *context : windowless);
    }
    m_components.Exec_SetDivider(event.integer1, scale);
    if (kSCDiv* divider = m_components.Qry_Divider(); dividerSelected && divider != nullptr)
      m_components.Exec_Select(*divider);
    FinishEdit(edit, context, machine, kSetDivider, "", EditEnd::kLayoutAndRecalc);
    return;
  }
  case Keyword::kSuppressStripes: {
    if (!BeginEdit(context, edit))
      return;
    // Recorded even for an identifier of no area; the layout is left as it is.
    kStComp* area = event.integer1 > 0 ? m_components.Qry_ComponentById(static_cast<DWORD>(event.integer1)) : nullptr;
    if (area != nullptr && area->Qry_IsIntersection()) {
      area->SetAreaActive(event.integer2 != 0);
      // The user's choice: the intersection pass no longer decides it.
      area->SetFlag(kStComp::kFlagSet, kStComp::kAreaAutoActive, false);
    }
    FinishEdit(edit, context, machine, event.integer2 != 0 ? kHideStripes : kShowStripes, "", EditEnd::kRecalcOnly);
    return;
  }
  case Keyword::kOther:
    Exec_AttribEvent(event, machine);
    return;
  }
}

void kStrt::Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine)
{
  kDrawWndContext* context = event.context;
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(context, fallback);
  // Dimension keys are compared exactly.
  const std::string key = event.Qry_Value2();
  const int value = event.integer1;
  Edit edit;
  if (key == "_rows_") {
    const int wanted = std::clamp(value, 1, kMostLanes);
    const int count = m_components.Qry_LaneCount();
    if (wanted == count || !BeginEdit(context, edit))
      return;
    // Each new lane goes to the side with fewer lanes.
    for (int i = count; i < wanted; ++i)
      m_components.Exec_AddLaneAt(m_laneWidth, scale, std::nullopt);
    for (int i = wanted; i < count; ++i)
      m_components.Exec_RemoveLane();
    FinishEdit(edit, context, machine, wanted > count ? kAddLane : kRemoveLane, "", EditEnd::kLayoutAndRecalc);
  } else if (key == "_width_") {
    const int narrowest = scale.UnitsToLogical(kNarrowestLaneFeet, kDgmScale::kFoot);
    const int widest = scale.UnitsToLogical(kWidestLaneFeet, kDgmScale::kFoot);
    const std::int32_t width = std::clamp(value, narrowest, std::max(narrowest, widest));
    if (width == m_laneWidth || !BeginEdit(context, edit))
      return;
    SetDefaultLaneWidth(width);
    FinishEdit(edit, context, machine, kSetLaneWidth, "", EditEnd::kLayoutAndRecalc);
  } else if (key == "_length_") {
    Exec_SetLength(value, context, machine);
  } else if (key == "_radius_" || key == "_chord_" || key == "_ordinate_") {
    Exec_SetArcMeasurement(key, value, static_cast<DWORD>(event.integer2), context, machine);
  }
}

void kStrt::Exec_SetLength(int value, kDrawWndContext* context, ICmdMachine& machine)
{
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(context, fallback);
  outlineFigure* axis = m_axis.Qry_Inner();
  olArc* arc = axis != nullptr && axis->Qry_IsStraight() ? SimplifiedArc(axis) : nullptr;
  Edit edit;
  if (arc == nullptr || !BeginEdit(context, edit))
    return;
  const SPoint oldStart = arc->Qry_Start();
  const SPoint oldEnd = arc->Qry_End();
  if (arc->Exec_SetMeasurement(scale, "_length_", value) == 0)
    return;
  // The end an intersection lies at stays in place, when the areas lie at one end only.
  bool atStart = false;
  bool atEnd = false;
  for (const kStComp* area : m_components.Qry_Intersections()) {
    atStart = atStart || area->Qry_AreaKind() == 1;
    atEnd = atEnd || area->Qry_AreaKind() == 2;
  }
  if (atStart != atEnd) {
    const SPoint kept = atStart ? oldStart : oldEnd;
    const SPoint moved = atStart ? arc->Qry_Start() : arc->Qry_End();
    arc->Exec_Offset(static_cast<int>(std::int64_t{kept.x} - moved.x),
                     static_cast<int>(std::int64_t{kept.y} - moved.y));
  }
  FinishEdit(edit, context, machine, 0, "", EditEnd::kLayoutAndRecalc);
}

void kStrt::Exec_SetArcMeasurement(const std::string& key, int value, DWORD stripeId, kDrawWndContext* context,
                                   ICmdMachine& machine)
{
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(context, fallback);
  auto* stripe = dynamic_cast<kSCStrp*>(m_components.Qry_ComponentById(stripeId));
  const outlineFigure* simplified = stripe != nullptr ? stripe->Qry_Secondary().Qry_Simplified() : nullptr;
  const auto* secondaryArc = dynamic_cast<const olArc*>(simplified);
  Edit edit;
  if (secondaryArc == nullptr || !BeginEdit(context, edit))
    return;
  olArc arc(*secondaryArc);
  if (arc.Exec_SetMeasurement(scale, key, value) == 0)
    return;
  // The stripe's signed offset, walking the list from half the total width as the layout does.
  std::int64_t offset = Qry_TotalWidth() / 2;
  std::int64_t stripeOffset = 0;
  for (const auto& member : m_components.Qry_Members()) {
    const auto* component = dynamic_cast<const kStComp*>(member.get());
    if (component == nullptr)
      continue;
    const std::int64_t width = component->Qry_Width();
    if (component == stripe)
      stripeOffset = offset - width / 2;
    offset -= width;
  }
  // The axis lies the stripe's offset back from the changed arc.
  std::unique_ptr<outlineFigure> axis = arc.Qry_Offset(-static_cast<double>(stripeOffset));
  if (auto* axisArc = dynamic_cast<olArc*>(m_axis.Qry_Inner()); axis && axisArc != nullptr) {
    // An arc axis becomes the one arc through the new figure's ends and middle (a poly-arc's own
    // SetEndsFrom does the same; an arc's keeps its bend).
    *axisArc = olArc(axis->Qry_Start(), axis->Qry_End(), axis->Qry_MidPoint());
  } else if (axis) {
    m_axis.SetEndsFrom(*axis);
  }
  FinishEdit(edit, context, machine, 0, "", EditEnd::kLayoutAndRecalc);
}

void kStrt::Exec_SetName(const std::string& name, const std::optional<SPoint>& placeAt, kDrawWndContext* context,
                         ICmdMachine& machine)
{
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  kSCName* label = m_components.Qry_NameComponent();
  if (label == nullptr) {
    auto made = std::make_unique<kSCName>(name, machine.Qry_Drawing(), machine.Qry_IdPath());
    label = made.get();
    m_components.SetNameComponent(std::move(made));
    // A label takes its place from its constructor: this does nothing for it.
    label->SetGeometry(m_axis, 0);
  } else {
    if (context != nullptr)
      label->Exec_InvalidateIn(*context, 0);
    label->SetText(name);
  }
  if (placeAt) {
    if (context != nullptr)
      label->Exec_InvalidateIn(*context, 0);
    label->Exec_PlaceAt(m_axis, *placeAt);
  }
  if (context != nullptr)
    label->Exec_InvalidateIn(*context, 0);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kSetName);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
