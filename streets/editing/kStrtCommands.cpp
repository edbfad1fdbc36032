// The street's commands and keys: the profile of the axis (line, arc, double and triple arc, offset
// arc, segment split and merge), the properties, the commands the street reports applicable, the
// next street name on F5 and Delete of the selected component.
#include "core/app/CEditorInstance.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/viColor.h"
#include "core/language/LoadResString.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/events/event_shapeAttrib.h"
#include "streets/components/kSCRgn.h"
#include "streets/components/kSCStrp.h"
#include "streets/editing/StreetEditing.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <array>

using namespace street_editing;

namespace {
constexpr UINT kF5 = 0x74;
constexpr UINT kDeleteKey = 0x2E;
// The document's list of street names.
constexpr const char* kStreetNames = "STREET";
// The arc profile bends by this share of the chord.
constexpr double kArcBend = 0.125;
// The offset arc: a lane-width share of TravelLaneWidth (fallback 50), at most a quarter chord,
// with the transition ratio and position handed to the figure as they are.
constexpr int kFallbackLaneWidth = 50;
constexpr double kOffsetLaneShare = 0.75;
constexpr double kOffsetChordShare = 0.25;
constexpr double kOffsetArcRatio = 1.33;
constexpr double kOffsetArcPosition = 0.5;
// The commands a street reports applicable, with the lane width text.
constexpr std::array<UINT, 7> kWidthCommands{33203, 33204, 33205, 33206, 33209, 33218, 33219};

// What a key event does.
enum class KeyAction { kCharacter, kNextName, kDeleteSelected, kOtherWithSelection, kOther };

KeyAction KeyActionOf(const event_keyboard& event, bool selected)
{
  if (event.kind == event_keyboard::kCharacter)
    return KeyAction::kCharacter;
  if (event.code == kF5)
    return KeyAction::kNextName;
  if (selected)
    return event.code == kDeleteKey ? KeyAction::kDeleteSelected : KeyAction::kOtherWithSelection;
  return KeyAction::kOther;
}

SPointArray PointsOf(std::initializer_list<SPoint> points)
{
  SPointArray array;
  for (const SPoint& point : points)
    array.Add(point);
  return array;
}
}  // namespace

std::unique_ptr<outlineFigure> kStrt::Qry_ProfileFigure(UINT command, const SPoint& point, const kDgmScale& scale) const
{
  const outlineFigure* axis = Qry_Axis();
  if (axis == nullptr)
    return nullptr;
  const SPoint a = axis->Qry_Start();
  const SPoint b = axis->Qry_End();
  const olLn chord(a, b);
  const double c = chord.Qry_Length();
  const outlineFigure* simplified = axis->Qry_Simplified();
  switch (command) {
  case Commands::kLineProfile:
    return std::make_unique<olLn>(a, b);
  case Commands::kArcProfile:
    // Through the point an eighth of the chord off the chord's middle.
    return std::make_unique<olArc>(a, b, chord.Qry_PerpendicularPoint(chord.Qry_MidPoint(), c * kArcBend));
  case Commands::kDoubleArcProfile:
    return std::make_unique<olPolyArc>(PointsOf({a, axis->Qry_MidPoint(), b}));
  case Commands::kTripleArcProfile: {
    const double length = axis->Qry_Length();
    return std::make_unique<olPolyArc>(
        PointsOf({a, axis->Qry_PointAtDistance(length / 3.0), axis->Qry_PointAtDistance(length * 2.0 / 3.0), b}));
  }
  case Commands::kOffsetArcProfile: {
    const int laneWidth = scale.GetLengthSetting("StreetDefaults", "TravelLaneWidth", "10 ft", kFallbackLaneWidth);
    const double offset = std::min(kOffsetLaneShare * laneWidth, kOffsetChordShare * c);
    const olArc base(a, b, std::uint8_t{0}, SPoint(0, 0));
    return std::make_unique<olOffsetArc>(base, offset, kOffsetArcRatio, kOffsetArcPosition);
  }
  case Commands::kSplitSegment:
  case Commands::kMergeSegments: {
    // Only a poly-arc of two segments or more is split or merged, at the grip the menu recorded.
    const auto* polyArc = dynamic_cast<const olPolyArc*>(simplified);
    if (polyArc == nullptr)
      return nullptr;
    auto copy = std::make_unique<olPolyArc>(*polyArc);
    if (command == Commands::kSplitSegment)
      copy->SplitAt(point);
    else
      copy->RemoveVertex(point);
    return copy;
  }
  default:
    return nullptr;
  }
}

void kStrt::Exec_SetProfile(UINT command, const SPoint& point, kDrawWndContext* context, ICmdMachine& machine)
{
  // 1. The axis alone is the snapshot of a profile change.
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return;
  const outlineFigure* axis = Qry_Axis();
  if (command == Commands::kSplitSegment && axis != nullptr &&
      dynamic_cast<const olArc*>(axis->Qry_Simplified()) != nullptr)
    command = Commands::kDoubleArcProfile;
  // 2. The new axis; 3. none frees the snapshot.
  const kDgmScale fallback;
  std::unique_ptr<outlineFigure> figure = Qry_ProfileFigure(command, point, EventScale(context, fallback));
  if (!figure)
    return;
  if (context != nullptr)
    context->InvalidateWorldRect(Qry_RedrawRect(context, 0));
  SetAxis(std::move(figure));
  Exec_ResetHandles();
  Exec_Layout();
  InvalidateRedraw(context);
  const bool segmentCommand = command == Commands::kSplitSegment || command == Commands::kMergeSegments;
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", segmentCommand ? command : kSetProfile);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
  AddRecalc(machine);
}

void kStrt::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  switch (event.command) {
  case Commands::kLineProfile:
  case Commands::kArcProfile:
  case Commands::kDoubleArcProfile:
  case Commands::kTripleArcProfile:
  case Commands::kOffsetArcProfile:
  case Commands::kSplitSegment:
  case Commands::kMergeSegments:
    Exec_SetProfile(event.command, event.Qry_Point(), event.context, machine);
    return;
  case Commands::kProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kShapeProperties);
    request.pages = {kLinePage};
    viColor fill;
    if (Qry_Style().Qry_FillColor(fill))
      request.pages.push_back(kInteriorPage);
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  default: {
    CountingMachine counting(machine);
    Exec_CmdEvent(event, counting);
    if (counting.Qry_Added() > 0)
      AddRecalc(machine);
    return;
  }
  }
}

bool kStrt::Qry_CommandEnabled(UINT command, std::string& text)
{
  if (kStComp* selected = Qry_SelectedComponent())
    return selected->Qry_CommandEnabled(command, text);
  if (std::find(kWidthCommands.begin(), kWidthCommands.end(), command) != kWidthCommands.end()) {
    text = LoadResString(kSetLaneWidth);
    return true;
  }
  return kShape::Qry_CommandEnabled(command, text);
}

void kStrt::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  kStComp* selected = Qry_SelectedComponent();
  switch (KeyActionOf(event, selected != nullptr)) {
  case KeyAction::kCharacter:
    Exec_KeyboardEvent(event, machine);
    return;
  case KeyAction::kNextName: {
    const CEditorInstance* editor = event.context != nullptr ? event.context->Qry_EditorInstance() : nullptr;
    const std::string next = editor != nullptr ? editor->GetNextDocPropValue(kStreetNames, Qry_NameText()) : "";
    if (next.empty())
      return;
    event_shapeAttrib name(event.context, "SETNAME", "", next, "", 0, 0, 0);
    Ntfy_event(name, machine);
    return;
  }
  case KeyAction::kDeleteSelected:
    Exec_DeleteSelected(*selected, event.context, machine);
    return;
  case KeyAction::kOtherWithSelection:
    return;
  case KeyAction::kOther: {
    CountingMachine counting(machine);
    Exec_KeyboardEvent(event, counting);
    if (counting.Qry_Added() > 0)
      AddRecalc(machine);
    return;
  }
  }
}

void kStrt::Exec_DeleteSelected(kStComp& selected, kDrawWndContext* context, ICmdMachine& machine)
{
  if (auto* stripe = dynamic_cast<kSCStrp*>(&selected)) {
    // The stripe is hidden from its start on; the pattern goes on through the window's pixel size.
    if (context == nullptr || !context->HasDC())
      return;
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    if (!snapshot)
      return;
    stripe->Exec_SetPatternAt("INVISIBLE", stripe->Qry_Secondary().Qry_Start(), *context);
    InvalidateRedraw(context);
    CmdRequest request = machine.MakeRequest("kCmdMorphShape", kSetStripePattern);
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  auto* region = dynamic_cast<kSCRgn*>(&selected);
  Edit edit;
  if (region == nullptr || !BeginEdit(context, edit))
    return;
  const std::string label = m_components.Exec_RemoveRegionAt(region->Qry_Figure().Qry_Start());
  FinishEdit(edit, context, machine, 0, label, EditEnd::kLayoutAndRecalc);
}
