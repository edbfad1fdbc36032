#pragma once
// The drawing edit window's drop target as the toolkit calls it: it hands enter, moves, the drop and
// leaving to the window-free kEditWndDropTarget with the window's overlay as its surface. The
// dragged bytes at enter are those a drag of this process lends (InProcessDrag).
//
// GTK reports leaving just before a drop: a leave is carried out only when no drop follows before
// the next turn of the event loop.

#include "control/windows/DragData.h"
#include "control/windows/OverlayDropSurface.h"
#include "control/windows/kEditWndDropTarget.h"

#include <memory>
#include <wx/dnd.h>

class FeedbackOverlay;
class SDC;
class kDrawingEditCore;
class wxWindow;

class WxEditDropTarget : public wxDropTarget {
public:
  WxEditDropTarget(wxWindow& window, FeedbackOverlay& overlay, kDrawingEditCore& core, const DragFormats& formats);
  ~WxEditDropTarget() override;

  wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
  void OnLeave() override;
  bool OnDrop(wxCoord x, wxCoord y) override;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

  kEditWndDropTarget& Target() { return m_target; }

private:
  // Carries out a leave that is still pending.
  void FinishLeave();

  wxWindow& m_window;
  OverlayDropSurface m_surface;
  kEditWndDropTarget m_target;
  // Shared with the deferred leave, which must not outlive the target.
  std::shared_ptr<bool> m_leavePending = std::make_shared<bool>(false);
};
