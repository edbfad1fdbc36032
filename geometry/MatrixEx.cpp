/*
 * Turns the numeric code of a matrix failure into fixed text, which Print writes to a stream.
 */
#include "geometry/MatrixEx.h"

#include <array>

const char* MatrixEx::what() const noexcept
{
  // The order must follow the Code values, because the code is the index: kSingular, 3, picks the
  // fourth entry.
  static constexpr std::array<const char*, 7> kMessages = {
      "Can't allocate memory for matrix", "Operation involves incompatible matrices",
      "Out-of-range index for matrix",    "Can't invert singular matrix",
      "Requested matrix too big",         "Matrix row and column must be > 0",
      "Matrix division by zero",
  };
  // Compared unsigned, so a negative code is unknown too.
  const auto index = static_cast<std::uint32_t>(m_code);
  return index < kMessages.size() ? kMessages[index] : "Unknown matrix exception";
}

std::ostream& MatrixEx::Print(std::ostream& out) const
{
  return out << what();
}
