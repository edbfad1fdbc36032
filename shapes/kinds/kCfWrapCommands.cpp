// The closed-figure shape's commands and context menu: conversions between figure kinds, the polygon
// vertex commands, opening a polygon into a line, turning it into walls, ungrouping a rectangle into
// four lines and the property sheet. Every change is an undoable command of the action's machine.
#include "core/commands/DrawingCommands.h"
#include "core/display/KeyState.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksHandleCache.h"

#include <functional>
#include <utility>

namespace {
constexpr UINT kEditPointTitle = 6100;
constexpr UINT kMergeSegmentTitle = 6201;
constexpr UINT kSplitSegmentTitle = 6200;
constexpr UINT kOpenTitle = 5424;
constexpr UINT kSetProfileTitle = 5535;
constexpr UINT kUngroupTitle = 5554;
constexpr UINT kShapePropertiesTitle = 5813;
constexpr UINT kLinePage = 1021;
constexpr UINT kInteriorPage = 1020;
constexpr UINT kTextPage = 1022;
// Texts of the appended context-menu items.
constexpr UINT kEditVertexText = 5427;
constexpr UINT kMergeSegmentsText = 5426;
constexpr UINT kSplitSegmentText = 5425;
constexpr UINT kOpenText = 5424;
constexpr UINT kUngroupText = 5554;
// The wall thickness of a structure made from a polygon when the setting cannot be used.
constexpr int kDefaultWallWidth = 100;

// The line shape a registered maker builds around the open figure; null without one.
std::unique_ptr<kShape> MakeLineShape(std::unique_ptr<outlineFigure> figure)
{
  // A null figure is accepted here, so Exec_OpenPolygon can pass on the polygon's answer unchecked
  // and test only the finished line.
  if (!figure)
    return nullptr;
  std::unique_ptr<CObject> made = MakeLineShapeOf(std::move(figure));
  // Ownership changes hands only once the cast has succeeded. An object of another class stays
  // with its first owner and is destroyed on return, and the caller gets null.
  if (auto* shape = dynamic_cast<kShape*>(made.get())) {
    made.release();
    return std::unique_ptr<kShape>(shape);
  }
  return nullptr;
}
// The polygon's vertices: the start of every side, and the last side's end when the ring is open.
std::vector<SPoint> Vertices(const cfPolyg& polygon)
{
  // A closed ring of four sides gives 4 points, with the first not repeated at the end. An open
  // chain of three sides also gives 4, because the free end of the last side is added.
  std::vector<SPoint> points;
  const cfPolyg::Sides& sides = polygon.Qry_Sides();
  for (const auto& side : sides)
    points.push_back(side->Qry_Start());
  if (!sides.empty() && sides.back()->Qry_End() != sides.front()->Qry_Start())
    points.push_back(sides.back()->Qry_End());
  return points;
}

// The figures' circle conversion gives an ellipse with equal axes; the shape keeps a real circle of
// its centre and width, which stays a circle until a matrix transform.
std::unique_ptr<closedFigure> AsCircle(std::unique_ptr<closedFigure> converted)
{
  // Null passes through, so a failed conversion still reads as a failure to the caller, and a
  // figure that is already a real circle is kept as it is.
  if (!converted || dynamic_cast<const cfCirc*>(converted.get()) != nullptr)
    return converted;
  auto circle = std::make_unique<cfCirc>();
  // The circle is defined by an unrotated square around the same centre, whose side is the
  // converted figure's width.
  circle->SetInner(std::make_unique<cfSq>(converted->Qry_FigureCenter(), converted->Qry_Width(), 0.0));
  return circle;
}

const cfPolyg* UnwrappedPolygon(const closedFigure* figure)
{
  return figure != nullptr ? dynamic_cast<const cfPolyg*>(figure->Qry_Unwrapped()) : nullptr;
}
}  // namespace

// Runs one undoable change of this shape. The edit is called at once, within this call, so it may
// capture locals by reference. It must leave the shape untouched when it returns false, because
// the snapshot is then dropped without being restored. The result is true only when a command was
// added.
bool kCfWrap::Exec_GeometricEdit(ICmdMachine& machine, kDrawWndContext* context, UINT title,
                                 const std::function<bool()>& edit, const std::string& description)
{
  // The snapshot has to hold the state before the edit. Without one there would be nothing to undo
  // to, so the edit is not even tried.
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return false;
  // Invalidated on both sides of the edit: this call covers the area the shape is about to leave,
  // the later one the area it takes up afterwards. Without a context the edit still runs, only
  // without repainting.
  if (context != nullptr)
    Exec_InvalidateIn(*context, 0);
  if (!edit())
    return false;
  if (context != nullptr)
    Exec_InvalidateIn(*context, 0);
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", title);
  request.description = description;
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
  return true;
}

void kCfWrap::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  const UINT command = event.command;
  switch (command) {
  case Commands::kEditVertex:
  case Commands::kPolygonMergeSegments:
  case Commands::kPolygonSplitSegment:
    Exec_PolygonVertexCommand(command, event.Qry_Point(), machine, event.context);
    return;
  case Commands::kPolygonOpen:
    Exec_OpenPolygon(event.Qry_Point(), machine);
    return;
  case Commands::kToCircle:
  case Commands::kToEllipse:
  case Commands::kToRectangle:
  case Commands::kToSquare:
  case Commands::kToPolygon:
    Exec_ConvertFigure(command, machine, event.context);
    return;
  case Commands::kToStructure:
    Exec_ToStructure(machine, event.context);
    return;
  case Commands::kProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditShape", kShapePropertiesTitle);
    request.pages = {kLinePage, kInteriorPage, kTextPage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kUngroup:
    Exec_Ungroup(machine);
    return;
  default:
    Exec_CmdEvent(event, machine);
    return;
  }
}

void kCfWrap::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  switch (event.kind) {
  case event_mouse::kLeftDoubleClick: {
    CmdRequest request = machine.MakeRequest("kCmdEditText", 0);
    // The text command names its shape explicitly, whereas the property sheet request above sets
    // only its pages.
    request.shape = this;
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case event_mouse::kRightUp:
    Exec_ContextMenu(event);
    return;
  default:
    Exec_MouseEvent(event, machine);
    return;
  }
}

void kCfWrap::Exec_ContextMenu(event_mouse& event)
{
  if (event.context == nullptr)
    return;
  // Starts as the mouse position; for a polygon, Exec_AddPolygonMenuItems may move it onto the
  // handle that was hit, and the menu then opens there.
  SPoint point = event.point;
  std::vector<kDrawWndContext::MenuItem> items;
  if (dynamic_cast<const cfRect*>(m_figure.get()) != nullptr)
    items = {{0, 0}, {Commands::kUngroup, kUngroupText}};
  else
    items = Exec_AddPolygonMenuItems(event, point);
  // The menu is set first because the extra items are appended to it. With no extra items the
  // plain menu still appears.
  event.context->SetContextMenu(static_cast<int>(Qry_ContextMenuId()), point);
  for (const kDrawWndContext::MenuItem& item : items)
    event.context->AppendContextMenuItem(item.command, item.text);
}

// Chooses the items by what lies under the mouse: a vertex can be edited or merged, any other
// handle point offers splitting or opening. The point is changed only when a handle is hit;
// otherwise the list is empty and the point stays as passed.
std::vector<kDrawWndContext::MenuItem> kCfWrap::Exec_AddPolygonMenuItems(event_mouse& event, SPoint& point)
{
  std::vector<kDrawWndContext::MenuItem> items;
  const auto* polygon = dynamic_cast<const cfPolyg*>(m_figure.get());
  if (polygon == nullptr)
    return items;
  ksHandleCache* cache = Qry_Style().Qry_HandleCache();
  // The handle cache may not exist yet, and building it needs a device context. With neither, no
  // handle can be found and no items are offered.
  if (cache == nullptr)
    if (SDC* dc = Qry_EventDC(event.context))
      cache = Qry_Style().Exec_EnsureHandleCache(*this, *dc);
  SPoint position;
  if (cache == nullptr || !cache->Qry_HandlePointAt(event.point, position))
    return items;
  point = position;
  if (polygon->Qry_IsVertex(position)) {
    items.push_back({Commands::kEditVertex, kEditVertexText});
    // Merging takes at least three sides, so a triangle still offers it and a two-sided polygon
    // does not.
    if (polygon->Qry_Sides().size() > 2)
      items.push_back({Commands::kPolygonMergeSegments, kMergeSegmentsText});
  } else {
    items = {{Commands::kPolygonSplitSegment, kSplitSegmentText}, {Commands::kPolygonOpen, kOpenText}};
  }
  return items;
}

// Replaces the figure by its converted form as one undoable edit. Without a figure, or for a
// command not in the table, nothing happens.
void kCfWrap::Exec_ConvertFigure(UINT command, ICmdMachine& machine, kDrawWndContext* context)
{
  if (!m_figure)
    return;
  // The conversions are stored as callables so that only the chosen one runs, and only after the
  // snapshot has been taken.
  const std::function<std::unique_ptr<closedFigure>()> conversions[] = {
      [this] { return AsCircle(m_figure->ToCircle()); }, [this] { return m_figure->ToEllipse(); },
      [this] { return m_figure->ToRect(); }, [this] { return m_figure->ToSquare(); },
      [this] { return m_figure->ToPolygon(); }};
  // Matched to the conversions by index: entry 2, the rectangle command, runs the third callable,
  // ToRect. A new conversion must go in the same place in both arrays.
  const UINT commands[] = {Commands::kToCircle, Commands::kToEllipse, Commands::kToRectangle, Commands::kToSquare,
                           Commands::kToPolygon};
  for (std::size_t i = 0; i < std::size(commands); ++i) {
    if (commands[i] != command)
      continue;
    Exec_GeometricEdit(machine, context, kSetProfileTitle, [&] {
      std::unique_ptr<closedFigure> converted = conversions[i]();
      // A conversion that gives nothing leaves the current figure in place, and no command is
      // added.
      if (!converted)
        return false;
      // This destroys the old figure, so pointers to it are no longer valid, and the handles are
      // reset to suit the new one.
      m_figure = std::move(converted);
      Exec_ResetHandles();
      return true;
    });
    return;
  }
}

void kCfWrap::Exec_PolygonVertexCommand(UINT command, const SPoint& point, ICmdMachine& machine,
                                        kDrawWndContext* context)
{
  // The figure itself must be a polygon here. Opening and turning into a structure go through
  // UnwrappedPolygon instead and so also accept a wrapped one.
  auto* polygon = dynamic_cast<cfPolyg*>(m_figure.get());
  if (polygon == nullptr)
    return;
  if (command == Commands::kPolygonMergeSegments) {
    Exec_GeometricEdit(machine, context, kMergeSegmentTitle, [&] { return polygon->Exec_DeleteVertex(point); });
    return;
  }
  if (command == Commands::kPolygonSplitSegment) {
    Exec_GeometricEdit(machine, context, kSplitSegmentTitle, [&] { return polygon->Exec_InsertVertex(point); });
    return;
  }
  // Only vertex editing gets this far. It needs the exact handle position, so the point is looked
  // up in the handle cache, while merging and splitting hand the point to the polygon as it came.
  SDC* dc = Qry_EventDC(context);
  ksHandleCache* cache = Qry_Style().Qry_HandleCache();
  if (cache == nullptr && dc != nullptr)
    cache = Qry_Style().Exec_EnsureHandleCache(*this, *dc);
  SPoint position;
  if (cache == nullptr || !cache->Qry_HandlePointAt(point, position))
    return;
  // A vertex edit that succeeded makes the cached handle points out of date, so the cache is
  // dropped; after a refused edit it is kept.
  if (Exec_GeometricEdit(machine, context, kEditPointTitle, [&] { return polygon->Exec_EditVertex(position); }))
    Qry_Style().Exec_RemoveHandleCache();
}

void kCfWrap::Exec_OpenPolygon(const SPoint& point, ICmdMachine& machine)
{
  const cfPolyg* polygon = UnwrappedPolygon(m_figure.get());
  if (polygon == nullptr)
    return;
  std::unique_ptr<kShape> line = MakeLineShape(polygon->Qry_OpenedAt(point));
  if (!line)
    return;
  // The line is built and has copied from this shape before the delete command is added, so a
  // failure up to here leaves the drawing as it was.
  line->Exec_CopyFrom(*this);
  Exec_AddDeleteSelf(machine, kOpenTitle);
  Exec_AddNewShape(machine, std::move(line), true);
}

void kCfWrap::Exec_ToStructure(ICmdMachine& machine, kDrawWndContext* context)
{
  const cfPolyg* polygon = UnwrappedPolygon(m_figure.get());
  if (polygon == nullptr)
    return;
  const std::vector<SPoint> points = Vertices(*polygon);
  const std::size_t n = points.size();
  if (n < 3)
    return;
  std::vector<std::unique_ptr<kShape>> walls;
  // This joins neighbouring points only, and the wall back to the start follows separately: four
  // points give three walls here and a fourth below.
  for (std::size_t i = 0; i + 1 < n; ++i)
    walls.push_back(MakeFamilyWall(points[i], points[i + 1]));
  // Skipped when the last point coincides with the first, which would give a wall of no length.
  if (points.back() != points.front())
    walls.push_back(MakeFamilyWall(points.back(), points.front()));
  // All or nothing: a single wall that could not be made cancels the conversion while this shape
  // is still in place.
  for (const auto& wall : walls)
    if (!wall)
      return;
  // Three points can still end here: if the third equals the first, there are just two walls and
  // no structure is made.
  if (walls.size() <= 2)
    return;
  std::unique_ptr<kShape> structure = MakeFamilyStructure(std::move(walls));
  if (!structure)
    return;
  SDC* dc = Qry_EventDC(context);
  const kDgmScale scale = dc != nullptr ? dc->Qry_Scale() : kDgmScale();
  const int thickness = scale.GetLengthSetting("Structure", "WallWidth", "6 in", kDefaultWallWidth);
  structure->Qry_Style().SetProfile(static_cast<WORD>(thickness));
  Exec_AddDeleteSelf(machine, Commands::kToStructure);
  Exec_AddNewShape(machine, std::move(structure), true);
}

void kCfWrap::Exec_Ungroup(ICmdMachine& machine)
{
  const auto* rect = dynamic_cast<const cfRect*>(m_figure.get());
  if (rect == nullptr)
    return;
  std::vector<std::unique_ptr<kShape>> lines;
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline: the lines run between corners 0-1, 1-2, 2-3 and 3-0. If one
    // cannot be made, the rectangle stays whole.
    lines.push_back(MakeLineShape(std::make_unique<olLn>(rect->Qry_Corner(i), rect->Qry_Corner((i + 1) % 4))));
    if (!lines.back())
      return;
  }
  // The lines' look: this shape's style chain without its text and its fill.
  kStyle look(Qry_Style());
  look.Exec_RemoveText();
  look.Exec_RemoveComponent(RUNTIME_CLASS(ksFill));
  // With Shift held, the new lines keep the style they were made with instead of taking over this
  // shape's look.
  const bool defaultStyle = IsShiftDown();
  Exec_AddDeleteSelf(machine, kUngroupTitle);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!defaultStyle)
      lines[i]->Qry_Style().ResetFrom(look);
    Exec_AddNewShape(machine, std::move(lines[i]), i == 0);
  }
}

// Callers build the replacement shapes and copy the style they need before calling this, and add
// the new shapes afterwards.
void kCfWrap::Exec_AddDeleteSelf(ICmdMachine& machine, UINT title)
{
  CmdRequest request = machine.MakeRequest("kCmdDelete", title);
  request.shape = this;
  machine.Exec_AddCmd(std::move(request));
}
