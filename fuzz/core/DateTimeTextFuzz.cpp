// Date and time texts of casebooks and forms: any bytes read as a date and time; what reads is
// written as a compact time stamp.

#include "core/base/DateTimeText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<CivilDateTime> when = ParseDateTimeText(text))
    FormatCompactTimestamp(*when);
  return 0;
}
