#include "symbols/browser/SymbolBrowserViews.h"

#include "core/language/LoadResString.h"
#include "symbols/browser/SymbolBrowserTexts.h"

#include <vector>

namespace {

// The first two levels of a node path ("\" between levels).
std::vector<std::string> LeadingLevels(const std::string& nodePath)
{
  std::vector<std::string> levels;
  std::size_t start = 0;
  while (levels.size() < 2 && start <= nodePath.size()) {
    const std::size_t end = nodePath.find('\\', start);
    levels.push_back(nodePath.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return levels;
}

}  // namespace

SymbolRefresh RefreshAfterChange(SymbolViewMode view, SymbolChangeKind kind)
{
  using Kind = SymbolChangeKind;
  switch (view) {
  case SymbolViewMode::kBrowse:
    // Browsing shows every symbol but the hidden and excluded ones.
    return kind == Kind::kHiddenAdded || kind == Kind::kExcludedAdded || kind == Kind::kGroupRemoved
               ? SymbolRefresh::kRebuildTree
               : SymbolRefresh::kNothing;
  case SymbolViewMode::kFavorites:
    // A new favourite is already listed where it was added; every other list change shows.
    return kind == Kind::kFavoriteAdded || kind == Kind::kUsed ? SymbolRefresh::kNothing : SymbolRefresh::kRebuildTree;
  case SymbolViewMode::kFrequent:
  case SymbolViewMode::kRecent:
    return SymbolRefresh::kRebuildTree;
  case SymbolViewMode::kSearch:
    // The search results stay as found; a symbol that leaves the view leaves the list.
    return kind == Kind::kFavoriteAdded || kind == Kind::kFavoriteRemoved || kind == Kind::kUsed
               ? SymbolRefresh::kNothing
               : SymbolRefresh::kDeleteSelectedListItem;
  }
  return SymbolRefresh::kNothing;
}

bool IsFavoritesPath(const std::string& nodePath)
{
  const std::vector<std::string> levels = LeadingLevels(nodePath);
  return !levels.empty() && levels[0] == LoadResString(kStrFavorites);
}

SymbolViewMode ViewModeForPath(const std::string& nodePath)
{
  if (!IsFavoritesPath(nodePath))
    return SymbolViewMode::kBrowse;
  const std::vector<std::string> levels = LeadingLevels(nodePath);
  if (levels.size() > 1 && levels[1] == LoadResString(kStrFrequentlyUsed))
    return SymbolViewMode::kFrequent;
  if (levels.size() > 1 && levels[1] == LoadResString(kStrRecentlyUsed))
    return SymbolViewMode::kRecent;
  return SymbolViewMode::kFavorites;
}
