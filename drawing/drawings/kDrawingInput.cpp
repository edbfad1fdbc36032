/*
 * Takes mouse, keyboard, drag, attribute and settings events and turns each into at most one step
 * of the history. Usually the active layer or the addressed shapes fill a fresh kCmdMachine
 * through Dispatch, and Commit then runs it and files it in m_history. Mouse events are first
 * snapped to field measurement points, and mouse and keyboard events are dropped for a view-only
 * document. The queries at the end report on the active layer and its pending shape or selection.
 */
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_multShapeAttrib.h"
#include "shapes/events/event_settingsChange.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/styles/kBaseStyle.h"
#include "shapes/styles/ksCmd.h"
#include "shapes/styles/ksDragTracker.h"

#include <utility>

namespace drawing_input {
constexpr UINT kSettingsChangeTitle = 7120;
// Drag tracker modes whose moves may snap to a field measurement point with a marker.
constexpr std::int32_t kMoveDrag = 2;
constexpr std::int32_t kResizeDrag = 3;

bool HasEditorFlag(kDrawWndContext* context)
{
  const SDC* dc = Qry_EventDC(context);
  return dc != nullptr && dc->Qry_EditorFlag();
}

// A selected object the field measurement points are snapped for with a marker: one being dragged
// by a move or resize tracker, or a field measurement point itself.
bool SnapsWithMarker(const kShape& shape)
{
  // A shape without a tracker is not being dragged, and trackers in modes other than 2 and 3 do
  // not count.
  const ksDragTracker* tracker = shape.Qry_Style().Qry_DragTracker();
  if (tracker != nullptr && (tracker->Qry_DragKind() == kMoveDrag || tracker->Qry_DragKind() == kResizeDrag))
    return true;
  return IsOfClassNamed(shape, "kFMPt");
}
}  // namespace drawing_input

// View-only applies just to contexts with the editor flag. For others the document is not even
// asked, and the event goes through.
bool kDrawing::IsViewOnly(const kEvent& event)
{
  using namespace drawing_input;
  if (!HasEditorFlag(event.context))
    return false;
  const ICasebookDocument* document = event.context->Qry_Document();
  return document != nullptr && document->Qry_IsViewOnly();
}

// Runs the machine and records the outcome. The machine is consumed in every case: m_history takes
// it over, or it is destroyed on return.
int kDrawing::Commit(std::unique_ptr<kCmdMachine> machine, kDrawWndContext& context)
{
  // A result of 0 leaves the history untouched, so callers can read 0 as nothing done.
  if (machine->Exec_Do(context) == 0)
    return 0;
  // A machine that ran but does not belong in the history is still reported as a change, and the
  // caller gets 1 as well.
  if (machine->Qry_BelongsInHistory())
    m_history.Exec_Add(std::move(machine));
  else
    m_history.Exec_NoteChange();
  return 1;
}

template <class Event>
int kDrawing::PassToActiveLayer(Event& event, kDrawWndContext& context)
{
  kLayer* layer = Qry_ActiveLayer();
  if (layer == nullptr)
    return 0;
  // Each event gets its own machine, so what the layer adds for one event forms one step.
  auto machine = std::make_unique<kCmdMachine>(this);
  layer->Dispatch(event, *machine);
  return Commit(std::move(machine), context);
}

// The template's body is visible only in this source file, while kDrawingCommands.cpp calls it
// with event_cmd. Without this instantiation that call would not link.
template int kDrawing::PassToActiveLayer(event_cmd& event, kDrawWndContext& context);

void kDrawing::Ntfy_inputEvent(event_mouse& event)
{
  using namespace drawing_input;
  if (event.context == nullptr || IsViewOnly(event))
    return;
  kDrawWndContext& context = *event.context;
  // Decides only whether the snapped point gets a marker; the snapping itself does not depend on
  // it.
  bool eligible = false;
  if (HasEditorFlag(&context) && event.kind == event_mouse::kMove) {
    kLayer* active = Qry_ActiveLayer();
    if (active != nullptr && active->Qry_PendingShape() != nullptr)
      eligible = true;
    // The second identifier names the selected member: {4, 17} looks up 17 in the active layer,
    // while {4} fails the size test before path[1] is read.
    std::vector<DWORD> path;
    // A selected path without a member identifier is not eligible (never made by a layer).
    if (active != nullptr && active->Qry_CollectIds(path) && path.size() >= 2) {
      kShape* selected = nullptr;
      if (active->Qry_Shapes().Qry_FindById(path[1], selected) && SnapsWithMarker(*selected))
        eligible = true;
    }
  }
  kLayer* measurements = nullptr;
  SPoint target;
  // The eligible flag is tested last so that SnapToPoint still runs when no marker is due. Moving
  // it forward would stop snapping for button events and plain moves.
  if (Qry_FieldMeasurementsLayer(measurements) && measurements->Qry_SnapPoint(event.point, target) &&
      event.SnapToPoint(target) && eligible)
    context.Exec_MarkPoint(event.point);

  // Runs after the snap, so the bounds are tested against the point as the snap left it.
  if (event.kind == event_mouse::kBaseLeftUp) {
    const ksCmd* command = Qry_Style().Qry_Cmd();
    if (command != nullptr && !command->Qry_Command().empty() && Qry_Bounds().Contains(event.point)) {
      context.SetStatusText(command->Qry_Command());
      // The release has been used up by the drawing's own command and is kept from the active
      // layer.
      return;
    }
  }
  PassToActiveLayer(event, context);
}

void kDrawing::Ntfy_keyboardEvent(event_keyboard& event)
{
  if (event.context == nullptr || IsViewOnly(event))
    return;
  PassToActiveLayer(event, *event.context);
}

int kDrawing::Ntfy_OLEDrag(event_OLEDrag& event)
{
  if (event.context == nullptr)
    return 0;
  kLayer* active = Qry_ActiveLayer();
  // The active layer has the first claim, and a committed change ends the handling. Otherwise the
  // remaining layers hear of the drag only while it is over the drawing.
  if (active != nullptr && PassToActiveLayer(event, *event.context) != 0)
    return 1;
  if (event.Qry_Phase() != event_OLEDrag::kDragOver)
    return 0;
  for (const auto& member : m_layers.Qry_Layers()) {
    // The active layer has already seen the event, and a second dispatch would handle it twice.
    if (member.get() == active || member->Qry_AsLayer() == nullptr)
      continue;
    // Only the layer's drag feedback may change: this machine never runs.
    kCmdMachine throwaway(this);
    member->Dispatch(event, throwaway);
  }
  return 0;
}

int kDrawing::Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path)
{
  if (event.context == nullptr)
    return 0;
  // An empty path is not filtered out here, unlike in Exec_MultShapeAttrib, so it addresses the
  // drawing itself. A path that leads nowhere returns 0 before a machine is made.
  kShape* shape = Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
  if (shape == nullptr)
    return 0;
  auto machine = std::make_unique<kCmdMachine>(this);
  shape->Dispatch(path, event, *machine);
  return Commit(std::move(machine), *event.context);
}

int kDrawing::Exec_MultShapeAttrib(event_multShapeAttrib& event)
{
  if (event.context == nullptr || event.targets == nullptr || event.attribute == nullptr)
    return 0;
  // One machine collects the changes of all targets, so they are run together and undone as one
  // step.
  auto machine = std::make_unique<kCmdMachine>(this);
  for (std::size_t index = 0; index < event.targets->Qry_Count(); ++index) {
    const kMultShapePath::Path* path = event.targets->Qry_Path(index);
    // An empty path names no object here: it would find the drawing itself.
    if (path == nullptr || path->empty())
      continue;
    // A path that no longer finds a shape is passed over, and the other targets still get the
    // attribute.
    kShape* shape = Qry_FindByIdDeep(path->data(), 0, static_cast<int>(path->size()));
    if (shape != nullptr)
      shape->Dispatch(*path, *event.attribute, *machine);
  }
  return Commit(std::move(machine), *event.context);
}

void kDrawing::Exec_SettingsChange(event_settingsChange& event)
{
  using namespace drawing_input;
  auto machine = std::make_unique<kCmdMachine>(this);
  CmdRequest settings = machine->MakeRequest("kCmdSettingsChange", kSettingsChangeTitle);
  // Without earlier settings in the event, the request keeps what MakeRequest gave it.
  if (event.before != nullptr)
    settings.settings = *event.before;
  machine->Exec_AddCmd(std::move(settings));
  // The street recalculation joins the same machine behind the settings command, so both form a
  // single step. A drawing without a "Streets" layer gets the settings command alone.
  if (const kLayer* streets = Qry_Layer("Streets")) {
    // The street layer's identifier stays on the path.
    machine->Exec_PushPath(streets->Qry_Id());
    machine->Exec_AddCmd(machine->MakeRequest("kCmdRecalcStreets", 0));
  }
  const CAppCommon* app = GetAppCommon();
  // The windows are told before Commit runs the machine, so while they handle the message the
  // commands collected above have not yet been carried out. Without an application or main window
  // this is skipped.
  if (IEditorFrame* main = app != nullptr ? app->GetMainWindow() : nullptr)
    main->SendMessageToDescendants(Messages::kSettingsApplied, 0, 0);
  kDrawWndContext none;
  Commit(std::move(machine), event.context != nullptr ? *event.context : none);
}

bool kDrawing::Qry_HasPendingShape()
{
  const kLayer* layer = Qry_ActiveLayer();
  return layer != nullptr && layer->Qry_PendingShape() != nullptr;
}

// The outputs are written only when the answer is true. The shape is borrowed from the active
// layer, which keeps ownership.
bool kDrawing::Qry_PendingShape(UINT& typeNameId, std::int32_t& tool, kShape*& shape)
{
  const kLayer* layer = Qry_ActiveLayer();
  if (layer == nullptr || layer->Qry_PendingShape() == nullptr)
    return false;
  shape = layer->Qry_PendingShape();
  typeNameId = shape->Qry_TypeNameId();
  tool = layer->Qry_PendingTool();
  return true;
}

// The keyword keeps its old text when there is no active layer or no selected pattern.
bool kDrawing::Qry_StripePatternName(std::string& keyword)
{
  const kLayer* layer = Qry_ActiveLayer();
  int type = 0;
  std::string name;
  if (layer == nullptr || !Qry_SelectedStripePattern(*layer, name, type))
    return false;
  keyword = name;
  return true;
}

bool kDrawing::Qry_StripePatternIsNone()
{
  const kLayer* layer = Qry_ActiveLayer();
  // Starts at -1 because 0 is the value that means no pattern; a query that left the type unset
  // would otherwise count as none.
  int type = -1;
  std::string name;
  return layer != nullptr && Qry_SelectedStripePattern(*layer, name, type) && type == 0;
}

// Only the active layer's selection is collected. An m_activeLayer of 0 means that no layer is
// active, and the list is then left as it was.
bool kDrawing::Qry_CollectIds(std::vector<DWORD>& ids) const
{
  kShape* layer = nullptr;
  if (m_activeLayer == 0 || !m_layers.Qry_FindById(m_activeLayer, layer))
    return false;
  return layer->Qry_CollectIds(ids);
}
