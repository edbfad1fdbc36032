/*
 * Fetches tip texts from the language strings and turns their line-break marks into real line
 * breaks.
 */
#include "core/language/SymbolTips.h"

#include "core/language/LanguageStringSource.h"

#include <cstdio>

std::string SymbolTextWithLineBreaks(std::string_view text)
{
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~') {
      result += "\r\n";
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += "\r\n";
      // Skips the "n" of the pair; a backslash before any other character is kept as text.
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string CommonSymbolTip(int number)
{
  char key[16];
  // 12 becomes "0012"; 16 bytes hold any 32-bit int with its sign and terminator.
  std::snprintf(key, sizeof key, "%04d", number);
  return SymbolTextWithLineBreaks(GetLanguageString("SymbolTipCommon", key, ""));
}
