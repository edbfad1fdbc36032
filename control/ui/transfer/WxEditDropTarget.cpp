#include "control/ui/transfer/WxEditDropTarget.h"

#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/windows/kDrawingEditCore.h"

#include <wx/window.h>

namespace wx_edit_drop_target {

wxDragResult ResultOf(kEditWndDropTarget::Effect effect)
{
  return effect == kEditWndDropTarget::Effect::kCopy ? wxDragCopy : wxDragNone;
}

// Both drag formats, so the toolkit offers the target drags of either.
wxDataObjectComposite* FormatsObject(const DragFormats& formats)
{
  auto* composite = new wxDataObjectComposite;
  for (const UINT format : {formats.shape, formats.record})
    if (format != 0)
      composite->Add(new BlockDataObject(format));
  return composite;
}

}  // namespace wx_edit_drop_target

WxEditDropTarget::WxEditDropTarget(wxWindow& window, FeedbackOverlay& overlay, kDrawingEditCore& core,
                                   const DragFormats& formats)
    : wxDropTarget(wx_edit_drop_target::FormatsObject(formats)),
      m_window(window),
      m_surface(overlay, core.Qry_DC(), [&window] { window.Refresh(false); }),
      m_target(core, m_surface, formats)
{}

WxEditDropTarget::~WxEditDropTarget()
{
  *m_leavePending = false;
}

void WxEditDropTarget::FinishLeave()
{
  if (!*m_leavePending)
    return;
  *m_leavePending = false;
  m_target.OnDragLeave();
}

wxDragResult WxEditDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult)
{
  FinishLeave();
  return wx_edit_drop_target::ResultOf(m_target.OnDragEnter(InProcessDrag::Current(), POINT{x, y}));
}

wxDragResult WxEditDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
  return wx_edit_drop_target::ResultOf(m_target.OnDragOver(POINT{x, y}));
}

void WxEditDropTarget::OnLeave()
{
  *m_leavePending = true;
  std::weak_ptr<bool> pending = m_leavePending;
  m_window.CallAfter([this, pending] {
    if (const std::shared_ptr<bool> alive = pending.lock(); alive && *alive)
      FinishLeave();
  });
}

bool WxEditDropTarget::OnDrop(wxCoord x, wxCoord y)
{
  *m_leavePending = false;
  return m_target.OnDrop(POINT{x, y});
}

wxDragResult WxEditDropTarget::OnData(wxCoord, wxCoord, wxDragResult defaultResult)
{
  // The drop was handed over in OnDrop.
  return defaultResult;
}
