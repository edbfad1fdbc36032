// The kShape base handling of input: finishing a new object, the context-menu request, keys,
// commands, and redrawing drag feedback when the window repaints. Every change is added to the
// action's command machine as an undoable command.
#include "geometry/figures/FigureDrawContext.h"
#include "geometry/figures/InputEvents.h"
#include "geometry/figures/event_mouse.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes/EventDC.h"
#include "shapes/ICmdMachine.h"
#include "shapes/kShape.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr UINT kAddShapeTitle = 5559;
// A new object narrower and lower than this many device pixels is discarded.
constexpr std::int64_t kSmallestNewObject = 10;
}  // namespace

bool kShape::Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag)
{
  const SRect bounds = Qry_Bounds();
  RECT device{bounds.left, bounds.top, bounds.right, bounds.bottom};
  if (event.context != nullptr && event.context->HasDC())
    device = event.context->Qry_DC().WorldToDevice(bounds);
  // Width and height in 64 bits; the device y axis may run either way.
  const std::int64_t width = std::int64_t{device.right} - device.left;
  const std::int64_t height = std::int64_t{device.bottom} - device.top;
  if (width < kSmallestNewObject && std::llabs(height) < kSmallestNewObject)
    return false;
  // The object has no identifier yet.
  machine.PushId(0);
  CmdRequest request = machine.MakeRequest("kCmdAddShape", kAddShapeTitle);
  request.shape = this;
  request.inserted = flag;
  request.select = flag;
  machine.Exec_AddCmd(std::move(request));
  machine.PopId();
  return true;
}

void kShape::Ntfy_event(event_drawWndState& event)
{
  if (!Qry_IsDragging() || (event.kind != 1 && event.kind != 2))
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
}
