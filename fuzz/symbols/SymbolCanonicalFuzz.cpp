// A canonical symbol file from outside: the bytes are one symbol's file, read with a few tree labels
// known. Whatever it holds ends in a status, and the file is never deleted.

#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/records/CSymbolInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("Symbol.xml");
  file.Write(data, size);
  CSymbolDictionary dictionary;
  dictionary.SetMarkup(std::make_shared<XmlCursor>());
  dictionary.AddSymbolTreeNode("veh", "Vehicles");
  dictionary.AddSymbolTreeNode("veh/car", "Vehicles\\Cars");
  dictionary.AddSymbolTreeNode("str", "Structures");
  dictionary.SetReadingCanonical(true);
  dictionary.SetCurrentCanonicalFile(file.Path().string());
  const long status = dictionary.LoadCanonicalSymbolFile(file.Path().string());
  if (!std::filesystem::exists(file.Path())) {
    std::fputs("the canonical file was deleted\n", stderr);
    std::abort();
  }
  if (status == 0 && !dictionary.HasSymbols()) {
    std::fputs("a file read without an error added no symbol\n", stderr);
    std::abort();
  }
  return 0;
}
