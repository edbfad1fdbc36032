#pragma once
// The icon palette's drop target, without its window: symbol drags (shape format) show the copy
// cursor over the palette, and nothing is ever dropped there.

#include "afx/WinTypes.h"
#include "control/transfer/DragData.h"
#include "control/transfer/kEditWndDropTarget.h"

class kDrawingViewDropTarget {
public:
  using Effect = kEditWndDropTarget::Effect;

  explicit kDrawingViewDropTarget(UINT shapeFormat) : m_shapeFormat(shapeFormat) {}

  // Copy while the data offers the shape format, none otherwise.
  Effect OnDragEnter(const DragData& data) const { return Accepts(data); }
  Effect OnDragOver(const DragData& data) const { return Accepts(data); }
  bool OnDrop() const { return false; }

private:
  Effect Accepts(const DragData& data) const { return data.Has(m_shapeFormat) ? Effect::kCopy : Effect::kNone; }

  UINT m_shapeFormat;
};
