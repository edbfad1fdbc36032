/*
 * Passes the toolkit's drag events on to a kEditWndDropTarget and turns its effects into yes or no
 * for the base class. The dragged data is read from InProcessDrag on entering only; later moves
 * and the drop send just the position.
 */
#include "control/ui/transfer/WxEditDropTarget.h"

#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/windows/kDrawingEditCore.h"

#include <wx/window.h>

namespace wx_edit_drop_target {

// Both drag formats, so the toolkit offers the target drags of either.
wxDataObjectComposite* FormatsObject(const DragFormats& formats)
{
  // The blocks are empty, as only the formats matter here; wxDropTarget takes ownership of the
  // composite.
  auto* composite = new wxDataObjectComposite;
  for (const UINT format : {formats.shape, formats.record})
    if (format != 0)
      composite->Add(new BlockDataObject(format));
  return composite;
}

}  // namespace wx_edit_drop_target

// m_surface must be declared before m_target, which is constructed with it.
WxEditDropTarget::WxEditDropTarget(wxWindow& window, FeedbackOverlay& overlay, kDrawingEditCore& core,
                                   const DragFormats& formats)
    : WxDeferredLeaveDropTarget(window, wx_edit_drop_target::FormatsObject(formats)),
      m_surface(overlay, core.Qry_DC(), [&window] { window.Refresh(false); }),
      m_target(core, m_surface, formats)
{}

bool WxEditDropTarget::Enter(const POINT& client)
{
  return m_target.OnDragEnter(InProcessDrag::Current(), client) == kEditWndDropTarget::Effect::kCopy;
}

bool WxEditDropTarget::Over(const POINT& client)
{
  return m_target.OnDragOver(client) == kEditWndDropTarget::Effect::kCopy;
}

bool WxEditDropTarget::Drop(const POINT& client)
{
  return m_target.OnDrop(client);
}

void WxEditDropTarget::Leave()
{
  m_target.OnDragLeave();
}
