#include "com/variants/RoundHalfEven.h"

#include <cmath>

double RoundHalfEven(double x)
{
  // The default rounding mode, to nearest with ties to even, is the one the program never changes.
  return std::nearbyint(x);
}
