#pragma once
// Base64 text of binary data in the line layout of XML documents and stored files, or in one line.

#include <optional>
#include <string>
#include <string_view>

namespace markup {

// Standard alphabet with '=' padding. The text starts with CR LF, and CR LF follows every 64
// characters and a final padded group; a final unpadded group shorter than a line ends the text
// without a line break. Empty input gives "".
std::string EncodeBase64(std::string_view bytes);

// The same text as one line: no CR LF anywhere. Empty input gives "".
std::string EncodeBase64Line(std::string_view bytes);

// The bytes of Base64 text; blanks, tabs and line breaks anywhere are skipped. Nothing when the
// text holds another character, a group is incomplete or padding stands inside it.
std::optional<std::string> DecodeBase64(std::string_view text);

// The bytes of the Base64 text up to its first '=' or other character outside the alphabet (blanks,
// tabs and line breaks are skipped, so wrapped text decodes whole): padding is optional, a final
// group of two or three characters gives one or two bytes and a lone final character nothing. The
// pictures drawings and SVG shapes keep as text; never an error, at worst an empty string.
std::string DecodeBase64Prefix(std::string_view text);

}  // namespace markup
