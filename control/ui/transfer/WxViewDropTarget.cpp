/*
 * Answers the toolkit's drag callbacks by asking a kDrawingViewDropTarget about the drag this
 * process lends, and maps its effect to copy or none; the pointer position plays no part.
 */
#include "control/ui/transfer/WxViewDropTarget.h"

#include "control/ui/transfer/WxDragAndDrop.h"

namespace {

wxDragResult ResultOf(kDrawingViewDropTarget::Effect effect)
{
  return effect == kDrawingViewDropTarget::Effect::kCopy ? wxDragCopy : wxDragNone;
}

}  // namespace

// The shape format, so the toolkit offers the target symbol drags.
WxViewDropTarget::WxViewDropTarget(const DragFormats& formats)
    : wxDropTarget(new BlockDataObject(formats.shape)), m_target(formats.shape)
{}

wxDragResult WxViewDropTarget::OnEnter(wxCoord, wxCoord, wxDragResult)
{
  return ResultOf(m_target.OnDragEnter(InProcessDrag::Current()));
}

wxDragResult WxViewDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult)
{
  // The lent drag is read again on every move, not remembered from entering.
  return ResultOf(m_target.OnDragOver(InProcessDrag::Current()));
}

bool WxViewDropTarget::OnDrop(wxCoord, wxCoord)
{
  return m_target.OnDrop();
}

wxDragResult WxViewDropTarget::OnData(wxCoord, wxCoord, wxDragResult)
{
  // Reports that no data was taken, whatever result the toolkit proposed.
  return wxDragNone;
}
