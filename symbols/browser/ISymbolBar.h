#pragma once
// The symbol side bar as the symbol browser sees it: the search text the user typed there. The side
// bar tells its current browser of a change (message 1849); the browser then reads the text.

#include <string>

class ISymbolBar {
public:
  virtual ~ISymbolBar() = default;
  virtual std::string GetSearchText() const = 0;
};
