#include "core/display/FolderTreePath.h"

#include "core/base/GlobalUtil.h"
#include "core/files/FileUtil.h"
#include "core/settings/ProfileAccess.h"

#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kFolders = "Folders";
constexpr const char* kQuick = "EvidenceQuick";
constexpr const char* kPath = "EvidencePath";

std::string DesktopName()
{
  return FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder);
}

// The path with one separator at its end when it names an existing folder.
std::string WithTrailingSeparator(const std::string& path)
{
  std::error_code error;
  if (path.empty() || !std::filesystem::is_directory(path, error) || path.back() == '/')
    return path;
  return path + "/";
}

}  // namespace

std::string DesktopFolderPath()
{
  return "/";
}

TreePathResult SelectTreePath(IFolderTree& tree, const std::string& displayPath)
{
  const std::vector<std::string> names = GlobalUtil::SplitString(displayPath, "\\");
  const IFolderTree::Item root = tree.Root();
  if (names.empty() || !root || names.front() != DesktopName())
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
  const std::filesystem::path relative =
      std::filesystem::path(preferred).lexically_normal().lexically_relative(tree.Path(tree.Root()));
  for (const std::string& name : GlobalUtil::SplitString(relative.string(), "\\/")) {
    if (name != ".")
      expected += name + "\\";
  }
  if (!tree.SelectPath(preferred) || !boost::iequals(DisplayPathBelowRoot(tree, tree.Selected()), expected))
    tree.SelectPath(fallback);
}

RememberedFolder SelectRememberedFolder(IFolderTree& tree)
{
  const std::string quick = IniReadString(kFolders, kQuick, "");
  const std::string path = IniReadString(kFolders, kPath, "");
  if (boost::iequals(quick, DesktopName())) {
    tree.Select(tree.Root());
    return RememberedFolder::kRoot;
  }
  if (quick.empty())
    return RememberedFolder::kNothing;
  if (SelectTreePath(tree, quick) == TreePathResult::kWalked)
    return RememberedFolder::kDisplayPath;
  // A display path that no longer leads anywhere may still be a folder of the file system.
  if (tree.SelectPath(quick) || (!path.empty() && tree.SelectPath(path)))
    return RememberedFolder::kFolderPath;
  tree.Select(tree.Root());
  return RememberedFolder::kRoot;
}

void RememberFolder(const IFolderTree& tree)
{
  const IFolderTree::Item selected = tree.Selected();
  if (selected && selected == tree.Root()) {
    // The root stands for the desktop: its name and its folder.
    const std::string desktop = DesktopFolderPath();
    if (desktop.empty())
      return;
    IniWriteString(kFolders, kPath, WithTrailingSeparator(desktop));
    IniWriteString(kFolders, kQuick, DesktopName());
    return;
  }
  const std::string path = selected ? tree.Path(selected) : std::string();
  if (path.empty())
    return;
  // The names from the root down to the folder, each followed by "\".
  IniWriteString(kFolders, kQuick, tree.Text(tree.Root()) + "\\" + DisplayPathBelowRoot(tree, selected));
  IniWriteString(kFolders, kPath, WithTrailingSeparator(path));
}
