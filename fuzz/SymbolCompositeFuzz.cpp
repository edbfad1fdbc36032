// A composite symbol file from outside: the bytes are the whole catalogue of a language. Whatever it
// holds ends in a status; every entry that reaches the dictionary is a symbol with a file name filed
// under its own path.

#include "markup/XmlCursor.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/records/CSymbolInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  auto markup = std::make_shared<XmlCursor>();
  if (!markup->Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  CSymbolDictionary dictionary;
  dictionary.SetMarkup(markup);
  dictionary.ParseSymbolMetadataComposite();
  for (const auto& [path, info] : dictionary.GetSymbolMap()) {
    if (info->GetSymbolPath() != path || info->GetSymbolName().empty()) {
      std::fputs("an entry is not its symbol at its own path\n", stderr);
      std::abort();
    }
  }
  return 0;
}
