// The layer's keyboard and window-state handling: Escape cancels a tool, F7 opens the layer's
// properties, Tab steps the selection, a form page scrolls with the navigation keys, Ctrl+Left and
// Ctrl+Right turn the selection, and the drag feedback is drawn again around scrolling.
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/display/KeyState.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"

#include <array>

using namespace layer_input;

namespace {
constexpr UINT kVkTab = 0x09;
constexpr UINT kVkEscape = 0x1B;
constexpr UINT kVkLeft = 0x25;
constexpr UINT kVkRight = 0x27;
constexpr UINT kVkF7 = 0x76;
constexpr UINT kWmHScroll = 0x0114;
constexpr UINT kWmVScroll = 0x0115;
// The layer's command handler turns the selection by 2 degrees left or right.
constexpr UINT kSymbolPropertiesTitle = 5818;
constexpr UINT kLayerPropertiesTitle = 5812;

// Pairs a key code with the scroll message to post for it and that message's WPARAM.
struct ScrollKey {
  UINT key;
  UINT message;
  WPARAM code;
};
// Page Up and Down, and the arrows, as scroll bar codes.
constexpr std::array<ScrollKey, 6> kScrollKeys = {{
    {0x21, kWmVScroll, 2},
    {0x22, kWmVScroll, 3},
    {0x25, kWmHScroll, 0},
    {0x26, kWmVScroll, 0},
    {0x27, kWmHScroll, 1},
    {0x28, kWmVScroll, 1},
}};

// The pointer in world units, (0, 0) when the window cannot tell where it is.
SPoint CursorPoint(kDrawWndContext& context)
{
  IDrawingWindow* window = context.Qry_Window();
  POINT client{};
  if (window == nullptr || !window->Qry_CursorPos(client))
    return SPoint();
  SDC* dc = Qry_EventDC(&context);
  // Without a drawing context the client pixels are taken as world units unconverted.
  return dc != nullptr ? dc->DeviceToWorld(client) : SPoint(client);
}
}  // namespace

// The order of the tests decides which meaning of a key wins, and a key that is used returns at
// once. Everything else, including events other than key down, reaches the selected members at the
// end.
void kLayer::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  // Used when the event has no context, so that the code below can work with a reference
  // throughout.
  kDrawWndContext noWindow;
  kDrawWndContext& context = event.context != nullptr ? *event.context : noWindow;
  if (event.kind == event_keyboard::kKeyDown) {
    // Escape becomes a mouse event and goes through the layer's mouse handling. While the left
    // button is down it does not cancel the tool and is treated like other keys.
    if (event.code == kVkEscape && m_pending != nullptr && !IsLeftButtonDown()) {
      const SPoint at = CursorPoint(context);
      event_mouse cancel(&context, event_mouse::kEscape, 0, at, at);
      Ntfy_event(cancel, machine);
      return;
    }
    const bool ctrl = IsCtrlDown();
    if (!ctrl && event.code == kVkF7) {
      CmdRequest request =
          machine.MakeRequest("kCmdEditStyle", m_name == "Symbol" ? kSymbolPropertiesTitle : kLayerPropertiesTitle);
      request.pages = {1021, 1020, 1022};
      machine.Exec_AddCmd(std::move(request));
      return;
    }
    std::vector<DWORD> selected;
    m_shapes.Qry_SelectedIds(selected);
    if (!ctrl && event.code == kVkTab) {
      // A single selected member gets the Tab itself. With several, the selection steps on from
      // the first of them; with none, it starts at the first entry of the member list.
      if (selected.size() == 1) {
        if (kShape* only = Member(*this, selected.front()))
          only->Dispatch(event, machine);
      } else if (!selected.empty()) {
        Exec_SelectNextAfter(selected.front(), context);
      } else if (!m_shapes.Qry_Members().empty()) {
        kShape& back = *m_shapes.Qry_Members().front();
        m_shapes.Exec_SelectAndInvalidate(back, context);
        back.Ntfy_reselected(context);
      }
      return;
    }
    // Comes before the rotation test, so on a form page Ctrl+Left scrolls even with a selection,
    // while Ctrl+Shift+Left turns the selection. A plain arrow scrolls only when nothing is
    // selected; otherwise it goes to the members.
    if (IsFormPage(&machine, event.context) && (selected.empty() || (ctrl && !IsShiftDown())))
      for (const ScrollKey& scroll : kScrollKeys)
        if (scroll.key == event.code) {
          context.PostMessage(scroll.message, scroll.code, 0);
          return;
        }
    if (!selected.empty() && ctrl && (event.code == kVkLeft || event.code == kVkRight)) {
      context.PostMessage(Messages::kCommand,
                          event.code == kVkLeft ? Commands::kRotateLeftStep : Commands::kRotateRightStep, 0);
      return;
    }
  }
  // The list is built before the loop, so a member that changes the selection does not alter who
  // else gets the event.
  for (kShape* member : SelectedMembers(*this))
    member->Dispatch(event, machine);
}

// Kinds 1 and 2 draw the drag feedback, and kind 1 drops the handle caches first. Kinds 0 and 3
// drop the caches and pass the event to every member, dragged or not.
void kLayer::Ntfy_event(event_drawWndState& event)
{
  switch (event.kind) {
  case 1:
    m_shapes.Exec_DropHandleCacheAll();
    [[fallthrough]];
  case 2:
    // The pen is exclusive-or, so drawing the same feedback a second time in the same place
    // removes it. A rubber band goes before a pending shape, and either one keeps the dragged
    // members from being told.
    InFeedbackStyle(event.context, [this, &event](SDC* dc) {
      if (m_rubberBand != nullptr || m_pending != nullptr) {
        if (dc != nullptr)
          (m_rubberBand != nullptr ? m_rubberBand : m_pending)->Draw_TrackingAll(*dc);
        return;
      }
      std::vector<DWORD> dragging;
      m_shapes.Qry_DraggingIds(dragging);
      for (DWORD id : dragging)
        if (kShape* member = Member(*this, id))
          member->Ntfy_event(event);
    });
    return;
  case 0:
  case 3:
    m_shapes.Exec_DropHandleCacheAll();
    for (const auto& member : m_shapes.Qry_Members())
      member->Ntfy_event(event);
    return;
  default:
    return;
  }
}
