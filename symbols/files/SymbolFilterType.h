#pragma once
// The user lists of the symbol library, by the number that names each list.

namespace SymbolUtil {

enum SymbolFilterType : int {
  kFilterFavorites = 0,
  kFilterHidden = 1,
  kFilterExcluded = 2,
  kFilterRecent = 3,    // kept by the usage metrics, no list file
  kFilterFrequent = 4,  // kept by the usage metrics, no list file
  kFilterCollectionsInactive = 5,
  kFilterNone = 6,  // a list made without a type; no operation accepts it
};

// What a change of a user list does with the symbol path.
enum SymbolFilterOperation : int {
  kFilterAdd = 0,
  kFilterRemove = 1,
};

}  // namespace SymbolUtil
