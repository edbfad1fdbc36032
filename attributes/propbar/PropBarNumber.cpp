#include "attributes/propbar/PropBarNumber.h"

#include "core/base/StringHelpers.h"

short PropBarNumber(std::string_view text)
{
  // The conversion to 16 bits keeps the low 16 bits (two's complement since C++20).
  return static_cast<short>(AtoiClamped(text));
}
