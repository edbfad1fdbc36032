#pragma once
// Drag and drop of the drawing windows through wx data objects: a block under a named clipboard
// format, the drag source that shows a drag record's cursor, and the start of a drag a layer asked
// for. The toolkit hands a target the dragged bytes only on the drop, so a drag started here also
// lends its block to this process's targets while it runs (InProcessDrag).

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "control/transfer/DragData.h"

#include <cstddef>
#include <memory>
#include <wx/dataobj.h>
#include <wx/dnd.h>

class wxImage;
class wxWindow;

// The toolkit's data format of a clipboard format number, by its registered name; the drag record's
// format ("Rich Text Format") goes under a private type of its own, as other programs would take
// that name for rich text.
wxDataFormat DataFormatOf(UINT format);

// A block under one clipboard format; it holds the block for as long as it lives.
class BlockDataObject : public wxDataObjectSimple {
public:
  explicit BlockDataObject(UINT format, GlobalBlock block = {});

  using wxDataObjectSimple::GetDataHere;
  using wxDataObjectSimple::GetDataSize;
  using wxDataObjectSimple::SetData;
  std::size_t GetDataSize() const override;
  bool GetDataHere(void* buffer) const override;
  bool SetData(std::size_t length, const void* buffer) override;

  UINT Qry_Format() const { return m_format; }
  const GlobalBlock& Qry_Block() const { return m_block; }

private:
  UINT m_format;
  GlobalBlock m_block;
};

// The drag source of a drag record: its cursor stands for the toolkit's copy cursor.
class kOleDropSource : public wxDropSource {
public:
  kOleDropSource(wxDataObject& data, wxWindow* window, const wxImage& cursor);
};

// The drag this process runs now, as its own drop targets read it; empty between drags.
class InProcessDrag {
public:
  static const DragData& Current();

private:
  friend class InProcessDragScope;
  static DragData& Slot();
};

// Offers the block to this process's targets while it lives, also under the alias format unless
// that is 0.
class InProcessDragScope {
public:
  InProcessDragScope(UINT format, const GlobalBlock& block, UINT alias = 0);
  ~InProcessDragScope();
  InProcessDragScope(const InProcessDragScope&) = delete;
  InProcessDragScope& operator=(const InProcessDragScope&) = delete;
};

// The block under its format and, unless that is 0, under the alias format (DragAliasFormat).
std::unique_ptr<wxDataObjectComposite> NewDragDataObject(UINT format, UINT alias, const GlobalBlock& block);

// Runs the copy drag of the block that DragStart::Plan allows, with the record's cursor from the
// language library when it loads; false when the format starts none.
bool StartBlockDrag(wxWindow& window, UINT format, const GlobalBlock& block, const DragFormats& formats);
