#include "geometry/MatrixEx.h"

const char* MatrixEx::what() const noexcept
{
  switch (m_code) {
  case kAllocation:
    return "matrix: out of memory";
  case kDimensions:
    return "matrix: dimensions do not match";
  case kIndex:
    return "matrix: index out of range";
  case kOverflow:
    return "matrix: size overflow";
  case kZeroSize:
    return "matrix: zero size";
  default:
    return "matrix: error";
  }
}
