/*
 * Finds and selects folders in a tree through the IFolderTree interface, which ShellTreeFolders
 * fulfils by passing calls on to the tree control, with null standing for no item. SelectTreePath
 * walks down by displayed names, one level at a time. SelectTreePathOrFallback lets the tree
 * select by file path and then checks where the selection ended, using DisplayPathBelowRoot to
 * read the names back up to the root.
 */
#include "images/ui/lists/FolderTreePath.h"

#include "core/base/GlobalUtil.h"
#include "core/files/FileUtil.h"
#include "ui/controls/CShellTreeCtrlThumbs.h"

#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>

namespace {

// The non-empty names between the separators.
std::vector<std::string> SplitNames(const std::string& path, const char* separators)
{
  std::vector<std::string> names;
  std::string name;
  for (const char c : path) {
    if (std::string_view(separators).find(c) != std::string_view::npos) {
      if (!name.empty())
        names.push_back(std::move(name));
      // A moved-from string has an unspecified value, so it is emptied before the next name.
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty())
    names.push_back(std::move(name));
  return names;
}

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
  // The cookie carries the position from GetFirstChild to each GetNextChild, so one must serve the
  // whole loop.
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
  return item && m_tree.GetItemPath(ItemOf(item), path) ? path : std::string();
}

std::string DesktopFolderPath()
{
  return "/";
}

TreePathResult SelectTreePath(IFolderTree& tree, const std::string& displayPath)
{
  const std::vector<std::string> names = SplitNames(displayPath, "\\");
  const IFolderTree::Item root = tree.Root();
  // The first name must equal the desktop folder's display name, letter case included, and stands
  // for the root; the walk starts at the second.
  if (names.empty() || !root || names.front() != FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder))
    return TreePathResult::kNotStarted;
  tree.Select(root);
  IFolderTree::Item current = root;
  for (std::size_t i = 1; i < names.size(); ++i) {
    // A folder without subfolders passes the name over and stays the current one.
    if (!tree.HasChildren(current))
      continue;
    tree.Expand(current);
    IFolderTree::Item match = nullptr;
    for (const IFolderTree::Item child : tree.Children(current)) {
      if (tree.Text(child) == names[i]) {
        match = child;
        break;
      }
    }
    // The last match stays selected: for Desktop\A\B with no B among A's children, that is A.
    if (!match)
      return TreePathResult::kNameMissing;
    tree.Select(match);
    current = match;
  }
  return TreePathResult::kWalked;
}

std::string DisplayPathBelowRoot(const IFolderTree& tree, IFolderTree::Item item)
{
  std::string text;
  // Names go in front on the way up, so B inside A gives "A\B\"; the root itself, or a null item,
  // gives an empty text.
  for (IFolderTree::Item at = item; at && at != tree.Root(); at = tree.Parent(at))
    text = tree.Text(at) + "\\" + text;
  return text;
}

void SelectTreePathOrFallback(IFolderTree& tree, const std::string& preferred, const std::string& fallback)
{
  if (preferred.empty()) {
    tree.SelectPath(fallback);
    return;
  }
  // The tree names its folders by their file names below its root, so the preferred folder shows
  // under the same chain when its names below the root's folder, each followed by "\", match.
  std::string expected;
  // With the root at /home and /home/a/b preferred, the relative path a/b becomes "a\b\". The root
  // itself gives ".", which is left out to match its empty text.
  const std::filesystem::path relative =
      std::filesystem::path(preferred).lexically_normal().lexically_relative(tree.Path(tree.Root()));
  for (const std::string& name : SplitNames(relative.string(), "\\/")) {
    if (name != ".")
      expected += name + "\\";
  }
  // Success alone is not enough: the selected item's names must match too, letter case aside, or
  // the fallback is selected.
  if (!tree.SelectPath(preferred) || !boost::iequals(DisplayPathBelowRoot(tree, tree.Selected()), expected))
    tree.SelectPath(fallback);
}
