#pragma once
// A drawing context's pen as callers hand it over and get it back: the creation record with the raw
// colour, then the line pattern (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom),
// the profile (line width in logical units) and the custom dash and gap lengths. 24 bytes, compared
// as a whole.

#include "afx/WinRecords.h"

#include <cstdint>

struct kPenRecord {
  LOGPEN pen;
  std::uint16_t pattern = 0;
  std::uint16_t profile = 0;
  std::uint16_t dash = 0;
  std::uint16_t gap = 0;
  friend bool operator==(const kPenRecord&, const kPenRecord&) = default;
};
static_assert(sizeof(kPenRecord) == 24);
