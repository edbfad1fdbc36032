// A symbol tree file from outside: the bytes are one tree file of the canonical catalogue. Whatever it
// holds ends in a status; read a second time it changes nothing, since the first label of an id path
// stays.

#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "symbols/library/CSymbolDictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("Tree.xml");
  file.Write(data, size);
  CSymbolDictionary dictionary;
  dictionary.SetMarkup(std::make_shared<XmlCursor>());
  dictionary.LoadCanonicalSymbolTreeFile(file.Path().string());
  const std::map<std::string, std::string> first = dictionary.GetSymbolTreeMap();
  dictionary.LoadCanonicalSymbolTreeFile(file.Path().string());
  if (dictionary.GetSymbolTreeMap() != first) {
    std::fputs("a second reading changed the tree labels\n", stderr);
    std::abort();
  }
  return 0;
}
