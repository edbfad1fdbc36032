#pragma once
// The one rule by which XML files read from disk become UTF-8 text: a byte-order mark or the
// declaration's encoding decides; without either, bytes that are valid UTF-8 are UTF-8 (mobile XML,
// transform output) and anything else is Windows-1252 (the program's own 8-bit files).

#include <optional>
#include <string>
#include <string_view>

namespace markup {

// The bytes as UTF-8 text, a UTF-8 byte-order mark removed and a declared Windows-1252, ISO-8859-1
// or US-ASCII file converted (its declaration then names UTF-8). Nothing for UTF-16 and UTF-32
// (marked or declared), which the parser converts itself.
std::optional<std::string> XmlBytesToUtf8(std::string_view bytes);

}  // namespace markup
