// The street layer's share of the stripe painter: the pattern tool commands switch it on and off,
// Escape cancels its drag at the pointer, leaving the layer or finishing the street edit switches it
// off, while it is on it takes the mouse, and the layer's status text tells how to paint.
#include "core/commands/DrawingCommands.h"
#include "core/display/KeyState.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/seams/ICmdMachine.h"
#include "streets/layer/kStrtLayer.h"

namespace {
constexpr UINT kEscapeKey = 27;
}  // namespace

void kStrtLayer::Exec_FinishStreetEdit()
{
  if (m_painter.Qry_IsActive())
    m_painter.Deactivate();
}

void kStrtLayer::Ntfy_deactivate(kDrawWndContext& context)
{
  Exec_FinishStreetEdit();
  kLayer::Ntfy_deactivate(context);
}

bool kStrtLayer::Qry_SelectionStatus(std::string& text) const
{
  if (!m_painter.Qry_IsActive())
    return kLayer::Qry_SelectionStatus(text);
  text = m_painter.Qry_HintText();
  return true;
}

void kStrtLayer::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  std::int16_t kind = 0;
  if (kStripePainter::Qry_ToolKind(event.command, kind)) {
    Exec_ChoosePainterTool(kind, event.context);
    return;
  }
  kLayer::Ntfy_event(event, machine);
  if (m_painter.Qry_IsActive() && (Qry_PendingShape() != nullptr || event.command == Commands::kSelectionPointer))
    m_painter.Deactivate();
}

void kStrtLayer::Exec_ChoosePainterTool(std::int16_t kind, kDrawWndContext* context)
{
  // Step 1: a tool shape waiting for its first click is dropped.
  Exec_ClearPendingShape();
  // Step 2: the same kind again switches the painter off ("Hidden" and "Stripe Eraser" are one kind).
  if (m_painter.Qry_IsActive() && m_painter.Qry_Kind() == kind) {
    m_painter.Deactivate();
    return;
  }
  // Step 3: nothing stays selected, the painter goes on and the window shows its cursor unless a
  // cursor of priority 5 or more is already chosen.
  kDrawWndContext none;
  Qry_Shapes().Exec_DeselectAll(context != nullptr ? *context : none);
  m_painter.Activate(kind);
  if (context != nullptr)
    context->OfferCursor(m_painter.Qry_Cursor(), kStripePainter::kCursorPriority);
}

void kStrtLayer::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (m_painter.Qry_IsActive())
    m_painter.Ntfy_mouse(event, machine);
  else
    kLayer::Ntfy_event(event, machine);
}

void kStrtLayer::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  // A held button belongs to a drag that Escape does not end.
  if (event.kind != event_keyboard::kKeyDown || event.code != kEscapeKey || !m_painter.Qry_IsActive() ||
      IsLeftButtonDown())
  {
    kLayer::Ntfy_event(event, machine);
    return;
  }
  // The pointer where the window last saw it; the origin when the window cannot tell.
  SPoint point;
  Qry_CursorWorldPoint(event.context, point);
  event_mouse cancel(event.context, event_mouse::kEscape, 0, point, point);
  Ntfy_event(cancel, machine);
}
