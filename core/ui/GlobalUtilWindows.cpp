/*
 * Moves child windows and walks wxTreeCtrl items through the control's own child, sibling and
 * parent links, keeping no state between calls.
 */
#include "core/ui/GlobalUtilWindows.h"

#include <wx/treectrl.h>
#include <wx/window.h>

namespace GlobalUtil {

void MoveWindowToRect(wxWindow* window, const RECT& rect)
{
  if (!window || !window->GetParent())
    return;
  // The right and bottom edges lie outside the area: left 10 and right 110 give a width of 100.
  const wxRect target(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (window->GetRect() != target)
    window->SetSize(target);
}

wxTreeItemId NextTreeItem(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
  if (!item.IsOk())
    return {};
  wxTreeItemIdValue cookie;
  if (const wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk())
    return child;
  if (const wxTreeItemId sibling = tree.GetNextSibling(item); sibling.IsOk())
    return sibling;
  const wxTreeItemId parent = tree.GetItemParent(item);
  // Climbs one level only, so the walk ends when the parent is itself a last sibling.
  return parent.IsOk() ? tree.GetNextSibling(parent) : wxTreeItemId();
}

std::size_t CountSiblings(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
  std::size_t count = 0;
  for (wxTreeItemId at = item; at.IsOk(); at = tree.GetNextSibling(at))
    ++count;
  return count;
}

std::size_t CountExpandedSiblings(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
  if (!item.IsOk())
    return 0;
  // Starts at 1 in a tree with items: three siblings, two of them expanded, give 3.
  std::size_t count = tree.GetCount() > 0 ? 1 : 0;
  for (wxTreeItemId at = item; at.IsOk(); at = tree.GetNextSibling(at))
    if (tree.IsExpanded(at))
      ++count;
  return count;
}

}  // namespace GlobalUtil
