/*
 * Escapes text in a single pass from the input to a separate output, so the ampersands it writes
 * itself are not escaped a second time.
 */
#include "markup/XmlEscaped.h"

std::string markup::XmlEscaped(std::string_view text, EscapedQuotes quotes)
{
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
    case '&':
      escaped += "&amp;";
      break;
    case '<':
      escaped += "&lt;";
      break;
    case '>':
      escaped += "&gt;";
      break;
    case '"':
      escaped += quotes == EscapedQuotes::None ? "\"" : "&quot;";
      break;
    case '\'':
      escaped += quotes == EscapedQuotes::Both ? "&apos;" : "'";
      break;
    default:
      escaped += c;
      break;
    }
  }
  return escaped;
}
