#include "core/language/SymbolLabels.h"

#include "core/language/LanguageStringSource.h"
#include "markup/XmlCursor.h"

#include <boost/algorithm/string/predicate.hpp>
#include <string>

namespace {
// The file name without folder (either separator) and without its extension.
std::string_view FileTitle(std::string_view path)
{
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos)
    path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}
}  // namespace

void TranslateSymbolLibraryLabels(XmlCursor& document, std::string_view libraryPath)
{
  const std::string section = "SymbolLibrary-" + std::string(FileTitle(libraryPath));
  document.Reset();
  // Depth first without recursion: Enter descends into the element just visited, Leave climbs back
  // to it so that FindNext goes on with its next sibling.
  int depth = 0;
  for (;;) {
    if (document.FindNext()) {
      if (boost::algorithm::iequals(document.Name(), "label")) {
        const std::string key = document.Attribute("key");
        if (!key.empty()) {
          const std::string text = GetLanguageString(section, key, "");
          if (!text.empty())
            document.SetData(text);
        }
      }
      if (document.Enter())
        ++depth;
      continue;
    }
    if (depth == 0)
      break;
    document.Leave();
    --depth;
  }
  document.Reset();
}
