#pragma once
// Filling the symbol browser's tree: group items made from the dictionary for one set of views (all
// symbols, search results, favourites, recently or frequently used), with every item registered in
// the item map once for each symbol of its subtree, so that the list finds the symbols of a group. A
// search asks at fixed points whether the user typed on, and gives up at once when so. The window's
// tree control holds one and makes the items; nothing here knows the window toolkit.

#include "symbols/browser/ISymbolTreeBuilder.h"
#include "symbols/browser/SymbolBrowserTexts.h"
#include "symbols/paths/SymbolTreeItemMap.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSymbolInfo;
class CSymbolMgr;

class SymbolTreePopulation {
public:
  // True when a key press waits: the population is given up.
  using CancelCheck = std::function<bool()>;
  using SymbolList = std::vector<std::shared_ptr<CSymbolInfo>>;

  // Results of Populate.
  static constexpr int kFilled = 0;
  static constexpr int kAbandoned = 2;
  // The favourites groups keep at most this many used symbols.
  static constexpr std::size_t kMaxUsedSymbols = 24;
  // A search asks whether a key waits every this many symbols.
  static constexpr std::size_t kCancelInterval = 100;
  // The highlighted item when there is none.
  static constexpr SymbolTreeItem kNoHighlight = static_cast<SymbolTreeItem>(-1);

  // The manager and the tree must outlive the population.
  SymbolTreePopulation(CSymbolMgr& symbols, ISymbolTreeBuilder& tree);

  // Fills the tree for the views: with a search text the symbols that match it under one root item
  // that names their count; else the groups from level `depth` (4 for group trees; 6 for the
  // favourites groups, which add no levels of their own) under the root caption's levels ("\"
  // between them), the favourites groups even when empty. `clear` forgets the items made so far, so
  // that equal paths get new items. kFilled, or kAbandoned when a search was given up (the tree is
  // then partly filled).
  int Populate(const std::string& searchText, int depth, const std::string& rootCaption, SymbolViewSet views,
               SymbolTreeItemMap& map, bool clear, const CancelCheck& cancel = {});
  // The symbols the views and the search take, in dictionary order.
  SymbolList CollectSymbols(const std::string& searchText, bool search, SymbolViewSet views,
                            const CancelCheck& cancel = {});
  // Appends the level to the path, finds or makes its item under the parent and registers the symbol
  // under it; the path then ends in "\". The item.
  SymbolTreeItem AddPathNode(std::string& path, const std::string& level, const CSymbolInfo& symbol,
                             SymbolTreeItem parent, SymbolTreeItemMap& map);
  // Appends the placeholder that makes the root groups appear without symbols: file "DUMMY", hidden,
  // excluded and ring-only, under the root leaf (below "Favorites" for the favourites groups).
  void AddPlaceholderSymbol(SymbolList& symbols) const;

  const std::string& GetRootCaption() const { return m_rootCaption; }
  const std::string& GetRootLeaf() const { return m_rootLeaf; }
  SymbolTreeItem GetHighlightedItem() const { return m_highlighted; }
  void SetHighlightedItem(SymbolTreeItem item) { m_highlighted = item; }

  // A label as stored: one blank before and after the text.
  static std::string PadLabel(const std::string& text);
  // The tree item's label without its leading and trailing blanks.
  std::string GetItemLabel(SymbolTreeItem item) const;

private:
  // Asks whether a key waits; remembers the answer.
  bool KeyWaiting(const CancelCheck& cancel);
  // Orders the symbols of a population without a search by its root group.
  void Order(SymbolList& symbols) const;

  CSymbolMgr& m_symbols;
  ISymbolTreeBuilder& m_tree;
  std::string m_rootCaption;
  std::string m_rootLeaf;
  std::vector<std::string> m_rootLevels;
  std::map<std::string, SymbolTreeItem> m_nodes;
  bool m_cancelled = false;
  SymbolTreeItem m_highlighted = kNoHighlight;
};
