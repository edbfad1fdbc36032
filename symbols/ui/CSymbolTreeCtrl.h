#pragma once
// The symbol browser's tree: a wx tree whose items the symbol library's tree filling makes, numbered
// in the order made so that the item map can name them. It tells the browser when it changes the
// selection itself (message 1843) and when the user asks for the context menu (message 1847); the
// highlighted item shows bold in black.

#include "symbols/browser/ISymbolTreeBuilder.h"
#include "symbols/browser/SymbolTreePopulation.h"

#include <functional>
#include <string>
#include <vector>
#include <wx/treectrl.h>

class CSymbolMgr;

class CSymbolTreeCtrl : public wxTreeCtrl, public ISymbolTreeBuilder {
public:
  struct Callbacks {
    // Message 1843: true before the tree changes its selection itself, false after.
    std::function<void(bool suppress)> suppressSelection;
    // Message 1847: the context menu, with whether the right-clicked item differs from the item
    // selected before.
    std::function<void(bool otherItem)> contextMenu;
  };

  // The manager must outlive the tree.
  CSymbolTreeCtrl(wxWindow* parent, CSymbolMgr& symbols, Callbacks callbacks = {});

  // SymbolTreePopulation::Populate over this tree.
  int Populate(const std::string& searchText, int depth, const std::string& rootCaption, SymbolViewSet views,
               SymbolTreeItemMap& map, bool clear, const SymbolTreePopulation::CancelCheck& cancel = {});
  // The filling of this tree.
  SymbolTreePopulation& Population() { return m_population; }
  // Deletes every item, told to the browser as a selection change of the tree's own.
  void DeleteAllItems() override;
  // The item's label without its padding blanks.
  std::string GetItemLabel(SymbolTreeItem item) const;
  // Expands the item and every item below it.
  void ExpandSubtree(SymbolTreeItem item);
  SymbolTreeItem GetHighlightedItem() const { return m_population.GetHighlightedItem(); }
  // Shows the item in the highlight style (and the one before it no more).
  void SetHighlightedItem(SymbolTreeItem item);

  // The wx item of a number and back; an invalid id or kNoSymbolTreeItem when unknown.
  wxTreeItemId ItemId(SymbolTreeItem item) const;
  SymbolTreeItem ItemOf(const wxTreeItemId& id) const;

  // ISymbolTreeBuilder.
  using wxTreeCtrl::GetItemText;
  using wxTreeCtrl::ItemHasChildren;
  SymbolTreeItem InsertItem(SymbolTreeItem parent, const std::string& label) override;
  std::string GetItemText(SymbolTreeItem item) const override;
  SymbolTreeItem GetCaretItem() const override;
  bool ItemHasChildren(SymbolTreeItem item) const override;

private:
  void OnRightClick(wxTreeEvent& event);
  void Tell(const std::function<void(bool)>& callback, bool value) const;

  Callbacks m_callbacks;
  // The hidden root every top-level item hangs from.
  wxTreeItemId m_root;
  // Index = item number - 1.
  std::vector<wxTreeItemId> m_items;
  SymbolTreePopulation m_population;
};
