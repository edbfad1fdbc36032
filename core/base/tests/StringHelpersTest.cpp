/*
 * Pins the text helpers: key lookup, character filters, trimming, number formatting and parsing,
 * and the system error text. The cases concentrate on malformed input, UTF-8 characters and
 * independence from the process locale. The last two tests touch process-wide state, the locale
 * and errno, and set it back.
 */
#include "core/base/StringHelpers.h"

#include <cerrno>
#include <clocale>
#include <gtest/gtest.h>

namespace {
TEST(StringHelpers, GetKeyValue)
{
  // The key is found as plain text followed directly by "=", so "a" also matches inside "xa=5",
  // and "a 1" does not count. The first match wins, and its value ends at a semicolon or line
  // break.
  const struct {
    const char* text;
    const char* key;
    const char* expected;
  } cases[] = {
      {"a=1;b=2", "b", "2"},    {"a=1;b=2", "c", "dflt"},
      {"xa=5", "a", "5"},       {"a=1;a=2", "a", "1"},
      {"a=x\r\nb=y", "a", "x"}, {"a=x\nb=y", "a", "x"},
      {"a=", "a", ""},          {"_width_=12;_height_=3", "_height_", "3"},
      {"a 1;b=2", "a", "dflt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetKeyValue(c.text, c.key, "dflt"), c.expected) << c.text << " / " << c.key;
}

TEST(StringHelpers, CharacterFilters)
{
  EXPECT_EQ(RemoveChar("a,b,,c", ','), "abc");
  EXPECT_EQ(KeepOnlyChars("a1-b2.c3", "0123456789."), "12.3");
  // Both accented letters start with the byte C3, so a filter working on bytes would leave a stray
  // C3 from the second one.
  EXPECT_EQ(KeepOnlyChars("x\xC3\xA9y\xC3\xA8", "\xC3\xA9"), "\xC3\xA9");  // whole characters only
  std::string found;
  EXPECT_TRUE(FindInvalidChars("abc123", true, "", found));
  EXPECT_EQ(found, "");
  EXPECT_FALSE(FindInvalidChars("a-b_c-d", true, "_", found));
  // The hyphen occurs twice in the input but is reported once.
  EXPECT_EQ(found, "-");
  EXPECT_FALSE(FindInvalidChars("ab 12", false, "", found));
  EXPECT_EQ(found, "ab ");
  EXPECT_TRUE(FindInvalidChars("R\xC3\xA9sum\xC3\xA9", true, "", found));
  // The literal is split because a hex escape takes in every hex digit that follows, and the 5
  // would become part of \x97.
  EXPECT_FALSE(
      FindInvalidChars("5\xC3\x97"
                       "5\xE2\x82\xAC",
                       true, "", found));  // times sign, euro
  EXPECT_EQ(found, "\xC3\x97\xE2\x82\xAC");
}

TEST(StringHelpers, Trimming)
{
  // Trailing blanks go along with the digits, on both sides of the number.
  EXPECT_EQ(TrimTrailingDigits("Layer 12 "), "Layer");
  EXPECT_EQ(TrimTrailingDigits("123"), "");
  EXPECT_EQ(TrimTrailingChar("path\\\\", '\\'), "path");
  EXPECT_EQ(TrimTrailingChar("////", '/'), "");
  EXPECT_EQ(TrimTrailingChars("value;, ;", " ;,"), "value");
  EXPECT_EQ(IntToString(-42), "-42");
  EXPECT_EQ(AsciiUpper("5 ft caf\xC3\xA9"), "5 FT CAF\xC3\xA9");
  EXPECT_TRUE(IsInStringArray("b", {"a", "b"}));
  EXPECT_FALSE(IsInStringArray("B", {"a", "b"}));
}

TEST(StringHelpers, ClassicNumbers)
{
  // Exact halves go to the even digit: 2.25 gives 2.2 and 12.5 gives 12. A negative value that
  // rounds to zero keeps its sign.
  const struct {
    double value;
    int decimals;
    const char* text;
  } fixed[] = {{8.5, 1, "8.5"}, {2.25, 1, "2.2"},    {-0.04, 1, "-0.0"},
               {12.5, 0, "12"}, {1.005, 3, "1.005"}, {10, 2, "10.00"}};
  for (const auto& c : fixed)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
  const struct {
    const char* text;
    double value;
  } parsed[] = {{"  10.5 ft", 10.5}, {"+3", 3}, {"-2.5x", -2.5}, {".5", 0.5}, {"abc", 0}, {"", 0}, {"\t7", 7}};
  for (const auto& c : parsed)
    EXPECT_DOUBLE_EQ(AtofClassic(c.text), c.value) << c.text;
  // Parsing stops at the first character that does not fit and clamps instead of overflowing. A
  // sign must touch its digits, so "- 3" gives 0.
  const struct {
    const char* text;
    int value;
  } integers[] = {{"", 0},
                  {"abc", 0},
                  {" 42x", 42},
                  {"-7", -7},
                  {"+5", 5},
                  {"\t12", 12},
                  {"- 3", 0},
                  {"99999999999", 2147483647},
                  {"-2147483648", -2147483647 - 1},
                  {"-99999999999", -2147483647 - 1},
                  {"2147483647", 2147483647}};
  for (const auto& c : integers)
    EXPECT_EQ(AtoiClamped(c.text), c.value) << c.text;
  // A process locale with a decimal comma changes neither.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    EXPECT_EQ(FormatFixed(8.5, 1), "8.5");
    EXPECT_DOUBLE_EQ(AtofClassic("8.5"), 8.5);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
  }
}

TEST(StringHelpers, LastErrorText)
{
  // An errno of zero must give an empty text, not the C library's message for success.
  errno = 0;
  EXPECT_EQ(GetLastErrorText(), "");
  errno = ENOENT;
  EXPECT_EQ(GetLastErrorText(), "No such file or directory");
  errno = 0;
}
}  // namespace
