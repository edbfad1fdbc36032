/*
 * Keeps a drop-down list's selection as a plain index into items that other code fills directly,
 * which is why Text checks the range before it reads.
 */
#include "attributes/wms/MapLayerControls.h"

#include <boost/algorithm/string/predicate.hpp>

std::string MapChoiceList::Text() const
{
  return selected >= 0 && selected < static_cast<int>(items.size()) ? items[selected] : std::string();
}

void MapChoiceList::Clear()
{
  items.clear();
  selected = -1;
}

bool MapChoiceList::SelectExact(const std::string& text)
{
  for (std::size_t index = 0; index < items.size(); ++index)
    if (items[index] == text) {
      selected = static_cast<int>(index);
      return true;
    }
  return false;
}

bool MapChoiceList::SelectPrefix(const std::string& text)
{
  // An empty `text` is a prefix of every item, so it selects the first one.
  for (std::size_t index = 0; index < items.size(); ++index)
    if (boost::algorithm::istarts_with(items[index], text)) {
      selected = static_cast<int>(index);
      return true;
    }
  return false;
}

void MapChoiceList::SelectFirst()
{
  if (!items.empty())
    selected = 0;
}
