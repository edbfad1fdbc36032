#pragma once
// The template browser's maps from tree items to the texts behind them, and the lookups its dialogs
// make in them. Items are numbered by the tree in the order it made them, so "the first entry in map
// order" is the entry of the item made first; several entries may share an item, and then the first
// one added counts.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A tree item of the template browser: the number the tree gave it when it made it, counting up.
using TemplateTreeItem = std::uint64_t;
inline constexpr TemplateTreeItem kNoTemplateTreeItem = 0;

struct TemplateTreeItemTexts {
  // The domain path of the node: what an item with children stands for.
  std::string first;
  // What a leaf stands for (a template's file path).
  std::string second;
};

using TemplateTreeItemMap = std::multimap<TemplateTreeItem, TemplateTreeItemTexts>;
using TemplateTreeTextMap = std::map<TemplateTreeItem, std::string>;
using TemplateNameMap = std::map<int, std::string>;

// What the lookups and the fillers ask of the browser's tree control.
class ITemplateTree {
public:
  virtual ~ITemplateTree() = default;
  // The selected item; kNoTemplateTreeItem when none.
  virtual TemplateTreeItem GetSelectedItem() const = 0;
  virtual bool ItemHasChildren(TemplateTreeItem item) const = 0;
  // A new item with the text after the parent's last child (at the top for kNoTemplateTreeItem).
  virtual TemplateTreeItem InsertItem(std::string_view text, TemplateTreeItem parent) = 0;
};

namespace TemplateUtil {

// For the tree's selected item: the first text of its first entry when the item has children, else
// the second; empty when the map has no entry for it.
std::string GetSelectedItemText(const ITemplateTree& tree, const TemplateTreeItemMap& map);
// The item's text; empty when the map has none.
std::string GetItemText(const TemplateTreeTextMap& map, TemplateTreeItem item);
// The number's text; empty when the map has none.
std::string GetItemName(const TemplateNameMap& map, int number);
// The item of the first entry in map order whose first text equals the text (case counts);
// kNoTemplateTreeItem when none.
TemplateTreeItem FindItemByText(const TemplateTreeItemMap& map, std::string_view text);
// The item of the first entry in map order whose first text's last level equals the text;
// kNoTemplateTreeItem when none.
TemplateTreeItem FindItemByLastLevel(const TemplateTreeItemMap& map, std::string_view text);

}  // namespace TemplateUtil
