/*
 * Wraps blocks as toolkit data objects and runs the drags that carry them. StartBlockDrag asks
 * DragStart::Plan first, builds the data object, and lends the block through InProcessDragScope
 * before DoDragDrop, which returns only when the drag is over. Meanwhile this process's drop
 * targets read the block from the one slot behind InProcessDrag::Current.
 */
#include "control/ui/transfer/WxDragAndDrop.h"

#include "afx/TextUtil.h"
#include "control/transfer/DragStart.h"
#include "core/display/ClipboardFormats.h"
#include "wx/WxResources.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace wx_drag_and_drop {

// The drag record's format name, and the private type it goes under in the toolkit.
constexpr std::string_view kRecordFormatName = "Rich Text Format";
constexpr const char* kRecordDataType = "application/x-zqt156-drag-record";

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
  const std::string name = GetClipboardFormatName(format);
  // The comparison ignores case, so "rich text format" goes under the private type too.
  if (TextUtil::EqualsNoCase(name, wx_drag_and_drop::kRecordFormatName))
    return wxDataFormat(wx_drag_and_drop::kRecordDataType);
  return wxDataFormat(wxString::FromUTF8(name));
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
  // memcpy must not be given a null pointer even for zero bytes, so an empty block skips it and
  // still succeeds.
  if (m_block.Size() != 0)
    std::memcpy(buffer, m_block.Data(), m_block.Size());
  return true;
}

// The receiving side: ReadBlock passes an empty object to the clipboard, which fills it through
// this call.
bool BlockDataObject::SetData(std::size_t length, const void* buffer)
{
  m_block = GlobalBlock(buffer, length);
  return true;
}

// The icons stand for copy, move and no drop; using one picture for all keeps it unchanged
// wherever the drag goes.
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

InProcessDragScope::InProcessDragScope(UINT format, const GlobalBlock& block, UINT alias)
{
  // Scopes do not nest: a second one replaces the offer of the first, and its end empties the slot
  // for both.
  InProcessDrag::Slot() = DragData();
  InProcessDrag::Slot().Offer(format, block);
  if (alias != 0)
    InProcessDrag::Slot().Offer(alias, block);
}

InProcessDragScope::~InProcessDragScope()
{
  InProcessDrag::Slot() = DragData();
}

std::unique_ptr<wxDataObjectComposite> NewDragDataObject(UINT format, UINT alias, const GlobalBlock& block)
{
  auto composite = std::make_unique<wxDataObjectComposite>();
  composite->Add(new BlockDataObject(format, block), true);
  if (alias != 0)
    composite->Add(new BlockDataObject(alias, block));
  return composite;
}

bool StartBlockDrag(wxWindow& window, UINT format, const GlobalBlock& block, const DragFormats& formats)
{
  const DragStart plan = DragStart::Plan(format, block, formats);
  if (!plan.start)
    return false;
  const UINT alias = DragAliasFormat(format, formats);
  // The drop source keeps a reference to the data only; it lives as long as the drag here.
  const std::unique_ptr<wxDataObjectComposite> owned = NewDragDataObject(format, alias, block);
  wxDataObjectComposite& data = *owned;
  const InProcessDragScope offered(format, block, alias);
  // Without a cursor number, or when its picture does not load, the drag runs with the toolkit's
  // own cursors.
  const wxImage cursor = plan.cursor != 0 ? LoadCursorImage(plan.cursor) : wxImage();
  if (cursor.IsOk()) {
    kOleDropSource source(data, &window, cursor);
    source.DoDragDrop(wxDrag_CopyOnly);
  } else {
    wxDropSource source(data, &window);
    source.DoDragDrop(wxDrag_CopyOnly);
  }
  // True means that a drag ran, not that a target took the block.
  return true;
}
