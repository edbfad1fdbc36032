#pragma once
// The folder tree control as the folder-path operations walk it.

#include "core/display/FolderTreePath.h"

class CShellTreeCtrlThumbs;

// The folder tree control as an IFolderTree.
class ShellTreeFolders final : public IFolderTree {
public:
  explicit ShellTreeFolders(CShellTreeCtrlThumbs& tree) : m_tree(tree) {}
  Item Root() const override;
  Item Selected() const override;
  Item Parent(Item item) const override;
  bool HasChildren(Item item) const override;
  void Expand(Item item) override;
  std::vector<Item> Children(Item item) const override;
  std::string Text(Item item) const override;
  void Select(Item item) override;
  bool SelectPath(const std::string& path) override;
  std::string Path(Item item) const override;

private:
  CShellTreeCtrlThumbs& m_tree;
};
