// The line shape's right button and context-menu commands: point editing with Shift and Control,
// the menu with the segment items of the handle under the point, the profiles, segment split and
// merge, close, mirror, properties and the parallel duplicate. Every change is an undoable command
// of the action's machine.
#include "core/commands/DrawingCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/ProfileCommands.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlags.h"

#include <optional>

namespace {

constexpr UINT kCloseShapeTitle = 5551;
constexpr UINT kMirrorTitle = 5552;
constexpr UINT kEditPointTitle = 6100;
constexpr UINT kShapePropertiesTitle = 5813;
constexpr UINT kLinePage = 1021;
constexpr UINT kTextPage = 1022;
// The parallel copy's distance from the line, in logical units.
constexpr double kDuplicateOffset = 250.0;

// What the right button asks for.
enum class RightButtonAction {
  kOther,      // any other mouse event: the base handles it
  kEditPoint,  // Shift and Control held: type the handle's point
  kMenu,       // the context menu
};

RightButtonAction ActionOf(const event_mouse& event)
{
  if (event.kind != event_mouse::kRightUp)
    return RightButtonAction::kOther;
  const unsigned both = event_mouse::kShift | event_mouse::kControl;
  return (event.keyFlags & both) == both ? RightButtonAction::kEditPoint : RightButtonAction::kMenu;
}

kDgmScale DrawingScale(ICmdMachine& machine)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  return drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
}

// The area the line covers in the window: its invalidation rectangle there, its bounds without a
// drawing context.
void InvalidateMenuArea(const kShape& shape, kDrawWndContext* context)
{
  if (context != nullptr)
    shape.Exec_InvalidateIn(*context, 0);
}

}  // namespace

void kLnWrap::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  switch (ActionOf(event)) {
  case RightButtonAction::kOther:
    Exec_MouseEvent(event, machine);
    return;
  case RightButtonAction::kEditPoint:
    Exec_EditPointAt(event, machine);
    return;
  case RightButtonAction::kMenu:
    Exec_ContextMenu(event);
    return;
  }
}

void kLnWrap::Exec_EditPointAt(event_mouse& event, ICmdMachine& machine)
{
  SPoint position;
  if (!Qry_HandlePointAt(event.context, event.point, position))
    return;
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return;
  SDC* dc = Qry_EventDC(event.context);
  const SRect before = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  // An unchanged figure lets the snapshot go with nothing recorded.
  if (!m_figure.Exec_EditPoint(position))
    return;
  Exec_Recalc();
  if (event.context != nullptr) {
    event.context->InvalidateWorldRect(before);
    Exec_InvalidateIn(*event.context, 0);
  }
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", kEditPointTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
  Qry_Style().Exec_RemoveHandleCache();
}

void kLnWrap::Exec_ContextMenu(event_mouse& event)
{
  if (event.context == nullptr)
    return;
  event.context->SetContextMenu(static_cast<int>(Qry_ContextMenuId()), event.point);
  SPoint position;
  if (!Qry_HandlePointAt(event.context, event.point, position))
    return;
  profile_commands::AppendSegmentItems(*event.context, Qry_Line(), position, true);
}

void kLnWrap::Exec_ReplaceFigure(
    ICmdMachine& machine, kDrawWndContext* context, UINT title,
    const std::function<std::unique_ptr<outlineFigure>(const SPoint&, const SPoint&, const SPoint&)>& make)
{
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return;
  const SPoint start = m_figure.Qry_Start();
  const SPoint middle = m_figure.Qry_MidPoint();
  const SPoint end = m_figure.Qry_End();
  InvalidateMenuArea(*this, context);
  // The wrapper ignores a null figure and deletes the old one.
  m_figure.SetFigure(make(start, middle, end));
  Exec_ResetHandles();
  Exec_Recalc();
  InvalidateMenuArea(*this, context);
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kLnWrap::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  kDrawWndContext* context = event.context;
  if (const std::optional<profile_commands::ProfileChange> change =
          profile_commands::ProfileChangeFor(event.command, Qry_Line(), event.Qry_Point(), DrawingScale(machine)))
  {
    Exec_ReplaceFigure(machine, context, change->title, change->make);
    return;
  }
  switch (event.command) {
  case Commands::kCloseLine:
    Exec_ClosePolyArc(machine);
    return;
  case Commands::kMirror:
    Exec_Mirror(machine, context);
    return;
  case Commands::kProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kShapePropertiesTitle);
    request.pages = {kLinePage, kTextPage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kDuplicate:
    Exec_DuplicateParallel(machine);
    return;
  default:
    Exec_CmdEvent(event, machine);
    return;
  }
}

void kLnWrap::Exec_ClosePolyArc(ICmdMachine& machine)
{
  const auto* polyArc = dynamic_cast<const olPolyArc*>(Qry_Line());
  if (polyArc == nullptr)
    return;
  auto closed = std::make_unique<kCfWrap>(std::make_unique<cfPolyg>(*polyArc));
  closed->Exec_CopyFrom(*this);
  CmdRequest remove = machine.MakeRequest("kCmdDelete", kCloseShapeTitle);
  remove.shape = this;
  machine.Exec_AddCmd(std::move(remove));
  Exec_AddNewShape(machine, std::move(closed), true);
}

void kLnWrap::Exec_Mirror(ICmdMachine& machine, kDrawWndContext* context)
{
  auto* polyArc = dynamic_cast<olPolyArc*>(m_figure.Qry_Inner());
  if (polyArc == nullptr)
    return;
  // The whole object, so that undo also takes the symmetric-drag flag back.
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  InvalidateMenuArea(*this, context);
  polyArc->Mirror();
  SetFlag(1, ShapeFlag::kSymmetricDrag, true);
  Exec_ResetHandles();
  Exec_Recalc();
  InvalidateMenuArea(*this, context);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kMirrorTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kLnWrap::Exec_DuplicateParallel(ICmdMachine& machine)
{
  std::unique_ptr<outlineFigure> parallel = m_figure.Qry_Offset(kDuplicateOffset);
  if (!parallel)
    return;
  Exec_AddNewShape(machine, std::make_unique<kLnWrap>(std::move(parallel)), true);
  // The machine's path now names the new shape's place: its layer and identifier 0.
  if (!machine.Qry_IdPath().empty())
    machine.Qry_IdPath().back() = 0;
}
