// Walls, doors and windows dropped onto a structure from the symbol side bar: where a new wall runs
// (across the structure at the dropped angle, from one crossed wall to the next), which wall an
// element goes into and where, the drag-over feedback, and the drop itself as one undoable step.
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/tables/ShapeProperties.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "structures/editing/EditingContext.h"
#include "structures/joins/CompoundMembers.h"
#include "structures/joins/CrossingPlacement.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallElementMaker.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <cmath>
#include <numbers>

namespace {
constexpr UINT kAddWallTitle = 5006;
// The element preview's fill.
constexpr COLORREF kPreviewFill = 0xFF00FF;
}  // namespace

std::int32_t scStructure::Qry_NewWallLength(const kDgmScale& scale)
{
  return scale.GetLengthSetting("Structure", "NewWallLength", "10 ft", 7620);
}

bool scStructure::Qry_NewWallPlacement(const SPoint& drop, int degrees, double tolerance, std::int32_t length,
                                       SPoint& start, SPoint& end) const
{
  // The probe reaches well beyond the structure: twice its width and height and 1000 more.
  const SRect bounds = Qry_Bounds();
  CrossingRequest request;
  request.point = ToLocal(drop);
  request.radians = degrees * std::numbers::pi / 180.0;
  request.reach = 2 * (std::int64_t{bounds.Width()} + std::abs(std::int64_t{bounds.Height()})) + 1000;
  request.half = length / 2;
  request.snapTolerance = tolerance;
  request.snapAtTolerance = true;
  std::vector<olLn> lines;
  for (const seWall* wall : Qry_Walls())
    lines.push_back(wall->Qry_CentreLine());
  const CrossingPlacement placed = PlaceAcross(request, lines);
  start = placed.start;
  end = placed.end;
  return start != end;
}

bool scStructure::Qry_ElementPlacement(const SPoint& drop, const std::string& widthText, double tolerance,
                                       const kDgmScale& scale, DWORD& wallId, double& position, double& width) const
{
  // The width as a length with unit words; 3 ft when it does not parse.
  int parsed = 0;
  width = scale.ParseLengthTextInvariant(widthText, parsed, true) ? parsed : scale.UnitsToLogical(3.0, 2);
  const SPoint p = ToLocal(drop);
  for (const seWall* wall : Qry_Walls()) {
    const olLn& line = wall->Qry_CentreLine();
    const double reach = std::max(tolerance, (wall->Qry_Thickness() >> 1) + 1.0);
    if (!line.Qry_HitTest(p, reach))
      continue;
    wallId = wall->Qry_Id();
    // A wall without length has no place along it but its middle.
    const double length = line.Qry_Length();
    position = width <= 0.0 || length == 0.0 ? 0.5 : SPoint::Distance(line.Qry_Start(), p) / length;
    return true;
  }
  return false;
}

void scStructure::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop)
    return;
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  const double tolerance = DropTolerance(event.context);
  if (keyword == "ADDWALL") {
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    SPoint start;
    SPoint end;
    if (Qry_NewWallPlacement(event.Qry_Point(), AtoiClamped(event.Qry_Arg1()), tolerance, Qry_NewWallLength(scale),
                             start, end))
    {
      auto wall = std::make_unique<seWall>(start, end);
      wall->SetStyle(Qry_WallStyle(Qry_Style()));
      const DWORD id = m_members.AddTail(std::move(wall));
      Exec_SortWalls();
      Exec_Recalc();
      SelectNewMember(m_members, id, event.context, machine);
    }
    Exec_RecordMorph(machine, std::move(snapshot), kAddWallTitle);
    return;
  }
  const ElementDropRow* row = FindElementDrop(keyword);
  if (row == nullptr)
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  DWORD wallId = 0;
  double position = 0.0;
  double width = 0.0;
  kShape* host = nullptr;
  if (CanMakeWallElements() &&
      Qry_ElementPlacement(event.Qry_Point(), event.Qry_Arg1(), tolerance, scale, wallId, position, width) &&
      m_members.Lookup(wallId, host))
  {
    if (const auto* wall = dynamic_cast<const seWall*>(host)) {
      if (std::unique_ptr<seWallElement> element =
              MakeWallElement(*row, static_cast<std::int32_t>(wallId), wall->Qry_RefLine(), position, width))
      {
        element->SetProperty(kPropS1, event.Qry_Arg2());
        element->SetStyle(Qry_WallStyle(Qry_Style()));
        const DWORD id = m_members.AddTail(std::move(element));
        Exec_Recalc();
        SelectNewMember(m_members, id, event.context, machine);
      }
    }
  }
  Exec_RecordMorph(machine, std::move(snapshot), row->title);
}

kShape* scStructure::Qry_DropTarget(event_OLEDrag& event)
{
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  const double tolerance = DropTolerance(event.context);
  if (keyword == "ADDWALL") {
    const kDgmScale fallback;
    SPoint start;
    SPoint end;
    if (!Qry_NewWallPlacement(event.Qry_Point(), AtoiClamped(event.Qry_Arg1()), tolerance,
                              Qry_NewWallLength(EventScale(event.context, fallback)), start, end))
      return nullptr;
    // The new wall's footprint, at least 2 thick, must meet the walls' bounds.
    seWall probe(start, end);
    probe.Qry_Style().SetProfile(static_cast<WORD>(std::clamp(Qry_Thickness(), 2, 0xFFFF)));
    SRect common;
    return common.Intersect(probe.Qry_FootprintBounds(), m_members.Qry_WallBounds()) ? this : nullptr;
  }
  // A dropped shape is the layer's to place: the structure only turns it while it is dragged over.
  if (keyword == "ADDSHAPE" && event.Qry_Phase() != event_OLEDrag::kDragOver)
    return nullptr;
  if (keyword == "ADDSHAPE" || FindElementDrop(keyword) != nullptr)
    return Qry_IsNear(event.Qry_Point(), tolerance / 2.0) ? this : nullptr;
  return nullptr;
}

kShape* scStructure::Exec_Drop(event_OLEDrag& event)
{
  if (Qry_DropTarget(event) == nullptr)
    return nullptr;
  const std::string keyword = AsciiUpper(event.Qry_Cmd());
  const double tolerance = DropTolerance(event.context);
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  if (keyword == "ADDWALL")
    return Exec_NewWallFeedback(event.Qry_Point(), AtoiClamped(event.Qry_Arg1()), tolerance, scale, event.context)
        .release();
  if (keyword == "ADDSHAPE") {
    Exec_AlignDraggedShape(event);
    return nullptr;
  }
  DWORD wallId = 0;
  double position = 0.0;
  double width = 0.0;
  kShape* host = nullptr;
  if (!Qry_ElementPlacement(event.Qry_Point(), event.Qry_Arg1(), tolerance, scale, wallId, position, width) ||
      !m_members.Lookup(wallId, host))
    return nullptr;
  const auto* wall = dynamic_cast<const seWall*>(host);
  if (wall == nullptr)
    return nullptr;
  // The opening along the wall from d - w/2 to d + w/2, kept on the wall, in the world.
  const olLn& line = wall->Qry_CentreLine();
  const double d = SPoint::Distance(line.Qry_Start(), ToLocal(event.Qry_Point()));
  const double halfWidth = static_cast<std::int64_t>(width) / 2;
  const double from = std::max(0.0, d - halfWidth);
  const double to = std::min(line.Qry_Length(), d + halfWidth);
  const olLn& reference = wall->Qry_RefLine();
  const SPoint a = reference.Qry_PointAtDistance(from);
  const SPoint b = reference.Qry_PointAtDistance(to);
  auto feedback = std::make_unique<kCfWrap>(cfRect{MidPoint(a, b), CeilLength(SPoint::Distance(a, b)),
                                                   CeilLength(Qry_Thickness()), kFullTurn - LineAngle(a, b)});
  feedback->Qry_Style().SetProfile(0);
  feedback->Qry_Style().SetFill(kPreviewFill, 1, 0);
  return feedback.release();
}

std::unique_ptr<kShape> scStructure::Exec_NewWallFeedback(const SPoint& drop, int degrees, double tolerance,
                                                          const kDgmScale& scale, kDrawWndContext* context)
{
  SPoint start;
  SPoint end;
  Qry_NewWallPlacement(drop, degrees, tolerance, Qry_NewWallLength(scale), start, end);
  // The new wall's band as it will lie in the world, as thick as the structure's walls.
  SPoint worldStart = start;
  SPoint worldEnd = end;
  const SPoint centre = m_members.Qry_WallBounds().Qry_Center();
  worldStart.RotateAbout(m_angle, centre);
  worldEnd.RotateAbout(m_angle, centre);
  const olLn world(worldStart, worldEnd);
  auto band = std::make_unique<kCfWrap>(cfRect{world.Qry_MidPoint(), CeilLength(world.Qry_Length()), Qry_Thickness(),
                                               kFullTurn - LineAngle(worldStart, worldEnd)});
  band->Qry_Style().SetProfile(0);
  std::vector<std::unique_ptr<kShape>> parts;
  parts.push_back(std::move(band));
  // Followed by the lines of the other walls that would end at it, as the window shows them.
  SDC* dc = Qry_EventDC(context);
  if (dc != nullptr)
    for (std::unique_ptr<kShape>& line : Qry_LinesTouchingNewWall(start, end, *dc))
      parts.push_back(std::move(line));
  // The lines shown on screen go, and are built afresh once the drag is over.
  if (!m_dimLines.empty()) {
    kShape* focus = nullptr;
    if (dc != nullptr && Qry_FocusMember(focus))
      Exec_EraseMemberDimLines(*dc, *focus);
    else if (dc != nullptr)
      Exec_EraseAllDimLines(*dc);
    Exec_DropDimLines();
  }
  if (!CanMakeSymbolOfShapes())
    return std::move(parts.front());
  return MakeSymbolOfShapes(std::move(parts));
}

void scStructure::Exec_AlignDraggedShape(event_OLEDrag& event) const
{
  const kShape* dragged = event.Qry_Shape();
  if (dragged == nullptr)
    return;
  const std::string align = AsciiUpper(dragged->Qry_Property(kPropAlignToWall));
  const std::vector<seWall*> walls = Qry_Walls();
  if (align.empty() || walls.empty())
    return;
  // The nearest wall, the first on a tie.
  const SPoint point = event.Qry_Point();
  const seWall* nearest = walls.front();
  for (const seWall* wall : walls)
    if (wall->Qry_Distance(point) < nearest->Qry_Distance(point))
      nearest = wall;
  const SPoint start = nearest->Qry_RefStart();
  const SPoint end = nearest->Qry_RefEnd();
  // a: the wall's counter-clockwise direction (0 stays 0); the side letter turns it further.
  const double clockwise = LineAngle(start, end);
  const double a = clockwise == 0.0 ? 0.0 : kFullTurn - clockwise;
  double rotation = a;
  if (align == "T")
    rotation = a + std::numbers::pi;
  else if (align == "L")
    rotation = a + std::numbers::pi / 2.0;
  else if (align == "R")
    rotation = a + 3.0 * std::numbers::pi / 2.0;
  if (!IsLeftTurn(start, end, point))
    rotation += std::numbers::pi;
  // The window turns its preview by the event's angle and the shape itself once it is dropped.
  if (rotation != 0.0)
    event.SetAngle(rotation);
}
