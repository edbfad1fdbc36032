#pragma once
// What the symbol browser's tree holds: on the main symbol layer the favourites branch ("My
// Favorites", "Frequently Used", "Recently Used") before the groups, on the other layers the groups
// alone; a search fills the tree with its results instead. Failures are logged with their own texts.

#include "symbols/browser/SymbolTreePopulation.h"

#include <string>

namespace SymbolBrowserTree {

// The only layer whose browser shows the favourites.
inline constexpr char kMainSymbolLayer[] = "Symbols";

// The three favourites groups under "Favorites", the node map emptied first. The last result.
int PopulateFavorites(SymbolTreePopulation& population, SymbolTreeItemMap& map);
// The browsing tree of the layer: the favourites first on the main layer, then every group (depth 4).
// The result of the groups' filling.
int PopulateBrowse(SymbolTreePopulation& population, const std::string& layer, SymbolTreeItemMap& map);
// The tree for the search text: the matches under "Search Results", or the browsing tree when the
// text is empty. SymbolTreePopulation::kAbandoned when the search was given up; another failure is
// logged as "The SymbolSearch failed".
int PopulateSearch(SymbolTreePopulation& population, const std::string& searchText, const std::string& layer,
                   SymbolTreeItemMap& map, const SymbolTreePopulation::CancelCheck& cancel = {});

}  // namespace SymbolBrowserTree
