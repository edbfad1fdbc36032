/*
 * Works on UTF-8 text by turning character positions into byte offsets, then searching and cutting
 * on bytes. Functions that take a position go through ByteOffset, and searches turn the byte they
 * find back into a position through CharIndex. Case folding rewrites a character in the same
 * number of bytes, which the search without case relies on.
 */
#include "afx/TextUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <utility>

namespace TextUtil {
namespace {

bool IsContinuation(char c)
{
  // Continuation bytes have the form 10xxxxxx; in é (C3 A9) the second byte gives A9 & C0 = 80.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of character `index`, clamped to the text.
std::size_t ByteOffset(std::string_view text, int index)
{
  if (index <= 0)
    return 0;
  std::size_t pos = 0;
  // Each round steps over one lead byte and its continuation bytes: index 2 in "aéb" ends at byte
  // 3.
  for (int n = 0; n < index && pos < text.size(); ++n) {
    ++pos;
    while (pos < text.size() && IsContinuation(text[pos]))
      ++pos;
  }
  return pos;
}

int CharIndex(std::string_view text, std::size_t byteOffset)
{
  return CharCount(text.substr(0, byteOffset));
}

// The other-case partner of the two-byte letters Windows-1252 has beyond Latin-1.
struct CasePair {
  char32_t upper;
  char32_t lower;
};
// These partners do not lie 0x20 apart, so the range tests in the fold functions cannot cover
// them.
constexpr CasePair kExtraPairs[] = {{0x0160, 0x0161}, {0x0152, 0x0153}, {0x017D, 0x017E}, {0x0178, 0x00FF}};

char32_t FoldLower(char32_t c)
{
  // 0xD7 is the multiplication sign, which sits among the letters but has no case.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return c + 0x20;
  for (const CasePair& pair : kExtraPairs)
    if (c == pair.upper)
      return pair.lower;
  return c;
}

char32_t FoldUpper(char32_t c)
{
  // 0xF7 is the division sign. 0xFF stays out of the range because its capital is 0x0178, found in
  // the table.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return c - 0x20;
  for (const CasePair& pair : kExtraPairs)
    if (c == pair.lower)
      return pair.upper;
  return c;
}

// Maps each character whose code point is below 0x800 (every letter that folds is) and copies the
// rest byte for byte, so malformed text passes through unchanged.
template <class Map>
std::string MapCase(std::string_view text, Map map)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out += static_cast<char>(map(b0));
      continue;
    }
    if ((b0 & 0xE0) == 0xC0 && i + 1 < text.size() && IsContinuation(text[i + 1])) {
      // Joins five bits of the lead byte with six of the next: C3 A9 gives 0xE9, which FoldUpper
      // turns into 0xC9, written back as C3 89.
      const char32_t c = map(((b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
      ++i;
      continue;
    }
    // Bytes of three- and four-byte characters arrive here one at a time, as does a lead byte cut
    // off at the end.
    out += text[i];
  }
  return out;
}

locale_t ClassicLocale()
{
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

std::string Format(const char* format, ...)
{
  // uselocale switches the calling thread alone, so other threads keep their number format.
  const locale_t previous = uselocale(ClassicLocale());
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  // A negative length reports a formatting error and gives an empty string, as zero does.
  if (length > 0) {
    out.resize(static_cast<std::size_t>(length));
    std::vsnprintf(out.data(), out.size() + 1, format, again);
  }
  va_end(again);
  uselocale(previous);
  return out;
}

std::string TrimLeft(std::string_view text, std::string_view chars)
{
  const std::size_t first = text.find_first_not_of(chars);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text, std::string_view chars)
{
  const std::size_t last = text.find_last_not_of(chars);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text, std::string_view chars)
{
  return TrimLeft(TrimRight(text, chars), chars);
}

std::string ToUpper(std::string_view text)
{
  return MapCase(text, FoldUpper);
}

std::string ToLower(std::string_view text)
{
  return MapCase(text, FoldLower);
}

int CompareNoCase(std::string_view a, std::string_view b)
{
  // std::string compares bytes as unsigned, which for UTF-8 is code point order, not a dictionary
  // order: "z" sorts before "é".
  const int order = ToLower(a).compare(ToLower(b));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int CharCount(std::string_view text)
{
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string Mid(std::string_view text, int first, int count)
{
  const std::size_t begin = ByteOffset(text, first);
  const std::string_view rest = text.substr(begin);
  // The count is measured from the start of rest, not of text.
  return std::string(count < 0 ? rest : rest.substr(0, ByteOffset(rest, count)));
}

std::string Left(std::string_view text, int count)
{
  return std::string(text.substr(0, ByteOffset(text, count)));
}

std::string Right(std::string_view text, int count)
{
  const int total = CharCount(text);
  // A count above the total makes the index negative, which ByteOffset clamps to 0 and so returns
  // the whole text; a negative count gives an empty string.
  return std::string(text.substr(ByteOffset(text, total - std::max(count, 0))));
}

int Find(std::string_view text, std::string_view what, int start)
{
  const std::size_t from = ByteOffset(text, start);
  // ByteOffset has clamped `from` to the end by now, so without this test an empty `what` would be
  // found in "ab" from start 3.
  if (start > CharCount(text))
    return -1;
  const std::size_t found = text.find(what, from);
  return found == std::string_view::npos ? -1 : CharIndex(text, found);
}

int FindNoCase(std::string_view text, std::string_view what, int start)
{
  // Folding keeps every character's byte length, so indexes in the folded text are valid in the original.
  return Find(ToLower(text), ToLower(what), start);
}

int ReverseFind(std::string_view text, std::string_view what)
{
  const std::size_t found = text.rfind(what);
  return found == std::string_view::npos ? -1 : CharIndex(text, found);
}

int Replace(std::string& text, std::string_view from, std::string_view to)
{
  // An empty match would never move pos forward and the loop would not end.
  if (from.empty())
    return 0;
  int count = 0;
  std::string out;
  std::size_t pos = 0;
  // The search resumes behind the match in the old text, so inserted text is not searched again:
  // "aa" to "a" turns "aaa" into "aa" with one replacement.
  for (std::size_t found; (found = text.find(from, pos)) != std::string::npos; pos = found + from.size()) {
    out.append(text, pos, found - pos);
    out.append(to);
    ++count;
  }
  if (count == 0)
    return 0;
  out.append(text, pos);
  // text stays untouched until here, so `from` and `to` may be views into it.
  text = std::move(out);
  return count;
}

}  // namespace TextUtil
