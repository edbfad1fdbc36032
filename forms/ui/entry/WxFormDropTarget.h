#pragma once
// The form entry window's drop target as the toolkit calls it: the drag record under the globals'
// command format, handed to the window-free kFormWndDropTarget with the window's overlay as the
// surface of the tracking highlight. The dragged bytes are those a drag of this process lends
// (InProcessDrag).

#include "control/transfer/OverlayDropSurface.h"
#include "control/ui/transfer/WxDeferredLeaveDropTarget.h"
#include "forms/entry/kFormWndDropTarget.h"

#include <functional>

class FeedbackOverlay;
class kDrawingIntCore;
class wxWindow;

class WxFormDropTarget : public WxDeferredLeaveDropTarget {
public:
  WxFormDropTarget(wxWindow& window, FeedbackOverlay& overlay, kDrawingIntCore& core, UINT format,
                   std::function<bool()> editable);

  kFormWndDropTarget& Target() { return m_target; }

protected:
  bool Enter(const POINT& client) override;
  bool Over(const POINT& client) override;
  bool Drop(const POINT& client) override;
  void Leave() override;

private:
  OverlayDropSurface m_surface;
  kFormWndDropTarget m_target;
};
