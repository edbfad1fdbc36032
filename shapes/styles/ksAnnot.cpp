/*
 * Keeps annotation items in one string, which is the only store: lookups search it anew and
 * SetValue edits it in place. SetValue finds or appends the item and then tidies the separators
 * until nothing changes, while Qry_Values cuts the same string into a map. Both split at the same
 * three separator characters.
 */
#include "shapes/styles/ksAnnot.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/tables/SerialClassTable.h"

#include <algorithm>
#include <array>
#include <cctype>

IMPLEMENT_SERIAL(ksAnnot, kBaseStyle, SerialSchemaOf("ksAnnot"))

namespace {
// Changes A to Z only and keeps the length, so a position found in the lowered copy also fits the
// original text.
std::string AsciiLower(std::string_view text)
{
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// Replaces every occurrence of `from` (not empty); true when there was one.
bool ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
  bool replaced = false;
  // The search goes on behind the inserted text, so a replacement that contains `from` cannot
  // loop. One call can therefore leave matches: ";;;;" becomes ";;".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    replaced = true;
  }
  return replaced;
}

std::string_view Trimmed(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

constexpr std::string_view kSeparators = ";\r\n";
}  // namespace

ksAnnot::ksAnnot() = default;

bool ksAnnot::Qry_Text(std::string& text) const
{
  text = m_text;
  return true;
}

std::string ksAnnot::Qry_Value(std::string_view key) const
{
  return GetKeyValue(m_text, key, "");
}

void ksAnnot::SetValue(std::string_view key, std::string_view value)
{
  const std::string item = std::string(key) + "=" + std::string(value);
  const std::size_t at = AsciiLower(m_text).find(AsciiLower(key) + "=");
  if (at != std::string::npos) {
    const std::size_t end = m_text.find_first_of(kSeparators, at);
    // In "A=1;B=2" the key "b" is found at 4 and the old item is "B=2". The value 5 gives
    // "A=1;b=5", with the caller's spelling of the key; an empty value leaves "A=1;", whose end is
    // trimmed below.
    const std::string old = m_text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    ReplaceAll(m_text, old, value.empty() ? std::string() : item);
  } else if (!value.empty()) {
    if (!m_text.empty())
      m_text += "\r\n";
    m_text += item;
  }
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTidy{
      {{";;", ";"}, {"\r\n;", "\r\n"}, {"\r\n\r\n", "\r\n"}, {";\r\n", "\r\n"}}};
  // Passes repeat because one replacement can make room for another. They come to an end since
  // each replacement is shorter than what it replaces.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [from, to] : kTidy)
      changed = ReplaceAll(m_text, from, to) || changed;
  }
  const std::size_t first = m_text.find_first_not_of(kSeparators);
  if (first == std::string::npos) {
    m_text.clear();
    return;
  }
  m_text = m_text.substr(first, m_text.find_last_not_of(kSeparators) - first + 1);
}

void ksAnnot::Qry_Values(std::map<std::string, std::string>& values) const
{
  std::size_t start = 0;
  // The last entry ends at size(), which sets start to size() + 1 and stops the loop.
  while (start <= m_text.size()) {
    std::size_t end = m_text.find_first_of(kSeparators, start);
    if (end == std::string::npos)
      end = m_text.size();
    const std::string_view entry = std::string_view(m_text).substr(start, end - start);
    start = end + 1;
    if (entry.empty())
      continue;
    const std::size_t equals = entry.find('=');
    const std::string_view key = Trimmed(entry.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? "TRUE" : Trimmed(entry.substr(equals + 1));
    // "A=" is left out, and of two items with the same key the later one wins.
    if (!key.empty() && !value.empty())
      values[std::string(key)] = std::string(value);
  }
}

void ksAnnot::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar.WriteCString(m_text);
  else
    m_text = ar.ReadCString();
  kBaseStyle::Serialize(ar);
}
