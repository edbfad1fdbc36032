// The text form of stored printer choices (a drawing's print-to-scale printer, the casebook's print
// settings): any bytes are read as that text; a record with a printer writes a text that reads back
// whole as the same record, and its margins read as finite, non-negative inches.

#include "measure/printing/kPrtSettingsEx.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kPrtSettingsEx record;
  record.Parse(std::string(reinterpret_cast<const char*>(data), size));
  double margins[4] = {};
  record.GetMarginsInches(margins[0], margins[1], margins[2], margins[3]);
  for (const double margin : margins)
    if (!std::isfinite(margin) || margin < 0) {
      std::fputs("a margin reads as no length in inches\n", stderr);
      std::abort();
    }
  const std::string text = record.Format();
  if (text.empty())
    return 0;
  kPrtSettingsEx again;
  if (again.Parse(text) == 0 || again.Format() != text) {
    std::fputs("a formatted record reads back otherwise\n", stderr);
    std::abort();
  }
  return 0;
}
