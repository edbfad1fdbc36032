/*
 * Turns a clipboard format and its block into a drag plan, taking the cursor number from the name
 * inside a drag record.
 */
#include "control/windows/DragStart.h"

#include "core/display/DragRecord.h"

#include <charconv>
#include <optional>
#include <string>

std::uint32_t CursorNumberOfName(const std::string& name)
{
  const std::string digits = !name.empty() && name[0] == '#' ? name.substr(1) : name;
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole rest must be a number: "#12" and "12" give 12, while "#", "12a" or a value beyond 32
  // bits gives 0.
  return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

DragStart DragStart::Plan(UINT format, const GlobalBlock& block, const DragFormats& formats)
{
  if (format == 0 || block.IsNull())
    return {};
  if (format == formats.record) {
    const std::optional<DragRecord> record = DragRecord::Read(block);
    return {true, record ? CursorNumberOfName(record->cursorName) : 0};
  }
  if (format == formats.shape)
    return {true, 0};
  return {};
}
