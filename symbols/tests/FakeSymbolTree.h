#pragma once
// A symbol tree in memory for the tests of filling the browser's tree and list: items numbered from 1
// in the order made, with a caret the test moves.

#include "symbols/browser/ISymbolTreeBuilder.h"

#include <boost/algorithm/string/trim.hpp>
#include <string>
#include <vector>

class FakeSymbolTree : public ISymbolTreeBuilder {
public:
  SymbolTreeItem InsertItem(SymbolTreeItem parent, const std::string& label) override
  {
    m_nodes.push_back(Node{parent, label, {}});
    const SymbolTreeItem item = m_nodes.size();
    (parent == kNoSymbolTreeItem ? m_top : m_nodes[parent - 1].children).push_back(item);
    return item;
  }
  std::string GetItemText(SymbolTreeItem item) const override
  {
    return item == kNoSymbolTreeItem || item > m_nodes.size() ? std::string() : m_nodes[item - 1].label;
  }
  SymbolTreeItem GetCaretItem() const override { return m_caret; }
  bool ItemHasChildren(SymbolTreeItem item) const override
  {
    return item != kNoSymbolTreeItem && item <= m_nodes.size() && !m_nodes[item - 1].children.empty();
  }

  void SetCaret(SymbolTreeItem item) { m_caret = item; }
  std::size_t GetCount() const { return m_nodes.size(); }
  // The labels as stored, depth first, each after two blanks per level above it.
  std::vector<std::string> Outline() const
  {
    std::vector<std::string> lines;
    AddLines(m_top, "", lines);
    return lines;
  }
  // The item reached by the trimmed labels joined with "\"; kNoSymbolTreeItem when none.
  SymbolTreeItem Find(const std::string& path) const
  {
    const std::vector<SymbolTreeItem>* level = &m_top;
    SymbolTreeItem found = kNoSymbolTreeItem;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t end = std::min(path.find('\\', start), path.size());
      const std::string name = path.substr(start, end - start);
      found = kNoSymbolTreeItem;
      for (const SymbolTreeItem item : *level)
        if (boost::algorithm::trim_copy(m_nodes[item - 1].label) == name)
          found = item;
      if (found == kNoSymbolTreeItem)
        return found;
      level = &m_nodes[found - 1].children;
      start = end + 1;
    }
    return found;
  }

private:
  struct Node {
    SymbolTreeItem parent;
    std::string label;
    std::vector<SymbolTreeItem> children;
  };
  void AddLines(const std::vector<SymbolTreeItem>& items, const std::string& indent,
                std::vector<std::string>& lines) const
  {
    for (const SymbolTreeItem item : items) {
      lines.push_back(indent + m_nodes[item - 1].label);
      AddLines(m_nodes[item - 1].children, indent + "  ", lines);
    }
  }

  std::vector<Node> m_nodes;
  std::vector<SymbolTreeItem> m_top;
  SymbolTreeItem m_caret = kNoSymbolTreeItem;
};
