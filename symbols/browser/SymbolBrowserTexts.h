#pragma once
// The views a symbol tree is filled for, and the captions of the browser's fixed groups as the
// resource library names them: the tree and the list compare group labels with these.

#include "afx/WinTypes.h"

#include <bitset>
#include <cstddef>

// The views of one population, by the numbers of the symbol configuration's aggregate views: 0 no
// user-list filtering, 1 All, 2 Search, 3 Favorite, 4 Hidden, 5 Excluded, 6 Recent, 7 Frequent.
using SymbolViewSet = std::bitset<8>;
namespace SymbolView {
inline constexpr std::size_t kUnfiltered = 0;
inline constexpr std::size_t kAll = 1;
inline constexpr std::size_t kSearch = 2;
inline constexpr std::size_t kFavorite = 3;
inline constexpr std::size_t kHidden = 4;
inline constexpr std::size_t kExcluded = 5;
inline constexpr std::size_t kRecent = 6;
inline constexpr std::size_t kFrequent = 7;
}  // namespace SymbolView

// String numbers of the group captions (LoadResString gives their texts).
inline constexpr UINT kStrFavorites = 8881;
inline constexpr UINT kStrMyFavorites = 8896;
inline constexpr UINT kStrRecentlyUsed = 8897;
inline constexpr UINT kStrFrequentlyUsed = 8898;
inline constexpr UINT kStrSearchResults = 8902;
