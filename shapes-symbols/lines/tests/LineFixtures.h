#pragma once
// Archive bytes and fixtures shared by the line shape's tests: class records as the archive writes
// them, the stored form of a plain kShape part and of straight-line figures.

#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace line_fixtures {
// A new class record: the tag, the class schema, the name's length and the name.
inline Bytes ClassRecord(const std::string& name, WORD schema)
{
  return Concat(
      {Bytes{0xFF, 0xFF, static_cast<BYTE>(schema), static_cast<BYTE>(schema >> 8), static_cast<BYTE>(name.size()), 0},
       Text(name)});
}

inline Bytes Int32(std::int32_t value)
{
  const auto v = static_cast<std::uint32_t>(value);
  return Bytes{static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)};
}

inline Bytes Double(double value)
{
  Bytes bytes(8);
  std::memcpy(bytes.data(), &value, 8);
  return bytes;
}

// A point in the short form: tag 1, then x and y as 16-bit values.
inline Bytes ShortPoint(std::int16_t x, std::int16_t y)
{
  return Bytes{1, static_cast<BYTE>(x), static_cast<BYTE>(x >> 8), static_cast<BYTE>(y), static_cast<BYTE>(y >> 8)};
}

// The straight line's own record: schema byte 1 and its two ends.
inline Bytes LineFields(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
  return Concat({Bytes{1}, ShortPoint(x0, y0), ShortPoint(x1, y1)});
}

// The kShape part of a shape with nothing set.
inline Bytes PlainShapePart()
{
  kShape plain;
  return Store([&](CArchive& ar) { plain.Serialize(ar); });
}
}  // namespace line_fixtures
