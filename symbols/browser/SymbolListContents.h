#pragma once
// What the browser's picture list shows for the group selected in the tree: the group's symbols in
// the order the group calls for, each with its leaf name and picture, read lazily from the symbol
// files (one compound data file opened once per fill) and cached in the symbol for every list; and
// the tool tip that explains a symbol. The window's list control holds one and shows its items.

#include "symbols/browser/ISymbolTreeBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSymbolInfo;
class CSymbolMgr;
class kWrkBk;

namespace storage {
class Storage;
}

class SymbolListContents {
public:
  struct Item {
    std::string label;
    // The picture's index in the dictionary's picture list; 0 the blank default, -1 none.
    int image = 0;
  };
  // Whether the leaf name, shown in the item's label, is cut short on screen.
  using LabelCut = std::function<bool(const std::string& leafName)>;
  // Tool tips are cut to this many characters.
  static constexpr std::size_t kMaxToolTip = 2048;

  // The manager must outlive the contents.
  explicit SymbolListContents(CSymbolMgr& symbols);

  // The valid symbols behind the tree's caret item, ordered by its label; those with a leaf name
  // become items, their pictures read where not cached ("Error obtaining image for: " and the path
  // logged when none is had). Answers whether an "increment" symbol is listed, for which the browser
  // shows its label-number row.
  bool Fill(const ISymbolTreeBuilder& tree, const SymbolTreeItemMap& map);
  const std::vector<Item>& GetItems() const { return m_items; }
  // The symbol of a list item; empty outside the list.
  std::shared_ptr<CSymbolInfo> GetSymbolAt(int index) const;
  // Takes the item out, the items after it moving up one; nothing outside the list.
  void RemoveAt(int index);

  // The picture index of the symbol read from its files: the canonical file first when
  // DictReadsCanonical is set, else the compound data file first when DictReadsComposite is set, the
  // other one after a failure; -1, logged as "Unable to load bitmap for symbol: " and the path, when
  // neither gives one. A picture read is cached in the symbol.
  int GetSymbolBitmapFromFile(storage::Storage* dataFile, CSymbolInfo& symbol);
  int GetSymbolBitmapFromCompoundSymbolDataFile(storage::Storage* dataFile, CSymbolInfo& symbol);
  int GetSymbolBitmapFromCanonicalSymbolDataFile(CSymbolInfo& symbol);

  // The explanation of a list item: its leaf name when the label cuts it, ": ", and its description
  // (a description starting with a digit names a common symbol tip); in developer mode also the
  // symbol's record. Empty for an item outside the list.
  std::string GetToolTipText(int item, const LabelCut& labelCut) const;
  // The tool tip as shown: none when [Symbols] Tooltips is 0, else GetToolTipText cut to kMaxToolTip.
  std::string GetShownToolTip(int item, const LabelCut& labelCut) const;

private:
  // The picture of the symbol's workbook added to the dictionary's list and cached; -1 without.
  int CachePicture(const std::shared_ptr<kWrkBk>& workbook, CSymbolInfo& symbol);

  CSymbolMgr& m_symbols;
  // One per item, in item order.
  std::vector<std::shared_ptr<CSymbolInfo>> m_listed;
  std::vector<Item> m_items;
};
