#pragma once
// Fills a template tree with entry paths (favourite template paths, usage metric keys), each as a
// chain of items: the root text when there is one, then the path's levels first to last. Within one
// filler, items are shared by their chain key (the chain's texts so far, each followed by "\"), and
// every item made or reused is recorded in the caller's map with its key and the entry's path.

#include "templates/paths/TemplateTreeItemMap.h"

#include <cstddef>
#include <map>
#include <string>

class TemplateTreeFiller {
public:
  // A level of TemplateUtil::kLabel stands for the final level of each path.
  TemplateTreeFiller(ITemplateTree& tree, std::size_t first, std::size_t last, std::string rootText,
                     TemplateTreeItemMap& items);

  // Adds one path. With `newLeaf` the chain's last element always gets an item of its own, even when
  // one with its key exists (the key keeps the first item).
  void Add(const std::string& entryPath, bool newLeaf);

private:
  ITemplateTree& m_tree;
  std::size_t m_first;
  std::size_t m_last;
  std::string m_rootText;
  TemplateTreeItemMap& m_items;
  std::map<std::string, TemplateTreeItem> m_byKey;
};
