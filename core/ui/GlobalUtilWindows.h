#pragma once
// The window helpers of GlobalUtil: moving a child window and walking tree controls.

#include "afx/WinRecords.h"

#include <cstddef>
#include <wx/treebase.h>

class wxTreeCtrl;
class wxWindow;

namespace GlobalUtil {

// Moves and sizes a child window to `rect` (in its parent's client coordinates) unless it is there
// already; nothing for a null window or one without a parent. Neither focus nor stacking changes.
void MoveWindowToRect(wxWindow* window, const RECT& rect);
// The first child of `item` when it has children; else its next sibling; else its parent's next
// sibling; an invalid item at the top.
wxTreeItemId NextTreeItem(const wxTreeCtrl& tree, const wxTreeItemId& item);
// The number of items from `item` on along the next-sibling chain.
std::size_t CountSiblings(const wxTreeCtrl& tree, const wxTreeItemId& item);
// 0 for no item; else 1 when the tree holds any item, plus one per expanded item from `item` on along
// the next-sibling chain.
std::size_t CountExpandedSiblings(const wxTreeCtrl& tree, const wxTreeItemId& item);

}  // namespace GlobalUtil
