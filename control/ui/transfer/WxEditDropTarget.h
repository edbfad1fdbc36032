#pragma once
// The drawing edit window's drop target as the toolkit calls it: it hands enter, moves, the drop and
// leaving to the window-free kEditWndDropTarget with the window's overlay as its surface. The
// dragged bytes at enter are those a drag of this process lends (InProcessDrag).

#include "control/transfer/DragData.h"
#include "control/transfer/OverlayDropSurface.h"
#include "control/transfer/kEditWndDropTarget.h"
#include "control/ui/transfer/WxDeferredLeaveDropTarget.h"

class FeedbackOverlay;
class SDC;
class kDrawingEditCore;
class wxWindow;

class WxEditDropTarget : public WxDeferredLeaveDropTarget {
public:
  WxEditDropTarget(wxWindow& window, FeedbackOverlay& overlay, kDrawingEditCore& core, const DragFormats& formats);

  kEditWndDropTarget& Target() { return m_target; }

protected:
  bool Enter(const POINT& client) override;
  bool Over(const POINT& client) override;
  bool Drop(const POINT& client) override;
  void Leave() override;

private:
  OverlayDropSurface m_surface;
  kEditWndDropTarget m_target;
};
