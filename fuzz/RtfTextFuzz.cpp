// The rich-text reader: any bytes give some text, never a fault.

#include "richtext/RtfText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  richtext::IsRtf(text);
  richtext::RtfToPlainText(text);
  return 0;
}
