/*
 * Checks the parsing and formatting of lengths with units, the conversion between feet and
 * centimetres, and the loading of a string's first line. Tests that depend on library strings
 * create a FakeStringTable before the first call. The parse tests share one helper that runs a
 * case table through a given parser.
 */
#include "core/settings/UnitText.h"

#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace {
struct ParseCase {
  const char* text;
  int unit;
  double value;
  bool recognised;
};

// The array size is deduced from the table. Both outputs start at -1, which no case expects, so
// the parser has to set them even when it returns false.
template <std::size_t N>
void ExpectParses(bool (*parse)(std::string_view, int&, double&), const ParseCase (&cases)[N])
{
  for (const ParseCase& c : cases) {
    int unit = -1;
    double value = -1;
    EXPECT_EQ(parse(c.text, unit, value), c.recognised) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(UnitText, ParseSizeWithUnit)
{
  FakeStringTable strings;
  const ParseCase cases[] = {
      {"12 PIX", 1, 12.0, true},      {"8.5in", 2, 8.5, true}, {"", 0, 1.0, false},
      {"20 centimeter", 3, 20, true}, {"-3 cm", 3, 3.0, true}, {"4\"", 2, 4.0, true},
      {"7 furlongs", 0, 7, false},    {"pix", 1, 1.0, true},   {"800 PIX", 1, 800.0, true},
  };
  ExpectParses(ParseSizeWithUnit, cases);
}

TEST(UnitText, ParseWorldLengthTestsFeetFirst)
{
  FakeStringTable strings;
  // The unit numbers differ from those of ParseSizeWithUnit: 2 is feet here but inches there. "5
  // FT 2 IN" contains both words and gives 5 feet because feet are tested first; the inches are
  // ignored. For "12 pix" the value is 1, not 12.
  const ParseCase cases[] = {
      {"5 FT 2 IN", 2, 5, true}, {"5'", 2, 5, true},     {"6 in", 4, 6, true}, {"30 cm", 5, 30, true},
      {"2.5 m", 3, 2.5, true},   {"12 pix", 1, 1, true}, {"9", 0, 9, false},   {"3 meters", 3, 3, true},
  };
  ExpectParses(ParseWorldLength, cases);
}

TEST(UnitText, ParseWorldLengthSimpleUsesFixedWords)
{
  FakeStringTable strings;
  strings.Set(6641, "");  // the fixed words do not depend on the library
  // The feet mark is not among the fixed words, so "5'" goes unrecognised here although
  // ParseWorldLength accepts it.
  const ParseCase cases[] = {
      {"4 in", 4, 4, true},   {"4\"", 4, 4, true}, {"10 cm", 5, 10, true}, {"3 ft", 2, 3, true},
      {"3 foot", 2, 3, true}, {"2 m", 3, 2, true}, {"5'", 0, 5, false},    {"7", 0, 7, false},
  };
  ExpectParses(ParseWorldLengthSimple, cases);
}

TEST(UnitText, Formatting)
{
  FakeStringTable strings;
  // A whole number shows a space in place of its decimals, hence the two spaces.
  EXPECT_EQ(FormatInches(12.0), "12  in");
  EXPECT_EQ(FormatInches(12.5), "12.5 in");
  EXPECT_EQ(FormatWithUnit(2, 12.0), "12  IN");
  EXPECT_EQ(FormatWithUnit(2, 8.5), "8.5 IN");
  // 2.25 is exact in binary, so one decimal is a tie, and it goes to the even digit 2.
  EXPECT_EQ(FormatWithUnit(3, 2.25), "2.2 CM");
  EXPECT_EQ(FormatWithUnit(1, 3.7), "4 ");
  EXPECT_EQ(FormatWithUnit(0, 3.0), "3 ");
}

TEST(UnitText, FeetAndCentimetres)
{
  EXPECT_DOUBLE_EQ(CmToFeet(3048), 100.0);
  // 100 / 30.48 is 3.2808..., cut to the requested number of decimals by rounding.
  EXPECT_DOUBLE_EQ(RoundCmToFeet(100, 2), 3.28);
  EXPECT_DOUBLE_EQ(RoundCmToFeet(100, 0), 3.0);
  EXPECT_EQ(FeetToCmInt(1.0), 30);    // 30.48
  EXPECT_EQ(FeetToCmInt(10.0), 305);  // 304.8
  EXPECT_EQ(FeetToCmInt(-1.0), -30);
}

TEST(UnitText, LoadStringFirstLine)
{
  FakeStringTable strings;
  strings.Set(100, "First line\nSecond line");
  strings.Set(101, std::string(300, 'x'));
  std::string text;
  EXPECT_TRUE(LoadStringFirstLine(100, text));
  EXPECT_EQ(text, "First line");
  // The 300 characters are cut to 255. The text then still holds them, so the next call shows that
  // a missing string clears it.
  EXPECT_TRUE(LoadStringFirstLine(101, text));
  EXPECT_EQ(text.size(), 255u);
  EXPECT_FALSE(LoadStringFirstLine(102, text));
  EXPECT_EQ(text, "");
}
}  // namespace
