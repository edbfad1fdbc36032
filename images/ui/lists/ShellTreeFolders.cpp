/*
 * Adapts the tree control to the IFolderTree interface: items cross it as raw ids, which ItemOf
 * wraps again for calls on the control. Null means no item; methods given null return a null,
 * false or empty result, or do nothing, without asking the control.
 */
#include "images/ui/lists/ShellTreeFolders.h"

#include "ui/controls/CShellTreeCtrlThumbs.h"

namespace {

wxTreeItemId ItemOf(IFolderTree::Item item)
{
  return wxTreeItemId(item);
}

}  // namespace

IFolderTree::Item ShellTreeFolders::Root() const
{
  return m_tree.GetRootItem().GetID();
}

IFolderTree::Item ShellTreeFolders::Selected() const
{
  return m_tree.GetSelection().GetID();
}

IFolderTree::Item ShellTreeFolders::Parent(Item item) const
{
  return item ? m_tree.GetItemParent(ItemOf(item)).GetID() : nullptr;
}

bool ShellTreeFolders::HasChildren(Item item) const
{
  return item && m_tree.ItemHasChildren(ItemOf(item));
}

void ShellTreeFolders::Expand(Item item)
{
  if (item)
    m_tree.Expand(ItemOf(item));
}

std::vector<IFolderTree::Item> ShellTreeFolders::Children(Item item) const
{
  std::vector<Item> children;
  if (!item)
    return children;
  // One cookie must serve the whole loop, as it holds the control's place among the children.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_tree.GetFirstChild(ItemOf(item), cookie); child.IsOk();
       child = m_tree.GetNextChild(ItemOf(item), cookie))
    children.push_back(child.GetID());
  return children;
}

std::string ShellTreeFolders::Text(Item item) const
{
  return item ? m_tree.GetItemText(ItemOf(item)).utf8_string() : std::string();
}

void ShellTreeFolders::Select(Item item)
{
  if (item)
    m_tree.SelectItem(ItemOf(item));
}

bool ShellTreeFolders::SelectPath(const std::string& path)
{
  return m_tree.SelectPath(path);
}

std::string ShellTreeFolders::Path(Item item) const
{
  std::string path;
  // A path the control wrote before reporting failure is discarded.
  return item && m_tree.GetItemPath(ItemOf(item), path) ? path : std::string();
}
