/*
 * Splits URL paths and queries into pieces and converts query text to and from its percent-encoded
 * form. Both SplitUrlQuery forms share ForEachQueryPair and differ only in how they store a pair.
 * Splitting does not decode, so an encoded "&" or "=" stays inside its piece and callers decode
 * names and values afterwards.
 */
#include "browser/geocoding/UrlQuery.h"

#include <functional>
#include <optional>

namespace {

std::optional<int> HexDigitValue(char digit)
{
  if (digit >= '0' && digit <= '9')
    return digit - '0';
  if (digit >= 'a' && digit <= 'f')
    return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F')
    return digit - 'A' + 10;
  return std::nullopt;
}

bool IsAsciiAlphanumeric(char c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Calls `pass` with each pair the query passes on; answers their number.
int ForEachQueryPair(std::string_view query, bool strict, const std::function<void(std::string, std::string)>& pass)
{
  // Leading spaces are skipped, and a query of nothing else has no pairs.
  const std::size_t start = query.find_first_not_of(' ');
  if (start == std::string_view::npos)
    return 0;
  query.remove_prefix(start);
  int passed = 0;
  while (true) {
    const std::size_t ampersand = query.find('&');
    const std::string_view piece = query.substr(0, ampersand);
    // Only the first "=" separates, so "a=b=c" gives "a" and "b=c". A piece without one is a value
    // with an empty name.
    const std::size_t equals = piece.find('=');
    std::string name;
    std::string value(piece);
    if (equals != std::string_view::npos) {
      name = piece.substr(0, equals);
      value = piece.substr(equals + 1);
    }
    // "a=1&b&=c" passes three pairs when not strict, but only "a" with "1" when strict. The empty
    // piece after a trailing "&" is dropped in both modes.
    const bool keep = strict ? !name.empty() && !value.empty() : !name.empty() || !value.empty();
    if (keep) {
      pass(std::move(name), std::move(value));
      ++passed;
    }
    if (ampersand == std::string_view::npos)
      return passed;
    query.remove_prefix(ampersand + 1);
  }
}

}  // namespace

std::string UrlQueryDecode(std::string_view text)
{
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%') {
      // Two digits must follow the "%". A cut-off or malformed escape discards the whole result,
      // so "ab%4" gives an empty text, just as empty input does. "%41" gives 4 * 16 + 1 = 65, the
      // letter "A".
      if (i + 2 >= text.size())
        return {};
      const auto high = HexDigitValue(text[i + 1]);
      const auto low = HexDigitValue(text[i + 2]);
      if (!high || !low)
        return {};
      decoded += static_cast<char>(*high * 16 + *low);
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::string UrlQueryEncode(std::string_view text)
{
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    if (IsAsciiAlphanumeric(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      encoded += c;
    } else if (c == ' ') {
      encoded += '+';
    } else {
      // A plain char may be negative, which would make the shifted value a negative index. Byte
      // 0xE9 becomes "%E9".
      const auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 0x0F];
    }
  }
  return encoded;
}

std::vector<std::string> SplitUrlPath(std::string_view path)
{
  std::vector<std::string> segments;
  // A path without a leading slash has no segments. "/a//b/" gives "a", an empty segment and "b";
  // the trailing slash adds nothing.
  if (!path.starts_with('/'))
    return segments;
  path.remove_prefix(1);
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    segments.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos)
      break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

int SplitUrlQuery(std::map<std::string, std::string>& pairs, std::string_view query, bool strict)
{
  // A repeated name overwrites the earlier value but is counted again, so the result can exceed
  // the number of entries added to the map.
  return ForEachQueryPair(query, strict,
                          [&pairs](std::string name, std::string value) { pairs[std::move(name)] = std::move(value); });
}

int SplitUrlQuery(std::vector<std::pair<std::string, std::string>>& pairs, std::string_view query, bool strict)
{
  // The vector keeps repeated names and the order of the query.
  return ForEachQueryPair(query, strict, [&pairs](std::string name, std::string value) {
    pairs.emplace_back(std::move(name), std::move(value));
  });
}
