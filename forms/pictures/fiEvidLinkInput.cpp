// What the evidence link does with the form entry window's input: linking by a dropped evidence item,
// unlinking by Delete or "Remove", opening the attachment by a double click, and the drop feedback.
#include "afx/WinTypes.h"
#include "core/commands/FormEntryCommands.h"
#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/items/ItemEditing.h"
#include "forms/pictures/fiEvidLink.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/seams/ICmdMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {
constexpr UINT kDeleteVk = 0x2E;
// The feedback outline's width in pixels, and its factor in touch-screen mode.
constexpr double kFeedbackPixels = 3 * 1.5;
constexpr double kTouchFactor = 4;
}  // namespace

bool fiEvidLink::Qry_InEntryWindow(const kEvent& event) const
{
  const SDC* dc = Qry_EventDC(event.context);
  return dc != nullptr && dc->Qry_FormEntryFlag();
}

void fiEvidLink::Exec_SetLinkStep(const std::string& guid, UINT title, kEvent& event, ICmdMachine& machine)
{
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  SetProperty(kPropLinkEvidGuid, guid);
  Exec_DropImageCache();
  item_editing::AddMorphStep(machine, std::move(snapshot), title);
  item_editing::AddRowRecalcForMember(*this, machine);
  // The change notification runs the item's change script (event 7) too.
  if (event.parentResources)
    Ntfy_valueChanged(*event.parentResources);
}

void fiEvidLink::Exec_Unlink(kEvent& event, ICmdMachine& machine)
{
  Exec_SetLinkStep("", kUnlinkTitle, event, machine);
}

void fiEvidLink::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop || !Qry_MouseResponsive() || event.Qry_Cmd() != kLinkKeyword)
    return;
  Exec_SetLinkStep(event.Qry_Arg2(), kLinkTitle, event, machine);
}

void fiEvidLink::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (!Qry_InEntryWindow(event)) {
    formItem::Ntfy_event(event, machine);
    return;
  }
  if (event.command == Commands::kItemRemove)
    Exec_Unlink(event, machine);
}

void fiEvidLink::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (!Qry_InEntryWindow(event)) {
    formItem::Ntfy_event(event, machine);
    return;
  }
  if (event.kind == event_keyboard::kKeyDown && event.code == kDeleteVk)
    Exec_Unlink(event, machine);
}

void fiEvidLink::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (!Qry_InEntryWindow(event)) {
    formItem::Ntfy_event(event, machine);
    return;
  }
  const std::string guid = Qry_Property(kPropLinkEvidGuid);
  if (guid.empty() || !Qry_MouseResponsive() || event.context == nullptr)
    return;
  switch (event.kind) {
  case event_mouse::kFormLeftDoubleClick:
    if (IDrawingWindow* window = event.context->Qry_Window()) {
      // The frame's handler takes the copy over; a message that could not be posted leaves it here.
      auto copy = std::make_unique<std::string>(guid);
      if (window->PostToParentFrame(Messages::kShowAttachment, 0, reinterpret_cast<LPARAM>(copy.get())))
        copy.release();
    }
    break;
  case event_mouse::kFormRightUp:
    event.context->SetContextMenu(static_cast<int>(kEntryMenu), event.point);
    break;
  default:
    break;
  }
}

kShape* fiEvidLink::Qry_DropTarget(event_OLEDrag& event)
{
  if (event.Qry_Cmd() != kLinkKeyword || Qry_Figure() == nullptr)
    return nullptr;
  return Qry_Figure()->Qry_Contains(event.Qry_Point()) ? this : nullptr;
}

kShape* fiEvidLink::Exec_Drop(event_OLEDrag& event)
{
  if (event.Qry_Cmd() != kLinkKeyword || Qry_Figure() == nullptr)
    return nullptr;
  const SDC* dc = Qry_EventDC(event.context);
  const double unitsPerPixel = dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
  // World units per pixel times the outline's pixels, larger on touch screens; halves away from zero.
  const double width = unitsPerPixel * kFeedbackPixels * (IsTouchScreenMode() ? kTouchFactor : 1.0);
  const long long rounded = std::llround(width);
  std::unique_ptr<kFigure> copy = Qry_Figure()->Clone();
  auto* figure = dynamic_cast<closedFigure*>(copy.get());
  if (figure == nullptr)
    return nullptr;
  copy.release();
  auto feedback = std::make_unique<kCfWrap>(std::unique_ptr<closedFigure>(figure));
  feedback->Qry_Style().SetProfile(
      static_cast<WORD>(std::clamp<long long>(rounded, 0, std::numeric_limits<WORD>::max())));
  return feedback.release();
}
