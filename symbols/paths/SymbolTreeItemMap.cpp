/*
 * Looks up tree items and their paths in both directions over one multimap keyed by item. Going
 * from item to path is a keyed search that settles on the item's first entry, while going from
 * path to item scans the entries in key order and stops at the first match. Nothing here changes
 * the map or the tree.
 */
#include "symbols/paths/SymbolTreeItemMap.h"

#include "symbols/paths/SymbolUtil.h"

#include <algorithm>

namespace SymbolUtil {

namespace {
// The result points into the map, so it holds only while that entry exists; null means the item
// has no entry.
const SymbolTreeItemPaths* FirstEntry(SymbolTreeItem item, const SymbolTreeItemMap& map)
{
  // Of several entries of one item the first added is the lower bound (find may land on any).
  const auto entry = map.lower_bound(item);
  // The lower bound may be a later item: with keys 3 and 7, a search for 5 lands on 7 and must be
  // rejected.
  return entry != map.end() && entry->first == item ? &entry->second : nullptr;
}

template <class Matches>
SymbolTreeItem FindItem(const SymbolTreeItemMap& map, Matches matches)
{
  const auto entry =
      std::find_if(map.begin(), map.end(), [&](const SymbolTreeItemMap::value_type& e) { return matches(e.second); });
  return entry == map.end() ? kNoSymbolTreeItem : entry->first;
}
}  // namespace

std::string GetSelectedItemPath(const ISymbolTree& tree, const SymbolTreeItemMap& map)
{
  const SymbolTreeItem item = tree.GetCaretItem();
  const SymbolTreeItemPaths* paths = FirstEntry(item, map);
  if (!paths)
    return {};
  // Asked only once an entry is found, so a caret item unknown to the map never reaches this call.
  return tree.ItemHasChildren(item) ? paths->nodePath : paths->symbolPath;
}

std::string GetItemNodePath(SymbolTreeItem item, const SymbolTreeItemMap& map)
{
  const SymbolTreeItemPaths* paths = FirstEntry(item, map);
  return paths ? paths->nodePath : std::string();
}

std::string GetItemSymbolPath(SymbolTreeItem item, const SymbolTreeItemMap& map)
{
  const SymbolTreeItemPaths* paths = FirstEntry(item, map);
  return paths ? paths->symbolPath : std::string();
}

SymbolTreeItem FindItemByNodePath(std::string_view nodePath, const SymbolTreeItemMap& map)
{
  return FindItem(map, [&](const SymbolTreeItemPaths& paths) { return paths.nodePath == nodePath; });
}

SymbolTreeItem FindItemByLeafName(std::string_view name, const SymbolTreeItemMap& map)
{
  return FindItem(map, [&](const SymbolTreeItemPaths& paths) { return GetLeafName(paths.nodePath) == name; });
}

}  // namespace SymbolUtil
