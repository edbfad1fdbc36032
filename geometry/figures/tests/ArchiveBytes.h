#pragma once
// Archive bytes written out by hand from the stored layouts, so that a test compares a figure's
// stored form with the layout itself rather than with the figures' own writers. Integers and
// doubles are little-endian.

#include "afx/WinTypes.h"

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

class ArchiveBytes {
public:
  ArchiveBytes& Byte(std::uint8_t value)
  {
    m_bytes.push_back(value);
    return *this;
  }
  ArchiveBytes& Word(std::uint16_t value) { return Little(value, 2); }
  ArchiveBytes& Short(std::int16_t value) { return Little(static_cast<std::uint16_t>(value), 2); }
  ArchiveBytes& Dword(std::uint32_t value) { return Little(value, 4); }
  ArchiveBytes& Long(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
  ArchiveBytes& Double(double value) { return Little(std::bit_cast<std::uint64_t>(value), 8); }

  // A point whose coordinates both fit 16 bits: tag 1, then x and y as 16-bit values.
  ArchiveBytes& ShortPoint(std::int16_t x, std::int16_t y) { return Byte(1).Short(x).Short(y); }
  // A point in the long form: tag 0, then x and y as 32-bit values.
  ArchiveBytes& LongPoint(std::int32_t x, std::int32_t y) { return Byte(0).Long(x).Long(y); }

  // The first object of a class in an archive: the new-class tag 0xFFFF, the class schema, the
  // length of the class name and the name, ahead of the object's own form.
  ArchiveBytes& NewClass(std::uint16_t schema, std::string_view name)
  {
    Word(0xFFFF).Word(schema).Word(static_cast<std::uint16_t>(name.size()));
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    return *this;
  }
  // A later object of a class already written: 0x8000 with the class's archive index.
  ArchiveBytes& KnownClass(std::uint16_t index) { return Word(static_cast<std::uint16_t>(0x8000 | index)); }

  ArchiveBytes& Append(const ArchiveBytes& other)
  {
    m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
    return *this;
  }

  const std::vector<BYTE>& Data() const { return m_bytes; }

private:
  ArchiveBytes& Little(std::uint64_t value, int count)
  {
    for (int i = 0; i < count; ++i)
      m_bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    return *this;
  }

  std::vector<BYTE> m_bytes;
};
