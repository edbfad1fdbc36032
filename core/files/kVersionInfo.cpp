/*
 * Reads a version record from a library's ELF section or from memory. Both constructors hand the
 * block to Parse, which copies the root's fixed value into m_fixed and then walks nested children:
 * string information, its tables, their entries. ReadNode checks each node's length against its
 * parent, so reads deeper down stay within the block. GetString and Dump use just the tables that
 * Parse has collected.
 */
#include "core/files/kVersionInfo.h"

#include "core/files/ElfSection.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/locale/encoding_utf.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Equals the 13 four-byte words of m_fixed, so a copy capped at this size cannot overrun the
// array.
constexpr std::size_t kFixedInfoSize = 52;
constexpr std::size_t kNodeHeader = 6;

// Rounds up to a multiple of four: 5 becomes 8, 8 stays 8. Offsets count from the start of the
// block, not of the node.
constexpr std::size_t Align4(std::size_t offset)
{
  return (offset + 3) & ~std::size_t{3};
}

// Low byte first. The caller must have checked that at + 1 lies inside the block.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// A zero-terminated UTF-16 text starting at `at` and ending before `end`; `next` receives the offset
// after its terminator. Nothing when no terminator lies within reach.
std::optional<std::string> ReadText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t end,
                                    std::size_t& next)
{
  std::u16string text;
  // An odd last byte is not read, because a unit needs two bytes before `end`.
  for (std::size_t i = at; i + 2 <= end; i += 2) {
    const char16_t unit = Read16(bytes, i);
    if (unit == 0) {
      next = i + 2;
      return boost::locale::conv::utf_to_utf<char>(text);
    }
    text.push_back(unit);
  }
  return std::nullopt;
}

// One node of the layout: total length, value length, type, key, then value and children.
struct Node {
  std::size_t begin = 0;
  std::size_t end = 0;  // begin + total length, checked against the enclosing node
  std::uint16_t valueLength = 0;
  std::uint16_t type = 0;
  std::string key;
  std::size_t value = 0;  // first byte of the value, on a 4-byte boundary
};

std::optional<Node> ReadNode(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t limit)
{
  // The order matters: limit - at is unsigned and would wrap if `at` were past the limit.
  if (at > limit || limit - at < kNodeHeader)
    return std::nullopt;
  Node node;
  node.begin = at;
  const std::size_t length = Read16(bytes, at);
  // The lower bound also keeps ForEachChild moving forward; a length of 0 would leave it at the
  // same offset.
  if (length < kNodeHeader || length > limit - at)
    return std::nullopt;
  node.end = at + length;
  node.valueLength = Read16(bytes, at + 2);
  node.type = Read16(bytes, at + 4);
  std::size_t afterKey = 0;
  auto key = ReadText(bytes, at + kNodeHeader, node.end, afterKey);
  if (!key)
    return std::nullopt;
  node.key = std::move(*key);
  // May lie past `end`: a node at 0 with key "abc" and no value ends at 14, while its value offset
  // is 16. Users must compare the two.
  node.value = Align4(afterKey);
  return node;
}

// Calls `visit` for each child that lies in [from, parent.end); stops at the first damaged one.
template <class Visit>
void ForEachChild(std::span<const std::uint8_t> bytes, const Node& parent, std::size_t from, Visit visit)
{
  // A child's length leaves out the padding after it, so the next start is aligned again.
  for (std::size_t at = Align4(from); at < parent.end;) {
    const auto child = ReadNode(bytes, at, parent.end);
    if (!child)
      return;
    visit(*child);
    at = Align4(child->end);
  }
}

}  // namespace

kVersionInfo::kVersionInfo(const std::filesystem::path& file) : m_filePath(file.string())
{
  if (const auto block = ReadElfSection(file, kVersionSectionName))
    Parse(*block);
}

kVersionInfo::kVersionInfo(std::span<const std::uint8_t> block)
{
  Parse(block);
}

void kVersionInfo::Parse(std::span<const std::uint8_t> block)
{
  const auto root = ReadNode(block, 0, block.size());
  if (!root)
    return;
  if (root->valueLength != 0 && root->value <= root->end) {
    // A value shorter than 52 bytes leaves the remaining words of m_fixed zero.
    const std::size_t copy = std::min<std::size_t>({root->valueLength, kFixedInfoSize, root->end - root->value});
    std::memcpy(m_fixed.data(), block.data() + root->value, copy);
    char text[32];
    // The longest result, four times 65535 with three dots, takes 23 characters and fits.
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", FileVersionMajor(), FileVersionMinor(), FileVersionBuild(),
                  FileVersionRevision());
    m_fileVersionText = text;
    m_productVersionText = m_fileVersionText;
  }

  ForEachChild(block, *root, root->value + root->valueLength, [&](const Node& info) {
    if (!boost::algorithm::iequals(info.key, "StringFileInfo"))
      return;
    ForEachChild(block, info, info.value, [&](const Node& table) {
      StringTable strings;
      strings.key = table.key;
      // "040904B0" gives language 0x0409 and code page 0x04B0. A key that does not begin with a
      // hexadecimal number gives 0 for both.
      const auto code = static_cast<std::uint32_t>(std::strtoul(table.key.c_str(), nullptr, 16));
      strings.language = static_cast<std::uint16_t>(code >> 16);
      strings.codePage = static_cast<std::uint16_t>(code);
      ForEachChild(block, table, table.value, [&](const Node& entry) {
        std::size_t unused = 0;
        const auto value = ReadText(block, entry.value, entry.end, unused);
        // Names are trimmed before storing, so two entries that differ only in outer blanks share
        // one slot and the later wins. A value without a terminator inside its entry is kept as an
        // empty string.
        strings.strings[boost::algorithm::trim_copy(entry.key)] = value.value_or(std::string());
      });
      m_tables.push_back(std::move(strings));
    });
  });
}

std::string kVersionInfo::GetString(const std::string& name) const
{
  for (const StringTable& table : m_tables)
    for (const auto& [key, value] : table.strings)
      if (boost::algorithm::iequals(key, name))
        return value;
  return {};
}

std::string kVersionInfo::Dump() const
{
  std::string text;
  for (const StringTable& table : m_tables) {
    if (m_tables.size() > 1)
      text += "Map: " + table.key + "\n";
    for (const auto& [name, value] : table.strings)
      text += name + " = " + value + "\n";
  }
  return text;
}
