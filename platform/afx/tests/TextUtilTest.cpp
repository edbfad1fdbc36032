/*
 * Checks the text helpers on UTF-8 strings, where positions and lengths count characters and not
 * bytes. Find's results can be passed straight to Mid because both use the same indexes. Case
 * handling goes beyond ASCII, and Format must give the same output whatever the process locale is.
 */
#include "afx/TextUtil.h"

#include <clocale>
#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the sources compiled after this one.
namespace text_util_tests {

using namespace TextUtil;

const std::string kCafe =
    "Caf\xC3\xA9 \xE2\x82\xAC"
    "5";  // "Café €5": 7 characters, 10 bytes

TEST(TextUtil, CountsCharactersNotBytes)
{
  EXPECT_EQ(CharCount(kCafe), 7);
  const struct {
    std::string got;
    std::string expected;
  } kCases[] = {
      {Left(kCafe, 4), "Caf\xC3\xA9"},
      {Left(kCafe, 0), ""},
      {Left(kCafe, 99), kCafe},
      {Left(kCafe, -1), ""},
      {Right(kCafe, 2),
       "\xE2\x82\xAC"
       "5"},
      {Right(kCafe, 99), kCafe},
      {Right(kCafe, -3), ""},
      {Mid(kCafe, 3),
       "\xC3\xA9 \xE2\x82\xAC"
       "5"},
      {Mid(kCafe, 3, 1), "\xC3\xA9"},
      {Mid(kCafe, 5, 1), "\xE2\x82\xAC"},
      {Mid(kCafe, 7), ""},
      {Mid(kCafe, 99, 2), ""},
      {Mid(kCafe, -2, 2), "Ca"},
  };
  // Out-of-range arguments are clamped and never throw: a negative count gives an empty string, a
  // start before the text counts as 0, and one past the end gives nothing.
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    EXPECT_EQ(kCases[i].got, kCases[i].expected) << "case " << i;
}

TEST(TextUtil, FindReturnsCharacterIndexes)
{
  EXPECT_EQ(Find(kCafe, "\xE2\x82\xAC"), 5);
  EXPECT_EQ(Find(kCafe, "5"), 6);
  EXPECT_EQ(Find(kCafe, "C", 1), -1);
  EXPECT_EQ(Find(kCafe, "x"), -1);
  // Empty text is found at the end, index 7, but not beyond it.
  EXPECT_EQ(Find(kCafe, "", 7), 7);
  EXPECT_EQ(Find(kCafe, "", 8), -1);
  EXPECT_EQ(FindNoCase(kCafe, "CAF\xC3\x89"), 0);
  EXPECT_EQ(FindNoCase("x\xC5\xA0y", "\xC5\xA1Y"), 1);
  // The accented letter takes two bytes, so the last slash is at byte 5 but character 4.
  EXPECT_EQ(ReverseFind("a/b\xC3\xA9/c", "/"), 4);
  EXPECT_EQ(ReverseFind("abc", "/"), -1);
  EXPECT_EQ(Mid(kCafe, Find(kCafe, " ") + 1),
            "\xE2\x82\xAC"
            "5")
      << "Find and Mid agree";
}

TEST(TextUtil, ReplaceCountsAndDoesNotRescan)
{
  // Matches don't overlap, so "aaaa" holds two of "aa". Replacing a with aa ends after three,
  // because inserted text isn't searched again, and an empty search text changes nothing.
  const struct {
    std::string text, from, to, result;
    int count;
  } kCases[] = {
      {"a.b.c", ".", "\\", "a\\b\\c", 2}, {"aaa", "a", "aa", "aaaaaa", 3},
      {"aaaa", "aa", "b", "bb", 2},       {"abc", "", "x", "abc", 0},
      {"abc", "z", "x", "abc", 0},        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9", "e", "ete", 2},
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    EXPECT_EQ(Replace(text, c.from, c.to), c.count) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(TextUtil, TrimAndCase)
{
  EXPECT_EQ(Trim(" \t scene 1 \r\n"), "scene 1");
  EXPECT_EQ(TrimLeft("  x  "), "x  ");
  EXPECT_EQ(TrimRight("  x  "), "  x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("--x--", "-"), "x");
  // The sharp s stays as it is, while the y with diaeresis gets a capital from outside Latin-1.
  // Literals are split where an e would join the hex escape before it.
  EXPECT_EQ(ToUpper("stra\xC3\x9F"
                    "e \xC3\xA9\xC3\xBF\xC5\x93"),
            "STRA\xC3\x9F"
            "E \xC3\x89\xC5\xB8\xC5\x92");
  EXPECT_EQ(ToLower("\xC3\x97\xC3\x80Z"), "\xC3\x97\xC3\xA0z") << "the multiplication sign has no case";

  // The result is exactly -1, 0 or 1, not just a value with the right sign.
  const struct {
    const char *a, *b;
    int order;
  } kCompare[] = {
      {"Scene", "sCENE", 0}, {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0},
      {"abc", "ABD", -1},    {"b", "A", 1},
      {"", "", 0},           {"a", "", 1},
  };
  for (const auto& c : kCompare)
    EXPECT_EQ(CompareNoCase(c.a, c.b), c.order) << c.a << " / " << c.b;
}

TEST(TextUtil, FormatIgnoresTheProcessLocale)
{
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned; the copy is needed
  // to restore the locale.
  const std::string saved = previous ? previous : "C";
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  // A German locale would print 1,50 through plain printf.
  EXPECT_EQ(Format("%.2f|%d|%s", 1.5, -3, "x"), "1.50|-3|x");
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!german)
    GTEST_LOG_(INFO) << "no German locale installed; checked with the current one only";
  // Long enough to show that the result isn't cut to some small fixed buffer.
  EXPECT_EQ(Format("%s", std::string(5000, 'y').c_str()).size(), 5000u);
  EXPECT_EQ(Format("%s", ""), "");
}

}  // namespace text_util_tests
