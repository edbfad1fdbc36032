/*
 * Builds the header as ten 16-bit words, serializes them byte by byte with their checksum behind,
 * and writes the unchanged metafile bits after it.
 */
#include "core/display/PlaceableMetafile.h"

#include <array>
#include <fstream>

namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;

// Stores the low byte first whatever the machine's byte order, so 0xCDD7 becomes D7 CD. The caller
// keeps at + 1 below 22.
void PutWord(std::array<BYTE, 22>& header, std::size_t at, WORD value)
{
  header[at] = static_cast<BYTE>(value & 0xFF);
  header[at + 1] = static_cast<BYTE>(value >> 8);
}

}  // namespace

WORD PlaceableMetafileChecksum(std::span<const WORD, 10> words)
{
  WORD sum = 0;
  for (WORD word : words)
    sum ^= word;
  return sum;
}

bool WritePlaceableMetafile(std::span<const BYTE> bits, const RECT& bounds, WORD unitsPerInch, const std::string& path)
{
  if (bits.empty())
    return false;
  // The key goes in low word first. Negative bounds keep their two's complement form, so -100 is
  // stored as 0xFF9C, while values beyond 16 bits lose their upper part.
  const std::array<WORD, 10> words = {static_cast<WORD>(kPlaceableKey & 0xFFFF),
                                      static_cast<WORD>(kPlaceableKey >> 16),
                                      0,
                                      static_cast<WORD>(bounds.left),
                                      static_cast<WORD>(bounds.top),
                                      static_cast<WORD>(bounds.right),
                                      static_cast<WORD>(bounds.bottom),
                                      unitsPerInch,
                                      0,
                                      0};
  std::array<BYTE, 22> header{};
  for (std::size_t i = 0; i < words.size(); ++i)
    PutWord(header, 2 * i, words[i]);
  // The ten words fill bytes 0 to 19, and the checksum takes the last two.
  PutWord(header, 20, PlaceableMetafileChecksum(words));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    return false;
  out.write(reinterpret_cast<const char*>(header.data()), header.size());
  out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
  // Closing flushes the buffered bytes, so a write that fails only then still turns the result
  // false.
  out.close();
  return static_cast<bool>(out);
}
