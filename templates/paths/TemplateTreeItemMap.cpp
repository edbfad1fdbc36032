/*
 * Answers lookups in two directions. From an item or number to its text, FirstEntry uses the key
 * order; from a text to its item, FindItem walks the entries and compares their first texts. Both
 * report a miss as a value, an empty string or kNoTemplateTreeItem, and change nothing in the map.
 */
#include "templates/paths/TemplateTreeItemMap.h"

#include "templates/paths/TemplateUtil.h"

#include <algorithm>

namespace TemplateUtil {

namespace {
template <class Map>
const typename Map::mapped_type* FirstEntry(const Map& map, typename Map::key_type key)
{
  // Of several entries of one item the first added is the lower bound (find may land on any).
  const auto entry = map.lower_bound(key);
  // For an absent key lower_bound lands on the next greater one, so the key must be compared too.
  // The pointer refers into the map and stays valid only while that entry exists.
  return entry != map.end() && entry->first == key ? &entry->second : nullptr;
}

template <class Matches>
TemplateTreeItem FindItem(const TemplateTreeItemMap& map, Matches matches)
{
  // A linear search, since the map is ordered by item and not by text.
  const auto entry = std::find_if(map.begin(), map.end(),
                                  [&](const TemplateTreeItemMap::value_type& e) { return matches(e.second.first); });
  return entry == map.end() ? kNoTemplateTreeItem : entry->first;
}
}  // namespace

std::string GetSelectedItemText(const ITemplateTree& tree, const TemplateTreeItemMap& map)
{
  const TemplateTreeItem item = tree.GetSelectedItem();
  const TemplateTreeItemTexts* texts = FirstEntry(map, item);
  if (!texts)
    return {};
  // The tree is asked at the moment of the call, so the same item can switch from its second text
  // to its first once it gains children.
  return tree.ItemHasChildren(item) ? texts->first : texts->second;
}

std::string GetItemText(const TemplateTreeTextMap& map, TemplateTreeItem item)
{
  const std::string* text = FirstEntry(map, item);
  return text ? *text : std::string();
}

std::string GetItemName(const TemplateNameMap& map, int number)
{
  const std::string* text = FirstEntry(map, number);
  return text ? *text : std::string();
}

TemplateTreeItem FindItemByText(const TemplateTreeItemMap& map, std::string_view text)
{
  return FindItem(map, [&](const std::string& first) { return first == text; });
}

TemplateTreeItem FindItemByLastLevel(const TemplateTreeItemMap& map, std::string_view text)
{
  return FindItem(map, [&](const std::string& first) { return GetLastLevel(first) == text; });
}

}  // namespace TemplateUtil
