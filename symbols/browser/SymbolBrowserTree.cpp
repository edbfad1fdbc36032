/*
 * Decides which groups a symbol tree is filled with and in what order, leaving the filling itself
 * to SymbolTreePopulation. A search with text makes one filling; otherwise the browsing tree is
 * built from several fillings that share one item map. The first filling of a sequence must clear
 * that map and the later ones must not, or they would drop the items added before them.
 */
#include "symbols/browser/SymbolBrowserTree.h"

#include "core/base/Log.h"
#include "core/language/LoadResString.h"

namespace SymbolBrowserTree {
namespace {

constexpr char kLogSource[] = "SymbolDialog";

SymbolViewSet Views(std::size_t view)
{
  SymbolViewSet views;
  views.set(view);
  return views;
}

// Fills one favourites group; logs the failure text.
int PopulateFavoritesGroup(SymbolTreePopulation& population, SymbolTreeItemMap& map, UINT caption, std::size_t view,
                           bool clear, const char* failure)
{
  // The root is two levels, the Favorites caption and the group's own, joined by a backslash as in
  // other node paths.
  const std::string root = LoadResString(kStrFavorites) + "\\" + LoadResString(caption);
  const int result = population.Populate("", 6, root, Views(view), map, clear);
  if (result != SymbolTreePopulation::kFilled)
    QLOG_SRC(kLogError, kLogSource) << failure;
  return result;
}

int PopulateGroups(SymbolTreePopulation& population, SymbolTreeItemMap& map, bool clear)
{
  const int result = population.Populate("", 4, "", Views(SymbolView::kAll), map, clear);
  if (result != SymbolTreePopulation::kFilled)
    QLOG_SRC(kLogError, kLogSource) << "Error populating Symbols";
  return result;
}

}  // namespace

int PopulateFavorites(SymbolTreePopulation& population, SymbolTreeItemMap& map)
{
  // Only this first group clears the map. Its result and the next one's are logged on failure but
  // not returned, and the remaining groups are still filled.
  PopulateFavoritesGroup(population, map, kStrMyFavorites, SymbolView::kFavorite, true,
                         "Error populating Favorite symbols");
  PopulateFavoritesGroup(population, map, kStrFrequentlyUsed, SymbolView::kFrequent, false,
                         "Error populating Frequent symbols");
  return PopulateFavoritesGroup(population, map, kStrRecentlyUsed, SymbolView::kRecent, false,
                                "Error populating Recent symbols");
}

int PopulateBrowse(SymbolTreePopulation& population, const std::string& layer, SymbolTreeItemMap& map)
{
  const bool favorites = layer == kMainSymbolLayer;
  if (favorites)
    PopulateFavorites(population, map);
  // After the favourites the map must be kept, so clearing is asked for only when they were
  // skipped.
  return PopulateGroups(population, map, !favorites);
}

int PopulateSearch(SymbolTreePopulation& population, const std::string& searchText, const std::string& layer,
                   SymbolTreeItemMap& map, const SymbolTreePopulation::CancelCheck& cancel)
{
  // The cancel check reaches only a real search; the browsing tree for an empty text is filled
  // without it.
  const int result = searchText.empty() ? PopulateBrowse(population, layer, map)
                                        : population.Populate(searchText, 4, LoadResString(kStrSearchResults),
                                                              Views(SymbolView::kSearch), map, true, cancel);
  // An abandoned search is an expected outcome and is not logged. A failed browsing fill is logged
  // here in addition to the entry from PopulateGroups.
  if (result != SymbolTreePopulation::kFilled && result != SymbolTreePopulation::kAbandoned)
    QLOG_SRC(kLogError, kLogSource) << "The SymbolSearch failed";
  return result;
}

}  // namespace SymbolBrowserTree
