/*
 * Both directions run over one table of offsets, sizes and member pointers, so writing and reading
 * share a single layout. Write converts each text and copies it into a zeroed block, and Read
 * reverses that for a block of exactly kSize bytes.
 */
#include "core/display/DragRecord.h"

#include "afx/Codepage.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace drag_record {

// One text of the record: its offset and its size in bytes.
struct Field {
  std::size_t offset;
  std::size_t size;
  std::string DragRecord::*text;
};

// The fields lie end to end and fill the block: the last starts at 1256, and 1256 + 128 = 1384,
// which is kSize.
constexpr Field kFields[]{
    {0, 292, &DragRecord::keyword},   {292, 32, &DragRecord::value1},  {324, 32, &DragRecord::cursorName},
    {356, 512, &DragRecord::value2},  {868, 128, &DragRecord::value3}, {996, 260, &DragRecord::value4},
    {1256, 128, &DragRecord::value6},
};

}  // namespace drag_record

GlobalBlock DragRecord::Write() const
{
  GlobalBlock block(kSize);
  for (const drag_record::Field& field : drag_record::kFields) {
    const std::string bytes = Utf8ToCp1252(this->*field.text);
    // The cut counts converted bytes, so a 40-byte value1 keeps its first 32 and cannot run into
    // cursorName at 324.
    std::memcpy(block.Data() + field.offset, bytes.data(), std::min(bytes.size(), field.size));
  }
  return block;
}

std::optional<DragRecord> DragRecord::Read(const GlobalBlock& block)
{
  if (block.Size() != kSize)
    return std::nullopt;
  DragRecord record;
  for (const drag_record::Field& field : drag_record::kFields) {
    const auto* start = reinterpret_cast<const char*>(block.Data() + field.offset);
    const std::string_view bytes(start, field.size);
    // Without a zero byte find gives npos, and substr then takes the whole field.
    record.*field.text = Cp1252ToUtf8(bytes.substr(0, bytes.find('\0')));
  }
  return record;
}

std::uint32_t CursorNumberOfName(const std::string& name)
{
  const std::string digits = !name.empty() && name[0] == '#' ? name.substr(1) : name;
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole text must be digits: "#24x" stops before its end and gives 0, as does a number too
  // large for 32 bits.
  return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}
