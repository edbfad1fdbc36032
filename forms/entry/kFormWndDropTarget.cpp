/*
 * Turns the callbacks of one drag into events for the drawing. OnDragEnter fills the texts,
 * OnDragOver and OnDrop pass them on through SendDrag, and m_keyword tells both whether a usable
 * drag is under way.
 */
#include "forms/entry/kFormWndDropTarget.h"

#include "afx/TextUtil.h"
#include "control/transfer/IDropSurface.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/kDrawingIntCore.h"
#include "core/display/DragRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/shape/kShape.h"

#include <utility>

kFormWndDropTarget::kFormWndDropTarget(kDrawingIntCore& window, IDropSurface& surface, UINT format,
                                       std::function<bool()> editable)
    : m_window(window), m_surface(surface), m_format(format), m_editable(std::move(editable))
{}

kFormWndDropTarget::~kFormWndDropTarget() = default;

kFormWndDropTarget::Effect kFormWndDropTarget::OnDragEnter(const DragData& data, const POINT& client)
{
  if (!m_editable())
    return Effect::kNone;
  Exec_Reset();
  // Storing the entry point means that a first OnDragOver at the same pixel answers kCopy without
  // an event. The drawing hears of the drag only once the mouse has moved.
  m_lastPoint = client;
  if (!data.Has(m_format))
    return Effect::kNone;
  // A block that is no drag record counts as data that cannot be fetched: the texts stay empty and
  // the drag is refused over the window.
  const std::optional<DragRecord> record = DragRecord::Read(data.Qry_Block(m_format));
  if (record) {
    m_keyword = TextUtil::ToUpper(record->keyword);
    m_arguments = {TextUtil::ToUpper(record->value1), record->value2, record->value3};
    m_cursorName = TextUtil::ToUpper(record->cursorName);
  }
  return Effect::kCopy;
}

kFormWndDropTarget::Effect kFormWndDropTarget::OnDragOver(const POINT& client)
{
  if (m_window.Qry_Drawing() == nullptr || m_keyword.empty())
    return Effect::kNone;
  if (m_lastPoint && m_lastPoint->x == client.x && m_lastPoint->y == client.y)
    return Effect::kCopy;
  SendDrag(event_OLEDrag::kDragOver, client);
  m_lastPoint = client;
  return Effect::kCopy;
}

bool kFormWndDropTarget::OnDrop(const POINT& client)
{
  if (m_window.Qry_Drawing() == nullptr || m_keyword.empty()) {
    Exec_Reset();
    return false;
  }
  // SendDrag erases the highlight only for a drag over, so the drop erases it here, before the
  // drawing handles the event.
  EraseTracking();
  SendDrag(event_OLEDrag::kDrop, client);
  // The texts may be emptied only now, because SendDrag reads the keyword and the arguments from
  // the members.
  Exec_Reset();
  return true;
}

void kFormWndDropTarget::OnDragLeave()
{
  Exec_Reset();
}

void kFormWndDropTarget::Exec_Reset()
{
  EraseTracking();
  m_lastPoint.reset();
  m_keyword.clear();
  m_arguments = {};
  m_cursorName.clear();
}

int kFormWndDropTarget::SendDrag(int phase, const POINT& client)
{
  IWindowDrawing* drawing = m_window.Qry_Drawing();
  const SPoint world = m_window.Qry_DC().DeviceToWorld(client);
  event_OLEDrag event(&m_window.Qry_Context(), phase, world, nullptr, m_keyword,
                      {m_arguments[0], m_arguments[1], m_arguments[2], std::string(), std::string()});
  event.privateSource = true;
  const int handled = drawing->Ntfy_OLEDrag(event);
  if (phase != event_OLEDrag::kDragOver)
    return handled;
  // The shape shown before must be erased while m_tracking still holds it, since the reset below
  // destroys it. When the drawing returns no shape, the old highlight is gone and nothing new is
  // drawn.
  EraseTracking();
  // The event never deletes the tracking shape it carries out.
  m_tracking.reset(event.Qry_Feedback());
  if (m_tracking)
    m_surface.DrawFeedback(*m_tracking);
  return handled;
}

void kFormWndDropTarget::EraseTracking()
{
  if (m_tracking)
    m_surface.EraseFeedback(*m_tracking);
  m_tracking.reset();
}
