/*
 * Turns mouse and keyboard messages into events for the bound drawing and then lets the window act
 * on what the drawing left in the shared context. A mouse handler picks the kind, builds the event
 * from the current point and the remembered press point, and passes it to Dispatch; menu,
 * highlight and drag data are read only after that. The press point and the release flag carry a
 * press over to the moves and the release that follow. Keyboard events go straight to the drawing,
 * without the clearing and cursor steps.
 */
#include "control/windows/kDrawingInput.h"

#include "afx/CObject.h"
#include "control/windows/IInputWindow.h"
#include "control/windows/IWindowDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"

namespace {

constexpr UINT kEnterKey = 13;

}  // namespace

kDrawingInput::kDrawingInput(kDrawWndContext& context, IInputWindow& window, Kinds kinds)
    : m_context(context), m_window(window), m_kinds(kinds)
{}

kDrawingInput::~kDrawingInput() = default;

void kDrawingInput::Dispatch(event_mouse& event)
{
  // Clearing has to come first: done after the drawing's turn, it would wipe what the drawing left
  // for the cursor call and for the callers.
  m_context.ClearEventState();
  m_drawing->Ntfy_inputEvent(event);
  m_window.ApplyCursor(m_context.Qry_Cursor());
}

int kDrawingInput::Kind(int editKind, int baseKind, int formKind) const
{
  switch (m_kinds) {
  case Kinds::kEditWindow:
    return editKind;
  case Kinds::kBaseWindow:
    return baseKind;
  case Kinds::kFormWindow:
    return formKind;
  }
  // Reached only when m_kinds holds none of the three enumerators.
  return baseKind;
}

void kDrawingInput::ShowContextMenu(bool focus)
{
  if (m_kinds == Kinds::kBaseWindow || m_context.Qry_ContextMenu() == 0)
    return;
  m_window.ShowContextMenu(m_context.Qry_ContextMenu(), m_context.Qry_ContextMenuPoint(),
                           m_context.Qry_ContextMenuItems(), focus);
  // Menu id 0 means no menu, so clearing keeps a later click from opening this one again.
  m_context.ClearContextMenu();
}

void kDrawingInput::EraseHighlight()
{
  if (!m_highlight)
    return;
  // The window needs the object to erase it, so it is released only afterwards.
  m_window.EraseHighlight(*m_highlight);
  m_highlight.reset();
}

void kDrawingInput::LeftDown(const SPoint& point, unsigned keyFlags)
{
  if (m_drawing == nullptr)
    return;
  m_buttonReleased = false;
  m_lastPoint = point;
  event_mouse event(&m_context, Kind(event_mouse::kLeftDown, event_mouse::kBaseLeftDown, event_mouse::kFormLeftDown),
                    keyFlags, point, point);
  Dispatch(event);
  // Later moves and releases start from the snapped point: a press at (103, 50) that the drawing
  // snaps to (100, 50) leaves (100, 50) as the last point.
  if (event.xSnapped || event.ySnapped)
    m_lastPoint = event.point;
  // A tool may ask for a menu on a left click.
  ShowContextMenu(false);
}

void kDrawingInput::NotePress(const SPoint& point)
{
  m_buttonReleased = false;
  m_lastPoint = point;
}

void kDrawingInput::LeftUp(const SPoint& point, unsigned keyFlags)
{
  // The flag starts out set, so a release with no press before it is dropped here.
  if (m_drawing == nullptr || m_buttonReleased)
    return;
  EraseHighlight();
  event_mouse event(&m_context, Kind(event_mouse::kLeftUp, event_mouse::kBaseLeftUp, event_mouse::kFormLeftUp),
                    keyFlags, point, m_lastPoint);
  Dispatch(event);
  if (m_kinds == Kinds::kEditWindow)
    m_window.StopAutoScroll();
  m_buttonReleased = true;
}

void kDrawingInput::LeftDoubleClick(const SPoint& point, unsigned keyFlags)
{
  if (m_drawing == nullptr)
    return;
  event_mouse event(
      &m_context,
      Kind(event_mouse::kLeftDoubleClick, event_mouse::kBaseLeftDoubleClick, event_mouse::kFormLeftDoubleClick),
      keyFlags, point, m_lastPoint);
  Dispatch(event);
  m_buttonReleased = true;
}

void kDrawingInput::Move(const SPoint& point, unsigned keyFlags)
{
  if (m_drawing == nullptr || m_kinds == Kinds::kFormWindow)
    return;
  // A move after a release never counts as a drag.
  if (m_buttonReleased)
    keyFlags &= ~static_cast<unsigned>(event_mouse::kLeftButton);
  EraseHighlight();
  // The form window has already returned, so the third kind is never used.
  event_mouse event(&m_context, Kind(event_mouse::kMove, event_mouse::kBaseMove, event_mouse::kBaseMove), keyFlags,
                    point, m_lastPoint);
  Dispatch(event);
  if (m_kinds != Kinds::kEditWindow)
    return;
  m_highlight = m_context.TakeHighlight();
  if (m_highlight)
    m_window.DrawHighlight(*m_highlight);
  m_window.NotifyGrid(kGridMouseMoved);
  // A layer that starts dragging something out leaves its data in the context.
  const kDrawWndContext::DragData drag = m_context.TakeDragData();
  // A drag needs both a format and a block; either one alone starts nothing.
  if (drag.format != 0 && !drag.block.IsNull())
    m_window.StartDrag(drag.format, drag.block);
}

void kDrawingInput::RightUp(const SPoint& point, unsigned keyFlags)
{
  if (m_drawing == nullptr || (keyFlags & event_mouse::kLeftButton) != 0)
    return;
  event_mouse event(&m_context, Kind(event_mouse::kRightUp, event_mouse::kRightUp, event_mouse::kFormRightUp), keyFlags,
                    point, m_lastPoint);
  Dispatch(event);
  ShowContextMenu(true);
}

void kDrawingInput::Leave()
{
  if (m_drawing == nullptr)
    return;
  EraseHighlight();
  m_context.ResetCursor();
  // No pointer position comes with this message, so the last press point stands in for both
  // points.
  event_mouse event(&m_context, event_mouse::kLeave, 0, m_lastPoint, m_lastPoint);
  Dispatch(event);
  m_window.NotifyGrid(kGridMouseLeft);
}

void kDrawingInput::KeyDown(UINT key, int repeat, UINT keyFlags, bool captured)
{
  if (m_drawing == nullptr)
    return;
  // Captured Enter goes out as a mouse event only; without the capture it takes the keyboard path
  // below.
  if (captured && key == kEnterKey) {
    // Finishes a tool that collects points.
    event_mouse event(&m_context, event_mouse::kEnter, 0, m_lastPoint, m_lastPoint);
    Dispatch(event);
    return;
  }
  event_keyboard event(event_keyboard::kKeyDown, key, repeat, &m_context, keyFlags);
  m_drawing->Ntfy_keyboardEvent(event);
}

void kDrawingInput::Character(UINT character, int repeat, UINT keyFlags)
{
  if (m_drawing == nullptr || !event_keyboard::Qry_PassesCharacter(character))
    return;
  event_keyboard event(event_keyboard::kCharacter, character, repeat, &m_context, keyFlags);
  m_drawing->Ntfy_keyboardEvent(event);
}
