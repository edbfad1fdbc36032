#pragma once
// One entry of the print-to-scale engine's scale list.

#include <cstdint>
#include <string>

struct kScaleFactor {
  std::int32_t scale = 0;  // N of 1:N
  std::int32_t rows = 1;
  std::int32_t columns = 1;
  // "Fit to 1 page" or "Fit to <sheets> pages".
  std::string description;
};
