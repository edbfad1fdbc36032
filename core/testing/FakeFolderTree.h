/*
 * Builds a tree in memory that stands in for the folder tree behind IFolderTree. Tests fill it
 * through Add, starting from m_root, and pass it to the code under test, which sees nodes only as
 * opaque items. Afterwards the tests read the current selection and the recorded calls from the
 * public members.
 */
#pragma once
// A folder tree of named items with file-system paths for the tests of the tree operations and the
// add-attachments dialog's decisions; records expansions and selections.

#include "core/display/FolderTreePath.h"
#include "core/files/FileUtil.h"

#include <memory>
#include <string>
#include <vector>

namespace folder_tree_fakes {

// A tree of named items with file-system paths; records expansions and selections.
class FakeTree : public IFolderTree {
public:
  // A node owns its children and points back to its parent. As children are held by pointer, node
  // addresses stay valid when more are added, and items rely on that.
  struct Node {
    std::string text;
    std::string path;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
  };

  FakeTree()
  {
    m_root.text = FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder);
    m_root.path = "/";
  }
  Node* Add(Node* parent, const std::string& text)
  {
    auto node = std::make_unique<Node>();
    node->text = text;
    // The root's "/" is dropped before joining: "home" below the root gives "/home", and "a" below
    // that "/home/a".
    node->path = (parent->path == "/" ? "" : parent->path) + "/" + text;
    node->parent = parent;
    parent->children.push_back(std::move(node));
    return parent->children.back().get();
  }

  Item Root() const override { return const_cast<Node*>(&m_root); }
  Item Selected() const override { return m_selected; }
  // Null is accepted here, unlike in the other item methods, and the root's parent is null, which
  // ends a walk upwards.
  Item Parent(Item item) const override { return item ? Of(item)->parent : nullptr; }
  bool HasChildren(Item item) const override { return !Of(item)->children.empty(); }
  void Expand(Item item) override { expanded.push_back(Of(item)->text); }
  std::vector<Item> Children(Item item) const override
  {
    std::vector<Item> children;
    for (const auto& child : Of(item)->children)
      children.push_back(child.get());
    return children;
  }
  std::string Text(Item item) const override { return Of(item)->text; }
  void Select(Item item) override { m_selected = Of(item); }
  bool SelectPath(const std::string& path) override
  {
    // The path is recorded even when it is not found, and a failed search keeps the earlier
    // selection.
    selectedPaths.push_back(path);
    Node* found = Find(&m_root, path);
    if (found)
      m_selected = found;
    return found != nullptr;
  }
  std::string Path(Item item) const override { return Of(item)->path; }

  Node m_root;
  Node* m_selected = nullptr;
  std::vector<std::string> expanded;
  std::vector<std::string> selectedPaths;

private:
  static Node* Of(Item item) { return static_cast<Node*>(item); }
  static Node* Find(Node* node, const std::string& path)
  {
    // Paths must match exactly, so "/home/" does not find "/home".
    if (node->path == path)
      return node;
    for (const auto& child : node->children) {
      if (Node* found = Find(child.get(), path))
        return found;
    }
    return nullptr;
  }
};

}  // namespace folder_tree_fakes
