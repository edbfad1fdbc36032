// The property bag's file form: a text either reads into a bag or is refused whole; a bag that was
// read writes out again as text that reads back to the same text.

#include "com/propertybags/CPropertyBag.h"
#include "com/propertybags/PropertyBagText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PropertyBagPtr bag = NewPropertyBag();
  std::string error;
  if (!PropertyBagFromText(text, *bag, error)) {
    if (bag->Values().empty())
      return 0;
    std::fputs("a refused text left values in the bag\n", stderr);
    std::abort();
  }
  std::string written;
  if (!PropertyBagToText(*bag, written)) {
    std::fputs("a bag read from text cannot be written\n", stderr);
    std::abort();
  }
  const PropertyBagPtr again = NewPropertyBag();
  std::string rewritten;
  if (PropertyBagFromText(written, *again, error) && PropertyBagToText(*again, rewritten) && rewritten == written)
    return 0;
  std::fputs("the written bag does not read back as the same text\n", stderr);
  std::abort();
}
