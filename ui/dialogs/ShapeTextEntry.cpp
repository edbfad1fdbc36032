/*
 * Tests typed text for blankness and cuts white space from its end, leaving leading white space
 * alone.
 */
#include "ui/dialogs/ShapeTextEntry.h"

namespace {
constexpr char kBlanks[] = " \t\r\n";
constexpr char kTrailingWhiteSpace[] = " \t\r\n\v\f";
}  // namespace

bool IsBlankShapeText(const std::string& text)
{
  return text.find_first_not_of(kBlanks) == std::string::npos;
}

std::string TrimmedShapeText(const std::string& text)
{
  if (IsBlankShapeText(text))
    return std::string();
  // Text of only \v or \f passes the blank test; npos + 1 then wraps to 0, so the result is still
  // empty.
  return text.substr(0, text.find_last_not_of(kTrailingWhiteSpace) + 1);
}
