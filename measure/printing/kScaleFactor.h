#pragma once
// One entry of the print-to-scale engine's scale list.

#include <cstdint>
#include <string>

struct kScaleFactor {
  std::int32_t scale = 0;  // N of 1:N
  // Sheets down and across; 0 for a standard scale, whose sheets the list does not count.
  std::int32_t rows = 1;
  std::int32_t columns = 1;
  // "Fit to 1 page", "Fit to <sheets> pages", or a standard scale's "1 inch = 10 feet".
  std::string description;
};
