// Ruled lines and tags dropped onto a form layout: where a new line runs (across the layout at the
// dropped angle, between the lines it meets), which vertical line a tag goes onto and where, the
// line symbol taken from the library, the drag-over previews, and each drop as one undoable step.
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/editing/EditingContext.h"
#include "structures/formlayout/flInline.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/joins/CompoundMembers.h"
#include "structures/joins/CrossingPlacement.h"
#include "structures/joins/LibrarySymbol.h"
#include "structures/joins/MorphRecord.h"
#include "structures/joins/SpanOnLine.h"

#include <algorithm>

namespace {
constexpr UINT kAddLineTitle = 5210;
constexpr UINT kAddTagTitle = 5211;
// A tag length that does not parse: a tenth of an inch to place, half an inch to preview (world unit 4).
constexpr double kPlacementInches = 0.1;
constexpr double kPreviewInches = 0.5;
constexpr std::int32_t kInchUnit = 4;

// The tag length of the drop's first argument, the inches given when it does not parse.
double TagLength(const event_OLEDrag& event, double inches)
{
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  int parsed = 0;
  return scale.ParseLengthTextInvariant(event.Qry_Arg1(), parsed, true) ? parsed
                                                                        : scale.UnitsToLogical(inches, kInchUnit);
}

// The first vertical line, in list order, whose placed segment passes within the tolerance (at
// least its half thickness and one) of the point; null for none.
const flLine* HitVerticalLine(const std::vector<flLine*>& lines, const SPoint& point, double tolerance)
{
  for (const flLine* line : lines)
    if (line->Qry_IsVertical() &&
        line->Qry_Line().Qry_HitTest(point, std::max(tolerance, line->Qry_Thickness() / 2 + 1.0)))
      return line;
  return nullptr;
}

// Where the "ADDLINE" drop puts its line: at the first argument's whole degrees, with the window's
// drop tolerance.
kFormLayout::LinePlacement DropPlacement(const kFormLayout& layout, const event_OLEDrag& event)
{
  const kDgmScale fallback;
  return layout.Qry_LinePlacement(event.Qry_Point(), AtoiClamped(event.Qry_Arg1()) * kPi / 180.0,
                                  EventScale(event.context, fallback), DropTolerance(event.context));
}
}  // namespace

kFormLayout::LinePlacement kFormLayout::Qry_LinePlacement(const SPoint& drop, double radians, const kDgmScale& scale,
                                                          double tolerance) const
{
  // The probe reaches well beyond the layout: twice its width and height and 1000 more.
  const SRect bounds = Qry_Bounds();
  CrossingRequest request;
  request.point = drop;
  request.radians = radians;
  request.reach = 2 * (std::int64_t{bounds.Width()} + std::abs(std::int64_t{bounds.Height()})) + 1000;
  // Half the new line's length, in integer division.
  request.half = static_cast<double>(scale.GetLengthSetting("FormLayout", "NewLineLength", "2 in", 28880) / 2);
  request.snapTolerance = tolerance;
  std::vector<olLn> lines;
  for (const flLine* line : Qry_LineMembers())
    lines.push_back(line->Qry_Line());
  const CrossingPlacement placed = PlaceAcross(request, lines);
  return {placed.start, placed.end, placed.startPartner >= 0, placed.endPartner >= 0};
}

bool kFormLayout::Qry_TagPlacement(const event_OLEDrag& event, DWORD& lineId, double& position, double& length) const
{
  length = TagLength(event, kPlacementInches);
  const flLine* line = HitVerticalLine(Qry_LineMembers(), event.Qry_Point(), DropTolerance(event.context));
  if (line == nullptr)
    return false;
  lineId = line->Qry_Id();
  // At the point along the line; in the middle for no length (or a line without one).
  const olLn placed = line->Qry_Line();
  const double lineLength = placed.Qry_Length();
  position = length > 0.0 && lineLength > 0.0 ? placed.Qry_DistanceFromStart(event.Qry_Point()) / lineLength : 0.5;
  return true;
}

bool kFormLayout::Qry_TagPreview(const event_OLEDrag& event, olLn& span) const
{
  const double length = TagLength(event, kPreviewInches);
  const flLine* line = HitVerticalLine(Qry_LineMembers(), event.Qry_Point(), DropTolerance(event.context));
  if (line == nullptr)
    return false;
  span = SpanAboutPoint(line->Qry_Line(), event.Qry_Point(), length);
  return true;
}

void kFormLayout::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop)
    return;
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  if (keyword != "ADDLINE" && keyword != "ADDTAG")
    return;
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 1);
  if (keyword == "ADDLINE") {
    const LinePlacement placed = DropPlacement(*this, event);
    auto line = std::make_unique<flLine>(placed.start, placed.end);
    line->SetStyle(Qry_Style());
    const DWORD id = m_members.AddTail(std::move(line));
    Exec_SortLines();
    Exec_Recalc();
    SelectNewMember(m_members, id, event.context, machine);
    RecordMorphShape(machine, std::move(snapshot), kAddLineTitle);
    return;
  }
  DWORD lineId = 0;
  double position = 0.0;
  double length = 0.0;
  kShape* host = nullptr;
  if (Qry_TagPlacement(event, lineId, position, length) && m_members.Lookup(lineId, host)) {
    // The argument's length chose the place; the tag takes the line symbol's own length.
    std::unique_ptr<kShape> symbol = LibrarySymbol(event.Qry_Arg4(), scale);
    auto* label = dynamic_cast<kLnSymb*>(symbol.get());
    if (label != nullptr) {
      symbol.release();
      auto tag =
          std::make_unique<flInline>(static_cast<std::int32_t>(lineId), static_cast<flLine*>(host)->Qry_JoinedLine(),
                                     position, label->Qry_Length(), std::unique_ptr<kLnSymb>(label));
      // The tag takes the symbol's look, which the label keeps none of; its properties; then the
      // layout's style.
      label->Qry_Style().Exec_CopyTo(tag->Qry_Style());
      label->Qry_Style().DeleteRest(true);
      tag->CopyProperties(*label);
      tag->SetStyle(Qry_Style());
      const DWORD id = m_members.AddTail(std::move(tag));
      Exec_Recalc();
      SelectNewMember(m_members, id, event.context, machine);
    }
  }
  // The step is recorded even when nothing was added.
  RecordMorphShape(machine, std::move(snapshot), kAddTagTitle);
}

kShape* kFormLayout::Qry_DropTarget(event_OLEDrag& event)
{
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  const double tolerance = DropTolerance(event.context);
  if (keyword == "ADDLINE") {
    const LinePlacement placed = DropPlacement(*this, event);
    // The new line's band, at least 2 thick, must meet the lines' bounds.
    flLine probe(placed.start, placed.end);
    probe.Qry_Style().SetProfile(static_cast<WORD>(std::clamp<int>(Qry_Style().Qry_RawProfile(), 2, 0xFFFF)));
    SRect common;
    if (common.Intersect(probe.Qry_RectBounds(), m_members.Qry_LineBounds()))
      return this;
  }
  return keyword == "ADDTAG" && Qry_IsNear(event.Qry_Point(), tolerance) ? this : nullptr;
}

kShape* kFormLayout::Exec_Drop(event_OLEDrag& event)
{
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  if (keyword == "ADDLINE") {
    const LinePlacement placed = DropPlacement(*this, event);
    auto* preview = new kLnWrap(std::make_unique<olLn>(placed.start, placed.end));
    preview->Qry_Style().SetProfile(static_cast<WORD>(std::clamp<int>(Qry_Style().Qry_RawProfile(), 0, 0xFFFF)));
    return preview;
  }
  olLn span;
  if (keyword != "ADDTAG" || !Qry_TagPreview(event, span))
    return nullptr;
  // Two lines along the span at twice the half tolerance to either side.
  return SpanDropPreview(span, DropTolerance(event.context)).release();
}
