/*
 * Translates the toolkit's drag calls into calls on the window-free target, and its effect into
 * yes or no. The window is repainted through the surface.
 */
#include "forms/ui/entry/WxFormDropTarget.h"

#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/windows/kDrawingIntCore.h"

#include <utility>
#include <wx/window.h>

// The surface is declared before the target and so is built first, since the target receives it as
// an argument.
WxFormDropTarget::WxFormDropTarget(wxWindow& window, FeedbackOverlay& overlay, kDrawingIntCore& core, UINT format,
                                   std::function<bool()> editable)
    : WxDeferredLeaveDropTarget(window, new BlockDataObject(format)),
      m_surface(overlay, core.Qry_DC(), [&window] { window.Refresh(false); }),
      m_target(core, m_surface, format, std::move(editable))
{}

bool WxFormDropTarget::Enter(const POINT& client)
{
  // Copy is the one effect that counts as accepted.
  return m_target.OnDragEnter(InProcessDrag::Current(), client) == kFormWndDropTarget::Effect::kCopy;
}

bool WxFormDropTarget::Over(const POINT& client)
{
  return m_target.OnDragOver(client) == kFormWndDropTarget::Effect::kCopy;
}

bool WxFormDropTarget::Drop(const POINT& client)
{
  return m_target.OnDrop(client);
}

void WxFormDropTarget::Leave()
{
  m_target.OnDragLeave();
}
