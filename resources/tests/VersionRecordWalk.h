/*
 * Decodes the block as a tree of length-prefixed nodes. WalkVersionRecord reads the root, takes
 * the fixed fields from its value and goes down level by level with Children, which calls Read for
 * each sibling; Read cuts the span to the node's own length and gets the key through Text. Nodes
 * hold spans into the caller's block and must not outlive it, while the returned record owns its
 * data. An unreadable root gives nullopt, but an unreadable child only ends its list of siblings.
 */
#pragma once
// An independent reading of the version-resource layout for tests: the fixed file information and
// the strings of every table, with every length checked against the block.

#include <boost/locale/encoding_utf.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct WalkedVersionRecord {
  std::string rootKey;
  std::vector<std::uint32_t> fixed;            // the thirteen 32-bit fields
  std::map<std::string, std::string> strings;  // name -> value, all tables
  std::vector<std::string> tableKeys;
  std::vector<std::uint16_t> translation;
};

namespace version_walk {

// Little-endian: the bytes 34 12 (hex) give 0x1234. The caller makes sure that at + 1 is inside
// the span.
inline std::uint16_t Word(std::span<const std::uint8_t> b, std::size_t at)
{
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Rounds up to a multiple of four: 6 becomes 8, and 8 stays 8. Offsets count from the node's
// start, which works because nodes themselves start on such boundaries.
inline std::size_t Align(std::size_t at)
{
  return (at + 3) & ~std::size_t{3};
}

struct Node {
  std::string key;
  std::uint16_t type = 0;
  std::uint16_t valueLength = 0;
  std::span<const std::uint8_t> value;     // from the value's start to the node's end
  std::span<const std::uint8_t> children;  // after the value
};

// Reads a UTF-16 NUL-terminated text at `at`; nullopt when it runs past the block.
inline std::optional<std::string> Text(std::span<const std::uint8_t> b, std::size_t at, std::size_t* end)
{
  std::u16string text;
  // Both bytes of a unit must be present, so an odd last byte is never read.
  for (; at + 1 < b.size(); at += 2) {
    const std::uint16_t unit = Word(b, at);
    if (unit == 0) {
      *end = at + 2;
      return boost::locale::conv::utf_to_utf<char>(text);
    }
    text += static_cast<char16_t>(unit);
  }
  // The span ended without a terminator; *end keeps its old value.
  return std::nullopt;
}

inline std::optional<Node> Read(std::span<const std::uint8_t> b)
{
  // The size is tested before Word reads the header. Refusing lengths below 6 also guarantees that
  // Children moves forward with each node.
  if (b.size() < 6 || Word(b, 0) > b.size() || Word(b, 0) < 6)
    return std::nullopt;
  // From here on the limits are this node's, so a key or value cannot run into the next sibling.
  b = b.first(Word(b, 0));
  Node node;
  node.valueLength = Word(b, 2);
  node.type = Word(b, 4);
  std::size_t at = 0;
  const auto key = Text(b, 6, &at);
  if (!key)
    return std::nullopt;
  node.key = *key;
  // The last node may lack its padding: with a key ending at 30 in a 30-byte node, Align gives 32,
  // which is cut back to 30.
  at = std::min(Align(at), b.size());
  // Type 1 values are text whose length counts 16-bit units, so a length of 5 means 10 bytes.
  const std::size_t valueBytes = node.type == 1 ? node.valueLength * 2u : node.valueLength;
  if (at + valueBytes > b.size())
    return std::nullopt;
  node.value = b.subspan(at);
  node.children = b.subspan(std::min(Align(at + valueBytes), b.size()));
  return node;
}

inline std::vector<Node> Children(std::span<const std::uint8_t> b)
{
  std::vector<Node> nodes;
  std::size_t at = 0;
  while (at + 6 <= b.size()) {
    const auto node = Read(b.subspan(at));
    // Without a valid length the next sibling cannot be located, so the nodes read so far are
    // returned.
    if (!node)
      break;
    nodes.push_back(*node);
    // The stored length leaves out the padding after the node: one of 26 bytes at offset 0 is
    // followed by the next at 28.
    at = Align(at + Word(b, at));
  }
  return nodes;
}

}  // namespace version_walk

inline std::optional<WalkedVersionRecord> WalkVersionRecord(std::span<const std::uint8_t> block)
{
  using namespace version_walk;
  const auto root = Read(block);
  if (!root)
    return std::nullopt;
  WalkedVersionRecord record;
  record.rootKey = root->key;
  // Four bytes make a field, low word first, so a value of 52 bytes gives 13 fields.
  for (std::size_t i = 0; i + 4 <= root->valueLength && i + 4 <= root->value.size(); i += 4)
    record.fixed.push_back(Word(root->value, i) | std::uint32_t{Word(root->value, i + 2)} << 16);
  for (const Node& info : Children(root->children)) {
    if (info.key == "StringFileInfo") {
      for (const Node& table : Children(info.children)) {
        record.tableKeys.push_back(table.key);
        for (const Node& entry : Children(table.children)) {
          std::size_t end = 0;
          // A name that occurs in several tables keeps the value read last.
          record.strings[entry.key] = Text(entry.value, 0, &end).value_or("<unterminated>");
        }
      }
    } else if (info.key == "VarFileInfo") {
      for (const Node& var : Children(info.children))
        for (std::size_t i = 0; i + 2 <= var.valueLength; i += 2)
          record.translation.push_back(Word(var.value, i));
    }
  }
  return record;
}
