#pragma once
// The one exception every failing SMatrix operation throws.

#include <cstdint>
#include <exception>
#include <ostream>

class MatrixEx : public std::exception {
public:
  enum Code : std::int32_t {
    kAllocation = 0,  // the element array could not be allocated
    kDimensions = 1,  // the inner dimensions of a product differ
    kIndex = 2,       // an element outside the matrix
    kSingular = 3,    // message only: no operation raises it
    kOverflow = 4,    // rows x columns does not fit the element count
    kZeroSize = 5,    // a row or column count of 0
    kDivision = 6,    // message only: no operation raises it
  };

  explicit MatrixEx(std::int32_t code) : m_code(code) {}
  std::int32_t Code() const { return m_code; }
  // The message of the code; any code outside 0..6 (negative ones included) is unknown.
  const char* what() const noexcept override;
  // Writes what() to the stream.
  std::ostream& Print(std::ostream& out) const;

private:
  std::int32_t m_code;
};
