/*
 * Checks that symbol tip texts get real line breaks in place of their markers, and that common
 * tips are found by number in the language source.
 */
#include "core/language/SymbolTips.h"

#include "core/language/LanguageStringSource.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

TEST(SymbolTips, LineBreaksReplaceBackslashNAndTilde)
{
  // The literals double the backslash: "Drag\\nhere" holds a backslash and an n, which together
  // become CR LF, while a backslash before t or at the end stays.
  const struct {
    const char* name;
    const char* text;
    const char* expected;
  } cases[] = {
      {"plain", "Sofa", "Sofa"},
      {"backslash n", "Drag\\nhere", "Drag\r\nhere"},
      {"tilde", "a~b~", "a\r\nb\r\n"},
      {"lone backslash at the end", "end\\", "end\\"},
      {"backslash before another letter", "C:\\tmp", "C:\\tmp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SymbolTextWithLineBreaks(c.text), c.expected) << c.name;
}

TEST(SymbolTips, CommonTipIsLookedUpUnderFourDigits)
{
  const LanguageStringSource previous = SetLanguageStringSource(
      [](std::string_view section, std::string_view key, std::string_view defaultValue) -> std::string {
        static const std::map<std::string, std::string, std::less<>> tips{{"0012", "Two~lines"}, {"0123", "x"}};
        const auto it = tips.find(key);
        return section == "SymbolTipCommon" && it != tips.end() ? it->second : std::string(defaultValue);
      });
  // 12 is padded to the key "0012", and the tilde in the text found becomes CR LF.
  EXPECT_EQ(CommonSymbolTip(12), "Two\r\nlines");
  EXPECT_EQ(CommonSymbolTip(123), "x");
  // The map has no "0007", so the fake hands back the default it was given and the tip is empty.
  EXPECT_EQ(CommonSymbolTip(7), "");
  SetLanguageStringSource(previous);
}

}  // namespace
