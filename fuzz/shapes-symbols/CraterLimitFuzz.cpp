// The crater's text limit: any text read as the shape properties file. The limit is positive, and 10
// unless the file's crater class gives one.

#include "shapes-symbols/crater/kCrater.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (CraterTextLimitOf(text) <= 0)
    std::abort();
  return 0;
}
