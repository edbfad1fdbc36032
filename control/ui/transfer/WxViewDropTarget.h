#pragma once
// The icon palette's drop target as the toolkit calls it: symbol drags show the copy cursor over the
// palette (kDrawingViewDropTarget), and nothing is ever dropped there.

#include "control/transfer/DragData.h"
#include "control/transfer/kDrawingViewDropTarget.h"

#include <wx/dnd.h>

class WxViewDropTarget : public wxDropTarget {
public:
  explicit WxViewDropTarget(const DragFormats& formats);

  wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
  bool OnDrop(wxCoord x, wxCoord y) override;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

private:
  kDrawingViewDropTarget m_target;
};
