/*
 * Turns the raw bytes of an XML file into UTF-8 text, or returns nothing where the parser has to
 * convert them itself. XmlBytesToUtf8 looks at the byte-order mark first, then at the declared
 * encoding, and last at whether the bytes are valid UTF-8. DeclaredEncoding also hands back where
 * the value stands, so that it can be overwritten in place.
 */
#include "markup/XmlEncoding.h"

#include "afx/Codepage.h"
#include "afx/TextUtil.h"

namespace markup {

namespace xmlencoding {

// The value of the declaration's encoding attribute; empty without a declaration or attribute.
std::string DeclaredEncoding(std::string_view bytes, std::size_t& valueStart, std::size_t& valueEnd)
{
  if (bytes.substr(0, 5) != "<?xml")
    return {};
  const std::size_t close = bytes.find("?>");
  const std::size_t name = bytes.substr(0, close).find("encoding");
  if (name == std::string_view::npos)
    return {};
  const std::size_t quote = bytes.find_first_of("\"'", name);
  if (quote == std::string_view::npos || quote > close)
    return {};
  const std::size_t end = bytes.find(bytes[quote], quote + 1);
  if (end == std::string_view::npos || end > close)
    return {};
  valueStart = quote + 1;
  valueEnd = end;
  return TextUtil::ToLower(std::string(bytes.substr(valueStart, valueEnd - valueStart)));
}

bool IsEightBitEncoding(const std::string& encoding)
{
  return encoding == "windows-1252" || encoding == "cp1252" || encoding == "iso-8859-1" || encoding == "latin1" ||
         encoding == "latin-1" || encoding == "us-ascii" || encoding == "ascii";
}

}  // namespace xmlencoding

std::optional<std::string> XmlBytesToUtf8(std::string_view bytes)
{
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    return std::string(bytes.substr(3));
  // A zero in either of the first two bytes means wider units without a mark: "<" in UTF-16 is 3C
  // 00 or 00 3C.
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
      (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')))
    return std::nullopt;
  std::size_t valueStart = 0;
  std::size_t valueEnd = 0;
  const std::string declared = xmlencoding::DeclaredEncoding(bytes, valueStart, valueEnd);
  if (declared.rfind("utf-16", 0) == 0 || declared.rfind("utf-32", 0) == 0)
    return std::nullopt;
  if (xmlencoding::IsEightBitEncoding(declared)) {
    std::string text(bytes);
    // Has to come before the conversion, which may lengthen the text, while the offsets were found
    // in the original bytes.
    text.replace(valueStart, valueEnd - valueStart, "UTF-8");
    return Cp1252ToUtf8(text);
  }
  if (!declared.empty() || IsValidUtf8(bytes))
    return std::string(bytes);
  return Cp1252ToUtf8(bytes);
}

}  // namespace markup
