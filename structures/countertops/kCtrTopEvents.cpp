// The countertop's context menu and its Properties... command.
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/countertops/kCtrTop.h"

namespace {
constexpr UINT kCtrContextMenu = 2520;
constexpr UINT kCtrPropertiesTitle = 5821;  // "Counter Properties"
constexpr UINT kCtrFillPage = 1020;
constexpr UINT kCtrLinePage = 1021;
constexpr UINT kCtrPropertyDialog = 1163;
}  // namespace

void kCtrTop::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  // Any other command is passed on whole and ends here, so no request is queued for it in this
  // method.
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  // The shape property sheet with the fill and the line page.
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kCtrPropertiesTitle);
  request.pages = {kCtrFillPage, kCtrLinePage};
  // The countertop itself is unchanged at this point; the request is moved from, so it must be
  // filled in completely before this call.
  machine.Exec_AddCmd(std::move(request));
}

void kCtrTop::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp) {
    Exec_MouseEvent(event, machine);
    return;
  }
  // Without a context the release is dropped: no menu is set, and Exec_MouseEvent does not see it
  // either.
  if (event.context != nullptr)
    event.context->SetContextMenu(static_cast<int>(kCtrContextMenu), event.point);
}

UINT kCtrTop::Qry_ContextMenuId() const
{
  // The same constant goes to SetContextMenu on a right-button release, which keeps the two in
  // step.
  return kCtrContextMenu;
}

UINT kCtrTop::Qry_PropertyDialogId() const
{
  return kCtrPropertyDialog;
}
