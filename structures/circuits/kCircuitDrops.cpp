// Wires and inline elements dropped onto a circuit from the symbol side bar: where a new wire runs
// (across the circuit at the dropped angle, between the wires it meets), which wire an inline
// element goes into and where, the line symbol taken from the library, the drag-over previews, and
// each drop as one undoable step.
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/circuits/ceInline.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/editing/EditingContext.h"
#include "structures/joins/CompoundMembers.h"
#include "structures/joins/CrossingPlacement.h"
#include "structures/joins/LibrarySymbol.h"
#include "structures/joins/MorphRecord.h"
#include "structures/joins/SpanOnLine.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr UINT kAddWireTitle = 5008;
constexpr UINT kAddItemTitle = 5009;
// An inline element whose payload length does not parse is half an inch long (world unit 4).
constexpr double kDefaultInlineInches = 0.5;
constexpr std::int32_t kInchUnit = 4;
}  // namespace

std::int32_t kCircuit::Qry_NewWireLength(const kDgmScale& scale)
{
  return scale.GetLengthSetting("Circuit", "NewWireLength", "2 in", 28880);
}

SPoint kCircuit::ToWorld(const SPoint& point) const
{
  return m_rotation != 0.0 ? TurnedAbout(point, m_rotation, m_members.Qry_WireBounds().Qry_Center()) : point;
}

kCircuit::WirePlacement kCircuit::Qry_NewWirePlacement(const SPoint& drop, double radians, const kDgmScale& scale,
                                                       double tolerance) const
{
  // The probe reaches well beyond the circuit: twice its width and height and 1000 more.
  const SRect bounds = Qry_Bounds();
  CrossingRequest request;
  request.point = ToLocal(drop);
  request.radians = radians;
  request.reach = 2 * (std::int64_t{bounds.Width()} + std::abs(std::int64_t{bounds.Height()})) + 1000;
  request.half = static_cast<double>(Qry_NewWireLength(scale) / 2);
  request.snapTolerance = tolerance;
  std::vector<olLn> lines;
  for (const ceWire* wire : Qry_WireList())
    lines.push_back(wire->Qry_Line());
  const CrossingPlacement placed = PlaceAcross(request, lines);
  WirePlacement placement;
  placement.localStart = placed.start;
  placement.localEnd = placed.end;
  placement.worldStart = ToWorld(placed.start);
  placement.worldEnd = ToWorld(placed.end);
  placement.startJoined = placed.startPartner >= 0;
  placement.endJoined = placed.endPartner >= 0;
  return placement;
}

bool kCircuit::Qry_InlinePlacement(const event_OLEDrag& event, DWORD& wireId, double& position, double& length) const
{
  // 1. The payload's length as a length with unit words; half an inch when it does not parse.
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  int parsed = 0;
  length = scale.ParseLengthTextInvariant(event.Qry_Arg1(), parsed, true)
               ? parsed
               : scale.UnitsToLogical(kDefaultInlineInches, kInchUnit);
  // 2. The first wire whose line passes near the point, in the local frame.
  const SPoint p = ToLocal(event.Qry_Point());
  const double tolerance = DropTolerance(event.context);
  for (const ceWire* wire : Qry_WireList()) {
    const olLn line = wire->Qry_Line();
    if (!line.Qry_HitTest(p, std::max(tolerance, wire->Qry_Width() / 2 + 1.0)))
      continue;
    wireId = wire->Qry_Id();
    // 3. At the point along the wire; in the middle for no length (or a wire without one).
    const double wireLength = line.Qry_Length();
    position = length > 0.0 && wireLength > 0.0 ? line.Qry_DistanceFromStart(p) / wireLength : 0.5;
    return true;
  }
  return false;
}

bool kCircuit::Qry_InlineSegment(const event_OLEDrag& event, olLn& segment) const
{
  DWORD wireId = 0;
  double position = 0.0;
  double length = 0.0;
  kShape* member = nullptr;
  if (!Qry_InlinePlacement(event, wireId, position, length) || !m_members.Lookup(wireId, member))
    return false;
  const auto* wire = dynamic_cast<const ceWire*>(member);
  if (wire == nullptr)
    return false;
  segment = SpanAboutPoint(wire->Qry_Line(), ToLocal(event.Qry_Point()), length);
  segment = olLn(ToWorld(segment.Qry_Start()), ToWorld(segment.Qry_End()));
  return true;
}

DWORD kCircuit::Exec_AddInline(DWORD wireId, double position, std::unique_ptr<kShape> symbol)
{
  kShape* member = nullptr;
  const auto* wire = m_members.Lookup(wireId, member) ? dynamic_cast<const ceWire*>(member) : nullptr;
  auto* lineSymbol = dynamic_cast<kLnSymb*>(symbol.get());
  if (wire == nullptr || lineSymbol == nullptr)
    return 0;
  symbol.release();
  const double length = lineSymbol->Qry_Length();
  auto element =
      std::make_unique<ceInline>(wireId, wire->Qry_WorldLine(), position, length, std::unique_ptr<kLnSymb>(lineSymbol));
  // The element takes the symbol's look, the symbol keeps none of its own; then the circuit's style.
  lineSymbol->Qry_Style().Exec_CopyTo(element->Qry_Style());
  lineSymbol->Qry_Style().DeleteRest(true);
  element->SetStyle(Qry_Style());
  const DWORD id = m_members.AddTail(std::move(element));
  Exec_Recalc();
  return id;
}

void kCircuit::Exec_SelectNew(DWORD id, kDrawWndContext* context, ICmdMachine& machine)
{
  SelectNewMember(m_members, id, context, machine);
}

void kCircuit::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop)
    return;
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  if (keyword != "ADDWIRE" && keyword != "ADDINLINE")
    return;
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  Exec_InvalidateWhole(event.context);
  if (keyword == "ADDWIRE") {
    const double radians = AtoiClamped(event.Qry_Arg1()) * kPi / 180.0;
    const WirePlacement placed = Qry_NewWirePlacement(event.Qry_Point(), radians, scale, DropTolerance(event.context));
    auto wire = std::make_unique<ceWire>(placed.localStart, placed.localEnd);
    wire->SetStyle(Qry_Style());
    const DWORD id = m_members.AddTail(std::move(wire));
    Exec_SortWires();
    Exec_Recalc();
    Exec_SelectNew(id, event.context, machine);
    RecordMorphShape(machine, std::move(snapshot), kAddWireTitle);
    return;
  }
  DWORD wireId = 0;
  double position = 0.0;
  double length = 0.0;
  if (Qry_InlinePlacement(event, wireId, position, length)) {
    // The payload's length chose the place; the element takes the symbol's own length.
    if (const DWORD id = Exec_AddInline(wireId, position, LibrarySymbol(event.Qry_Arg4(), scale)); id != 0)
      Exec_SelectNew(id, event.context, machine);
  }
  // The step is recorded even when nothing was added.
  RecordMorphShape(machine, std::move(snapshot), kAddItemTitle);
}

kShape* kCircuit::Qry_DropTarget(event_OLEDrag& event)
{
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  const double tolerance = DropTolerance(event.context);
  if (keyword == "ADDWIRE") {
    const kDgmScale fallback;
    const WirePlacement placed = Qry_NewWirePlacement(event.Qry_Point(), AtoiClamped(event.Qry_Arg1()) * kPi / 180.0,
                                                      EventScale(event.context, fallback), tolerance);
    // The new wire's band, at least 2 wide, must meet the wires' bounds.
    ceWire probe(placed.localStart, placed.localEnd);
    probe.Qry_Style().SetProfile(static_cast<WORD>(std::clamp<int>(Qry_Style().Qry_RawProfile(), 2, 0xFFFF)));
    SRect common;
    if (common.Intersect(probe.Qry_LocalBounds(), m_members.Qry_WireBounds()))
      return this;
  }
  return keyword == "ADDINLINE" && Qry_IsNear(event.Qry_Point(), tolerance) ? this : nullptr;
}

kShape* kCircuit::Exec_Drop(event_OLEDrag& event)
{
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  const double tolerance = DropTolerance(event.context);
  if (keyword == "ADDWIRE") {
    const WirePlacement placed =
        Qry_NewWirePlacement(event.Qry_Point(), AtoiClamped(event.Qry_Arg1()) * kPi / 180.0, scale, tolerance);
    // The wire where the drop would put it: recalculated in a copy of the circuit, then taken out.
    auto wire = std::make_unique<ceWire>(placed.localStart, placed.localEnd);
    wire->SetReferenceLine(olLn(placed.worldStart, placed.worldEnd));
    wire->Qry_Style().SetProfile(static_cast<WORD>(std::clamp<int>(Qry_Style().Qry_RawProfile(), 0, 0xFFFF)));
    kCircuit copy(*this);
    const DWORD id = copy.m_members.AddTail(std::move(wire));
    copy.Exec_Recalc();
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(copy.m_members.Exec_Detach(id));
    return shapes.front() ? new kRSymb(shapes) : nullptr;
  }
  olLn segment;
  if (keyword != "ADDINLINE" || !Qry_InlineSegment(event, segment))
    return nullptr;
  // Two lines along the segment, twice the drop tolerance's half to either side.
  return SpanDropPreview(segment, tolerance).release();
}
