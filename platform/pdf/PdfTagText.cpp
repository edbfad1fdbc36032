/*
 * Wraps text in single quotes, backslash-escaping quotes and backslashes: a'b becomes 'a\'b'.
 */
#include "pdf/PdfTagText.h"

std::string QuotedTagText(const std::string& text)
{
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}
