#pragma once
// What the symbol browser shows and how it follows a change of the user lists: the view modes the
// selected tree path chooses, and for each view which changes rebuild the tree, which only take the
// changed symbol out of the list and which leave the view alone.

#include <string>

// The view of a browser: set by the selected tree path and by the search text.
enum class SymbolViewMode : int {
  kBrowse = 0,
  kFavorites = 1,
  kFrequent = 4,
  kRecent = 5,
  kSearch = 6,
};

// What changed, as the browser's commands and the drag report it.
enum class SymbolChangeKind : int {
  kFavoriteAdded = 0,
  kFavoriteRemoved = 1,
  kHiddenAdded = 2,
  kHiddenRemoved = 3,
  kExcludedAdded = 4,
  kExcludedRemoved = 5,
  kUsed = 6,
  kGroupRemoved = 7,
};

// What the browser does after a change.
enum class SymbolRefresh {
  kNothing,
  kRebuildTree,
  kDeleteSelectedListItem,
};

// The browser's answer to a change in a view.
SymbolRefresh RefreshAfterChange(SymbolViewMode view, SymbolChangeKind kind);

// The view a selected node path of the "Symbols" layer chooses: below "Favorites", "Frequently Used"
// and "Recently Used" their views and any other group the favourites; elsewhere browsing. The
// captions are the resource strings that named the groups.
SymbolViewMode ViewModeForPath(const std::string& nodePath);
// Whether the node path lies in (or is) the favourites branch.
bool IsFavoritesPath(const std::string& nodePath);
