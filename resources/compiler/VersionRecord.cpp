/*
 * Turns name/value pairs into one nested block of bytes, built from the leaves up: Node serialises
 * a node complete with its length, and the result is copied into its parent's buffer.
 * BuildVersionRecord settles both version numbers first, so a bad one throws before a node is
 * made. All numbers pass through Put16, which writes the low byte first whatever the host's byte
 * order.
 */
#include "resources/compiler/VersionRecord.h"

#include <array>
#include <boost/locale/encoding_utf.hpp>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructureVersion = 0x00010000;
constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kFileTypeLibrary = 2;
constexpr std::uint16_t kLanguageUsEnglish = 0x0409;
constexpr std::uint16_t kCodePageUnicode = 1200;
constexpr std::uint16_t kBinaryNode = 0;
constexpr std::uint16_t kTextNode = 1;

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint16_t value)
{
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
  Put16(out, static_cast<std::uint16_t>(value));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Counts from the start of this buffer. The result stays aligned inside a parent because Node
// aligns the parent before it copies a child in.
void Align4(Bytes& out)
{
  while (out.size() % 4)
    out.push_back(0);
}

void PutText(Bytes& out, const std::string& text)
{
  for (const char16_t unit : boost::locale::conv::utf_to_utf<char16_t>(text))
    Put16(out, unit);
  Put16(out, 0);
}

// One node: header, key, value, children. `valueLength` is in bytes for binary values and in UTF-16
// units (with the NUL) for text values, as readers of the layout expect.
Bytes Node(const std::string& key, std::uint16_t type, const Bytes& value, std::uint16_t valueLength,
           const std::vector<Bytes>& children)
{
  Bytes out;
  // Holds the place of the total length, which is known once the children are in and is then
  // written over these two bytes.
  Put16(out, 0);
  Put16(out, valueLength);
  Put16(out, type);
  PutText(out, key);
  Align4(out);
  out.insert(out.end(), value.begin(), value.end());
  for (const Bytes& child : children) {
    Align4(out);
    out.insert(out.end(), child.begin(), child.end());
  }
  // The length field has 16 bits. A text long enough to wrap the value length cast in StringNode
  // exceeds 131070 bytes, so it is stopped here too.
  if (out.size() > 0xFFFF)
    throw std::invalid_argument("the version record is too long");
  out[0] = static_cast<std::uint8_t>(out.size());
  out[1] = static_cast<std::uint8_t>(out.size() >> 8);
  return out;
}

Bytes StringNode(const std::string& name, const std::string& value)
{
  Bytes text;
  PutText(text, value);
  return Node(name, kTextNode, text, static_cast<std::uint16_t>(text.size() / 2), {});
}

// "a.b.c.d" as the most and least significant 32 bits.
std::pair<std::uint32_t, std::uint32_t> ParseVersion(const std::string& text, const std::string& name)
{
  std::array<std::uint32_t, 4> parts{};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != '.')
        throw std::invalid_argument(name + " '" + text + "' is not four dot-separated numbers");
      ++at;
    }
    // from_chars takes no sign or leading blank, and stops at the first character that is not a
    // digit; the next round then demands a dot there.
    const auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc() || parts[i] > 0xFFFF)
      throw std::invalid_argument(name + " '" + text + "' is not four dot-separated numbers up to 65535");
    at = next;
  }
  if (at != end)
    throw std::invalid_argument(name + " '" + text + "' is not four dot-separated numbers");
  return {parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]};
}

const std::string* Lookup(const std::vector<std::pair<std::string, std::string>>& values, const std::string& name)
{
  for (const auto& [key, value] : values)
    if (key == name)
      return &value;
  return nullptr;
}

}  // namespace

std::vector<std::uint8_t> BuildVersionRecord(const std::vector<std::pair<std::string, std::string>>& input)
{
  std::vector<std::pair<std::string, std::string>> values = input;
  const std::string* fileVersionText = Lookup(values, "FileVersion");
  if (!fileVersionText)
    throw std::invalid_argument("FileVersion is missing");
  const auto fileVersion = ParseVersion(*fileVersionText, "FileVersion");
  // Adding the default can move the vector's storage and leave fileVersionText dangling, so
  // ProductVersion is looked up afresh below.
  if (!Lookup(values, "ProductVersion"))
    values.emplace_back("ProductVersion", *fileVersionText);
  const auto productVersion = ParseVersion(*Lookup(values, "ProductVersion"), "ProductVersion");

  Bytes fixed;
  for (const std::uint32_t field :
       {kFixedSignature, kFixedStructureVersion, fileVersion.first, fileVersion.second, productVersion.first,
        productVersion.second, kFlagsMask, 0u, 0u, kFileTypeLibrary, 0u, 0u, 0u})
    Put32(fixed, field);

  std::vector<Bytes> strings;
  for (const auto& [name, value] : values)
    strings.push_back(StringNode(name, value));

  // Eight hexadecimal digits and the NUL: 0x0409 and 1200 give "040904B0".
  char tableKey[9];
  std::snprintf(tableKey, sizeof tableKey, "%04X%04X", kLanguageUsEnglish, kCodePageUnicode);
  const Bytes table = Node(tableKey, kTextNode, {}, 0, strings);
  const Bytes stringInfo = Node("StringFileInfo", kTextNode, {}, 0, {table});

  Bytes translation;
  // Names the same language and code page as the table key, since readers use this pair to find
  // the table.
  Put16(translation, kLanguageUsEnglish);
  Put16(translation, kCodePageUnicode);
  const Bytes var = Node("Translation", kBinaryNode, translation, static_cast<std::uint16_t>(translation.size()), {});
  const Bytes varInfo = Node("VarFileInfo", kTextNode, {}, 0, {var});

  return Node("VS_VERSION_INFO", kBinaryNode, fixed, static_cast<std::uint16_t>(fixed.size()), {stringInfo, varInfo});
}
