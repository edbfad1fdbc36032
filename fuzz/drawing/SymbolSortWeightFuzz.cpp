// A symbol metadata file from outside: the bytes are the file's XML, which takes a sort weight.

#include "drawing/layers/SymbolSortWeights.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  XmlCursor xml;
  if (!xml.Parse(std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  if (SetSymbolSortWeight(xml, kSortWeightStep))
    xml.Text();
  return 0;
}
