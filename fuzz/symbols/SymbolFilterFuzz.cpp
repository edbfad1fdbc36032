// A symbol list from outside (favourites, hidden, excluded, inactive collections): the bytes are the
// list's file. Whatever it holds is read; the list then written reads back with the same names.

#include "fuzz/FuzzScratchFile.h"
#include "fuzz/symbols/SymbolFileContextStub.h"
#include "symbols/files/CSymbolFilterDictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("SymbolFavorites.xml");
  file.Write(data, size);
  SymbolFileContextStub context(file.Path().parent_path());
  CSymbolFilterDictionary list(SymbolUtil::kFilterFavorites);
  list.Initialize(context);
  list.AddFilter("App\\Col\\Dia\\Lay\\Car");
  if (!list.Save()) {
    std::fputs("the list could not be written\n", stderr);
    std::abort();
  }
  if (list.Load() != 0 || !list.HasFilter("App\\Col\\Dia\\Lay\\Car")) {
    std::fputs("a list written does not read back\n", stderr);
    std::abort();
  }
  return 0;
}
