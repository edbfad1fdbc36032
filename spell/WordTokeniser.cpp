#include "spell/WordTokeniser.h"

#include "core/language/LoadResString.h"

#include <locale>
#include <stdexcept>

namespace {

constexpr char32_t kNotUtf8 = 0xFFFD;

// The wide-character table of the C.UTF-8 locale, made once: it classes every Unicode letter, digit,
// space and punctuation mark. Where that locale is missing the classic one still classes ASCII.
const std::ctype<wchar_t>& UnicodeCharTable()
{
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

bool IsContinuationByte(unsigned char byte)
{
  return (byte & 0xC0) == 0x80;
}

// The code point that starts at `pos`, moving `pos` past it. A byte that starts no well-formed
// sequence is one character of its own, kNotUtf8.
char32_t NextChar(std::string_view text, std::size_t& pos)
{
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80)
    return lead;
  // The sequence length and the smallest value it may carry (anything less is an overlong form).
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return kNotUtf8;
  }
  if (pos + length - 1 > text.size())
    return kNotUtf8;
  for (std::size_t i = 0; i < length - 1; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuationByte(byte))
      return kNotUtf8;
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return kNotUtf8;
  pos += length - 1;
  return value;
}

void AppendUtf8(CString& out, char32_t c)
{
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

SpellCharClass ClassifySpellChar(char32_t c)
{
  const std::ctype<wchar_t>& table = UnicodeCharTable();
  const auto wide = static_cast<wchar_t>(c);
  if (table.is(std::ctype_base::space | std::ctype_base::punct, wide))
    return SpellCharClass::kSeparator;
  if (table.is(std::ctype_base::alnum, wide))
    return SpellCharClass::kAlphanumeric;
  return SpellCharClass::kOther;
}

bool IsWordSeparator(char32_t c)
{
  return ClassifySpellChar(c) == SpellCharClass::kSeparator;
}

std::vector<SpellWord> CutIntoWords(std::string_view text)
{
  std::vector<SpellWord> words;
  SpellWord current;
  int position = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = NextChar(text, pos);
    if (IsWordSeparator(c)) {
      if (!current.text.empty())
        words.push_back(std::move(current));
      current = SpellWord();
    } else {
      if (current.text.empty())
        current.position = position;
      current.text.append(text.substr(start, pos - start));
    }
    ++position;
  }
  if (!current.text.empty())
    words.push_back(std::move(current));
  return words;
}

CString StripToWord(const CString& text)
{
  // Byte offsets of the first alphanumeric character and of the end of the last one.
  std::size_t first = CString::npos;
  std::size_t end = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    if (ClassifySpellChar(NextChar(text, pos)) == SpellCharClass::kAlphanumeric) {
      if (first == CString::npos)
        first = start;
      end = pos;
    }
  }
  return first == CString::npos ? CString() : text.substr(first, end - first);
}

void SplitAt(CString& left, const CString& text, CString& right, char ch)
{
  const std::size_t at = text.find(ch);
  if (at == CString::npos || at == 0)
    return;
  left = text.substr(0, at);
  right = text.substr(at + 1);
}

CString ToUpperWord(std::string_view text)
{
  const std::ctype<wchar_t>& table = UnicodeCharTable();
  CString upper;
  upper.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = NextChar(text, pos);
    // A byte that is no UTF-8 has no case: it stays as it is, so that two such words stay apart (the
    // replacement character itself has no case either).
    if (c == kNotUtf8) {
      upper.append(text.substr(start, pos - start));
      continue;
    }
    AppendUtf8(upper, static_cast<char32_t>(table.toupper(static_cast<wchar_t>(c))));
  }
  return upper;
}

bool IsUpperAscii(char c)
{
  return c >= 'A' && c <= 'Z';
}

char ToUpperAscii(char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

CString LoadSpellText(UINT number)
{
  return LoadResString(number);
}

CString LoadSpellText(UINT number, const CString& fallback)
{
  CString text = LoadResString(number);
  return text.empty() ? fallback : text;
}
