/*
 * Picks a comparison by looking for known captions in the group label, then sorts the caller's
 * vector in place.
 */
#include "symbols/browser/SymbolListOrder.h"

#include "core/language/LoadResString.h"
#include "symbols/browser/SymbolBrowserTexts.h"
#include "symbols/records/SymbolOrders.h"

#include <algorithm>
#include <array>
#include <utility>

void OrderSymbolsForGroup(const std::string& groupLabel, std::vector<std::shared_ptr<CSymbolInfo>>& symbols)
{
  using Less = bool (*)(const SymbolInfoPtr&, const SymbolInfoPtr&);
  static constexpr std::array<std::pair<UINT, Less>, 4> kGroupOrders{{
      {kStrFrequentlyUsed, SymbolUseCountGreater},
      {kStrMyFavorites, SymbolNameLess},
      {kStrRecentlyUsed, SymbolLastUseGreater},
      {kStrSearchResults, SymbolSearchRankLess},
  }};
  Less less = SymbolWeightNameLess;
  for (const auto& [caption, order] : kGroupOrders) {
    const std::string text = LoadResString(caption);
    // An empty caption would be found in every label, so it is skipped. Searching instead of
    // comparing lets a label with a hit count, such as "Search Results (12)", still match.
    if (!text.empty() && groupLabel.find(text) != std::string::npos) {
      less = order;
      break;
    }
  }
  std::stable_sort(symbols.begin(), symbols.end(), less);
}
