// The colour dialog's custom colours as app.ini stores them: any text reads as sixteen colours, which
// write back as exactly 128 decimal digits and read back as the same colours' lowest eight digits.

#include "ui/controls/CustomColors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CustomColors colours = TextToCustomColors(text);
  const std::string written = CustomColorsToText(colours);
  if (written.size() != 128 || written.find_first_not_of("0123456789") != std::string::npos)
    std::abort();
  const CustomColors reread = TextToCustomColors(written);
  for (std::size_t k = 0; k < colours.size(); ++k)
    if (reread[k] != colours[k] % 100000000)
      std::abort();
  return 0;
}
