/*
 * Runs a copy-only drag of one memory block out of a window. StartBlockDrag asks DragStart for a
 * plan, wraps the block in a data object for the toolkit, and also keeps it in a static slot for
 * the length of the drag, so that code in this process can read it through InProcessDrag::Current.
 */
#include "control/ui/WxDragAndDrop.h"

#include "control/DragStart.h"
#include "core/display/ClipboardFormats.h"
#include "wx/WxResources.h"

#include <cstring>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace wx_drag_and_drop {

// The cursor picture as the icon of the toolkit's drags.
wxIcon IconOf(const wxImage& cursor)
{
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(cursor));
  return icon;
}

}  // namespace wx_drag_and_drop

wxDataFormat DataFormatOf(UINT format)
{
  return wxDataFormat(wxString::FromUTF8(GetClipboardFormatName(format)));
}

BlockDataObject::BlockDataObject(UINT format, GlobalBlock block)
    : wxDataObjectSimple(DataFormatOf(format)), m_format(format), m_block(std::move(block))
{}

std::size_t BlockDataObject::GetDataSize() const
{
  return m_block.Size();
}

bool BlockDataObject::GetDataHere(void* buffer) const
{
  // An empty block skips the copy, since memcpy needs valid pointers even for a length of zero.
  if (m_block.Size() != 0)
    std::memcpy(buffer, m_block.Data(), m_block.Size());
  return true;
}

bool BlockDataObject::SetData(std::size_t length, const void* buffer)
{
  m_block = GlobalBlock(buffer, length);
  return true;
}

kOleDropSource::kOleDropSource(wxDataObject& data, wxWindow* window, const wxImage& cursor)
    : wxDropSource(data, window, wx_drag_and_drop::IconOf(cursor), wx_drag_and_drop::IconOf(cursor),
                   wx_drag_and_drop::IconOf(cursor))
{}

DragData& InProcessDrag::Slot()
{
  // Drags run on the main thread only.
  static DragData current;
  return current;
}

const DragData& InProcessDrag::Current()
{
  return Slot();
}

InProcessDragScope::InProcessDragScope(UINT format, const GlobalBlock& block)
{
  // Starting from fresh data keeps formats of an earlier drag from mixing with this one.
  InProcessDrag::Slot() = DragData();
  InProcessDrag::Slot().Offer(format, block);
}

InProcessDragScope::~InProcessDragScope()
{
  InProcessDrag::Slot() = DragData();
}

bool StartBlockDrag(wxWindow& window, UINT format, const GlobalBlock& block, const DragFormats& formats)
{
  const DragStart plan = DragStart::Plan(format, block, formats);
  if (!plan.start)
    return false;
  BlockDataObject data(format, block);
  // Must live until DoDragDrop returns, because that call blocks for the whole drag and the
  // destructor empties the slot.
  const InProcessDragScope offered(format, block);
  const wxImage cursor = plan.cursor != 0 ? LoadCursorImage(plan.cursor) : wxImage();
  if (cursor.IsOk()) {
    kOleDropSource source(data, &window, cursor);
    source.DoDragDrop(wxDrag_CopyOnly);
  } else {
    wxDropSource source(data, &window);
    source.DoDragDrop(wxDrag_CopyOnly);
  }
  // True means that a drag was started, not that it was dropped anywhere: the result of DoDragDrop
  // is not looked at.
  return true;
}
