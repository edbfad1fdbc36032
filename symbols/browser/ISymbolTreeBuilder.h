#pragma once
// What filling the symbol browser's tree asks of the tree control beyond the look-ups: making items
// and reading their labels. The window's tree implements it; the tests fill a tree in memory.

#include "symbols/paths/SymbolTreeItemMap.h"

#include <string>

class ISymbolTreeBuilder : public ISymbolTree {
public:
  // Makes an item with the label as the last child of the parent (kNoSymbolTreeItem: the top level);
  // its number, counting up from 1 in the order the tree made its items.
  virtual SymbolTreeItem InsertItem(SymbolTreeItem parent, const std::string& label) = 0;
  // The item's label as stored; empty for an unknown item.
  virtual std::string GetItemText(SymbolTreeItem item) const = 0;
};
