/*
 * Gives the tree filling a wx tree to build in and translates between its item numbers and wx item
 * ids. A number is the item's place in m_items plus one, and a small data object on the wx item
 * holds it for the way back. Emptying the tree restarts the numbering, so numbers kept from before
 * then name other items or none. The explicit selection change and the emptying run between
 * suppressSelection true and false, so that the browser can tell them from the user's choices.
 */
#include "symbols/ui/CSymbolTreeCtrl.h"

#include <wx/settings.h>

namespace {

// The item number kept with each wx item.
class SymbolItemData : public wxTreeItemData {
public:
  explicit SymbolItemData(SymbolTreeItem item) : m_item(item) {}
  SymbolTreeItem Item() const { return m_item; }

private:
  SymbolTreeItem m_item;
};

}  // namespace

CSymbolTreeCtrl::CSymbolTreeCtrl(wxWindow* parent, CSymbolMgr& symbols, Callbacks callbacks)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE),
      m_callbacks(std::move(callbacks)),
      m_population(symbols, *this)
{
  SetBackgroundColour(*wxWHITE);
  m_root = AddRoot("");
  Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CSymbolTreeCtrl::OnRightClick, this);
}

int CSymbolTreeCtrl::Populate(const std::string& searchText, int depth, const std::string& rootCaption,
                              SymbolViewSet views, SymbolTreeItemMap& map, bool clear,
                              const SymbolTreePopulation::CancelCheck& cancel)
{
  return m_population.Populate(searchText, depth, rootCaption, views, map, clear, cancel);
}

void CSymbolTreeCtrl::Tell(const std::function<void(bool)>& callback, bool value) const
{
  // Callbacks are optional, and calling an empty std::function would throw.
  if (callback)
    callback(value);
}

void CSymbolTreeCtrl::DeleteAllItems()
{
  Tell(m_callbacks.suppressSelection, true);
  // Only the children go: the hidden root stays, so m_root remains valid for the next InsertItem.
  DeleteChildren(m_root);
  m_items.clear();
  Tell(m_callbacks.suppressSelection, false);
}

SymbolTreeItem CSymbolTreeCtrl::InsertItem(SymbolTreeItem parent, const std::string& label)
{
  // A parent number that ItemId doesn't know gives an invalid id, and the item then goes under the
  // root too.
  const wxTreeItemId parentId = parent == kNoSymbolTreeItem ? m_root : ItemId(parent);
  const SymbolTreeItem item = m_items.size() + 1;
  // With 3 items held the new one is number 4 and lands at index 3. The tree owns the data object
  // and deletes it with the item.
  m_items.push_back(
      AppendItem(parentId.IsOk() ? parentId : m_root, wxString::FromUTF8(label), -1, -1, new SymbolItemData(item)));
  return item;
}

wxTreeItemId CSymbolTreeCtrl::ItemId(SymbolTreeItem item) const
{
  // With 4 items, number 4 reads index 3 and number 5 gives an invalid id.
  return item == kNoSymbolTreeItem || item > m_items.size() ? wxTreeItemId() : m_items[item - 1];
}

SymbolTreeItem CSymbolTreeCtrl::ItemOf(const wxTreeItemId& id) const
{
  // The hidden root carries no data, so it comes back as kNoSymbolTreeItem, like an invalid id.
  const auto* data = id.IsOk() ? dynamic_cast<const SymbolItemData*>(GetItemData(id)) : nullptr;
  return data != nullptr ? data->Item() : kNoSymbolTreeItem;
}

std::string CSymbolTreeCtrl::GetItemText(SymbolTreeItem item) const
{
  const wxTreeItemId id = ItemId(item);
  return id.IsOk() ? GetItemText(id).utf8_string() : std::string();
}

std::string CSymbolTreeCtrl::GetItemLabel(SymbolTreeItem item) const
{
  return m_population.GetItemLabel(item);
}

SymbolTreeItem CSymbolTreeCtrl::GetCaretItem() const
{
  return ItemOf(GetSelection());
}

bool CSymbolTreeCtrl::ItemHasChildren(SymbolTreeItem item) const
{
  const wxTreeItemId id = ItemId(item);
  return id.IsOk() && ItemHasChildren(id);
}

void CSymbolTreeCtrl::ExpandSubtree(SymbolTreeItem item)
{
  const wxTreeItemId id = ItemId(item);
  if (id.IsOk())
    ExpandAllChildren(id);
}

void CSymbolTreeCtrl::SetHighlightedItem(SymbolTreeItem item)
{
  // GTK's tree draws no frame of ours around an item: the highlight shows as bold black text.
  const wxTreeItemId previous = ItemId(m_population.GetHighlightedItem());
  if (previous.IsOk()) {
    SetItemBold(previous, false);
    SetItemTextColour(previous, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  }
  // The number changes only now, as the lines above needed the old one. When both are the same
  // item, it is unmarked and then marked again.
  m_population.SetHighlightedItem(item);
  const wxTreeItemId current = ItemId(item);
  if (current.IsOk()) {
    SetItemBold(current, true);
    SetItemTextColour(current, *wxBLACK);
  }
}

void CSymbolTreeCtrl::OnRightClick(wxTreeEvent& event)
{
  const wxTreeItemId hit = event.GetItem();
  if (!hit.IsOk())
    return;
  // Taken before SelectItem, after which the old selection could no longer be compared with the
  // hit.
  const wxTreeItemId before = GetSelection();
  Tell(m_callbacks.suppressSelection, true);
  SelectItem(hit);
  Tell(m_callbacks.suppressSelection, false);
  Tell(m_callbacks.contextMenu, before != hit);
}
