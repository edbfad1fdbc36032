// The symbol library's group sort table from outside: the bytes are "SymbolSort_xx.xml", with
// "Domain" elements nested as deep as the file likes.

#include "fuzz/FuzzScratchFile.h"
#include "fuzz/symbols/SymbolFileContextStub.h"
#include "symbols/files/CSymbolSort.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("SymbolSort_xx.xml");
  file.Write(data, size);
  const SymbolFileContextStub context(file.Path().parent_path());
  CSymbolSort sort(context);
  sort.GetSortWeight("A");
  sort.GetSortWeight("A\\B");
  return 0;
}
