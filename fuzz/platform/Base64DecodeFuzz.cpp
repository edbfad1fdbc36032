// Base64 picture text from casebook files and SVG pictures: any bytes decoded by the prefix rule, whose
// result must encode back to text that decodes to the same bytes.

#include "markup/Base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string bytes = markup::DecodeBase64Prefix(text);
  if (markup::DecodeBase64Prefix(markup::EncodeBase64Line(bytes)) != bytes)
    std::abort();
  return 0;
}
