/*
 * Turns the toolkit's drag callbacks into Enter, Over, Drop and Leave, holding each Leave back.
 * OnLeave sets a pending flag and queues a call; OnDrop clears the flag, so that call finds
 * nothing to do, and OnEnter finishes a pending leave before the new Enter.
 */
#include "control/ui/transfer/WxDeferredLeaveDropTarget.h"

#include <wx/window.h>

WxDeferredLeaveDropTarget::WxDeferredLeaveDropTarget(wxWindow& window, wxDataObject* formats)
    : wxDropTarget(formats), m_window(window)
{}

WxDeferredLeaveDropTarget::~WxDeferredLeaveDropTarget()
{
  *m_leavePending = false;
}

void WxDeferredLeaveDropTarget::FinishLeave()
{
  if (!*m_leavePending)
    return;
  *m_leavePending = false;
  Leave();
}

wxDragResult WxDeferredLeaveDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult)
{
  FinishLeave();
  return Enter(POINT{x, y}) ? wxDragCopy : wxDragNone;
}

wxDragResult WxDeferredLeaveDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
  return Over(POINT{x, y}) ? wxDragCopy : wxDragNone;
}

void WxDeferredLeaveDropTarget::OnLeave()
{
  *m_leavePending = true;
  // The lock fails once the target is destroyed, so the queued call never touches a dead `this`.
  std::weak_ptr<bool> pending = m_leavePending;
  m_window.CallAfter([this, pending] {
    if (const std::shared_ptr<bool> alive = pending.lock(); alive && *alive)
      FinishLeave();
  });
}

bool WxDeferredLeaveDropTarget::OnDrop(wxCoord x, wxCoord y)
{
  *m_leavePending = false;
  return Drop(POINT{x, y});
}

wxDragResult WxDeferredLeaveDropTarget::OnData(wxCoord, wxCoord, wxDragResult defaultResult)
{
  // The drop was handed over in OnDrop.
  return defaultResult;
}
