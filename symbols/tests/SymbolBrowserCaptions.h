#pragma once
// The captions of the browser's fixed groups in the string table for one test.

#include "symbols/browser/SymbolBrowserTexts.h"
#include "tests/support/FakeStringTable.h"

class SymbolBrowserCaptions {
public:
  SymbolBrowserCaptions()
  {
    m_strings.Set(kStrFavorites, "Favorites");
    m_strings.Set(kStrMyFavorites, "My Favorites");
    m_strings.Set(kStrRecentlyUsed, "Recently Used");
    m_strings.Set(kStrFrequentlyUsed, "Frequently Used");
    m_strings.Set(kStrSearchResults, "Search Results");
    m_strings.Set(7023, "Failed to open the OLE object Contents stream. (%1)");
  }

private:
  FakeStringTable m_strings;
};
