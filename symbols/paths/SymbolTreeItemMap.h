#pragma once
// The symbol browser's map from a tree item to the paths behind it, and the lookups the browser's
// dialog, tree and list make in it. Items are numbered by the tree in the order it made them, so
// "the first entry in map order" is the entry of the item made first; several entries may share
// an item, and then the first one added counts.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A tree item of the symbol browser: the number the tree gave it when it made it, counting up.
using SymbolTreeItem = std::uint64_t;
inline constexpr SymbolTreeItem kNoSymbolTreeItem = 0;

struct SymbolTreeItemPaths {
  // The names from the top of the tree down to the item, joined with "\".
  std::string nodePath;
  // The symbol path behind the item.
  std::string symbolPath;
};

using SymbolTreeItemMap = std::multimap<SymbolTreeItem, SymbolTreeItemPaths>;

// What the lookups ask of the browser's tree control.
class ISymbolTree {
public:
  virtual ~ISymbolTree() = default;
  // The item with the caret; kNoSymbolTreeItem when none.
  virtual SymbolTreeItem GetCaretItem() const = 0;
  virtual bool ItemHasChildren(SymbolTreeItem item) const = 0;
};

namespace SymbolUtil {

// For the tree's caret item: the node path of its first entry when the item has children, else the
// symbol path; empty when the map has no entry for it.
std::string GetSelectedItemPath(const ISymbolTree& tree, const SymbolTreeItemMap& map);
// The node path / symbol path of the item's first entry; empty when none.
std::string GetItemNodePath(SymbolTreeItem item, const SymbolTreeItemMap& map);
std::string GetItemSymbolPath(SymbolTreeItem item, const SymbolTreeItemMap& map);
// The item of the first entry in map order whose node path equals the text; kNoSymbolTreeItem when
// none.
SymbolTreeItem FindItemByNodePath(std::string_view nodePath, const SymbolTreeItemMap& map);
// The item of the first entry in map order whose node path ends in the name (the text after its
// last "\", or the whole node path without one); kNoSymbolTreeItem when none.
SymbolTreeItem FindItemByLeafName(std::string_view name, const SymbolTreeItemMap& map);

}  // namespace SymbolUtil
