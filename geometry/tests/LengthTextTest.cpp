/*
 * Checks how diagram lengths are read from text, stepped and written back, along with margin
 * lists, profile settings and point sizes. Most tests run a table of cases against one of two
 * fixed scales, so an expected logical number is the length in feet times 100 or in metres times
 * 1000. The fixture routes the unit type query to its own member, and a test switches between feet
 * with inches, metric and decimal feet by assigning that member midway. Assertions after such a
 * switch depend on it, so their order matters.
 */
#include "core/settings/CachedSettingQueries.h"
#include "geometry/MarginTexts.h"
#include "geometry/kDgmScale.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Each test gets a fresh fixture, so a changed unitType or string table entry does not carry over
// through its members.
class LengthText : public testing::Test {
protected:
  void SetUp() override
  {
    // The lambda captures this fixture, so the earlier query has to be put back in TearDown before
    // the fixture is destroyed.
    m_previousUnitType = SetUnitTypeQuery([this] { return unitType; });
  }
  void TearDown() override { SetUnitTypeQuery(m_previousUnitType); }

  FakeStringTable strings;
  // 0 gives feet and inches, 1 metric texts and 2 decimal feet.
  int unitType = 0;
  // 100 logical units per foot: 10' 6" is 10.5 feet, so 1050.
  const kDgmScale feet{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};
  const kDgmScale metres{kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000};

private:
  IntSettingQuery m_previousUnitType;
};

// Pairs accepted texts with near misses: "0" is a length while "abc5" is not, and "3.5" fails only
// for want of a unit. "2 M 50 CM" is 2.5 / 0.3048 = 8.202 feet, so 820. The same "-2 ft" is run
// with and without clamping.
TEST_F(LengthText, ParseLength)
{
  const struct {
    const char* text;
    std::int32_t defaultUnit;
    bool clamp;
    bool ok;
    int logical;
    const char* display;
  } cases[] = {
      {"10' 6\"", 0, false, true, 1050, "10' 6\""},
      {"10 6", kDgmScale::kFoot, false, true, 1050, "10' 6\""},
      {"3.5", 0, false, false, 0, ""},
      {"0", kDgmScale::kFoot, false, true, 0, "0'"},
      {"abc5", kDgmScale::kFoot, false, false, 0, ""},
      {"-2 ft", 0, true, true, 0, "0'"},
      {"-2 ft", 0, false, true, -200, "-2'"},
      {"10 FT 6 IN", 0, false, true, 1050, "10' 6\""},
      {"6 in", 0, false, true, 50, "6\""},
      {"  12  ", kDgmScale::kInch, false, true, 100, "1'"},
      {"2 M 50 CM", 0, false, true, 820, "2.5 m"},
      {"", kDgmScale::kFoot, false, false, 0, ""},
      {"ft", kDgmScale::kFoot, false, false, 0, ""},
      {"0.0 ft", 0, false, true, 0, "0'"},
      {"x1y ft", 0, false, false, 0, ""},  // a non-zero digit but no number before the word
  };
  for (const auto& c : cases) {
    // Created anew for each case, so a failing text is checked against empty results and not those
    // of the case before.
    kDgmScale::ParsedLength out;
    EXPECT_EQ(feet.ParseLength(0, c.text, c.defaultUnit, out, c.clamp, kDgmScale::FixedUnitWords()), c.ok) << c.text;
    EXPECT_EQ(out.logical, c.logical) << c.text;
    EXPECT_EQ(out.displayText, c.display) << c.text;
  }
}

TEST_F(LengthText, TypedAndStoredTexts)
{
  // Starts at a value that no call here should produce, so a missing write would show.
  int logical = -1;
  EXPECT_TRUE(feet.ParseLengthText("10 6", logical, false));
  EXPECT_EQ(logical, 1050);
  EXPECT_TRUE(feet.ParseLengthTextInvariant("5 in", logical, false));
  // 5 / 12 of a foot is 41.67 logical units, rounded to 42.
  EXPECT_EQ(logical, 42);
  EXPECT_FALSE(feet.ParseLengthText("feet", logical, false));
  // The 42 from the previous call is overwritten, which shows that failure sets the result to 0.
  EXPECT_EQ(logical, 0);
  CKVSettings language;
  kDgmScale::SetTypedUnitWords(&language);
  // Compares addresses, not contents: the table has to be the one inside the given settings, not a
  // copy.
  EXPECT_EQ(&kDgmScale::TypedUnitWords().table, &language.WorldUnits());
  // The settings are a local object, so the shared pointer must be cleared before the test ends or
  // later tests would read a dead object.
  kDgmScale::SetTypedUnitWords(nullptr);
  EXPECT_EQ(&kDgmScale::TypedUnitWords().table, &kDgmScale::FixedUnitWords().table);
}

// Step 3 on 10 ft 11 in has to carry into the next foot, and step 4 on 11 ft has to borrow from
// it. Steps 5 and 6 start at 1.25 m, between two tenths, and must reach the nearest tenth on
// either side. Step 0 shows that the text survives without a step.
TEST_F(LengthText, StepsAsSpinButtons)
{
  const struct {
    const kDgmScale* scale;
    int step;
    const char* text;
    const char* display;
  } cases[] = {
      {&feet, 3, "10 ft 11 in", "11'"}, {&feet, 4, "11 ft", "10' 11\""}, {&metres, 4, "2.00 m", "1.99 m"},
      {&metres, 3, "2 m", "2.01 m"},    {&metres, 5, "1.25 m", "1.3 m"}, {&metres, 6, "1.25 m", "1.2 m"},
      {&feet, 1, "2.5 ft", "3'"},       {&feet, 2, "2.5 ft", "2'"},      {&feet, 3, "5 in", "6\""},
      {&feet, 0, "5 in", "5\""},
  };
  for (const auto& c : cases) {
    kDgmScale::ParsedLength out;
    ASSERT_TRUE(c.scale->ParseLength(c.step, c.text, 0, out, false, kDgmScale::FixedUnitWords())) << c.text;
    EXPECT_EQ(out.displayText, c.display) << c.text << " step " << c.step;
  }
  // Decimal feet change both the step, now 0.1 foot, and the display, now without inches.
  unitType = 2;
  kDgmScale::ParsedLength out;
  ASSERT_TRUE(feet.ParseLength(3, "10.5 ft", 0, out, false, kDgmScale::FixedUnitWords()));
  EXPECT_EQ(out.displayText, "10.6'");
}

// 10.99 feet is 10 feet 11.88 inches, which rounds to 12 inches and must carry to 11'. Metric
// lengths below one metre appear in centimetres, yet 0.999 rounds up to "1 m". With the unit marks
// off, two blanks separate feet and inches.
TEST_F(LengthText, FormatWorldValue)
{
  const struct {
    const kDgmScale* scale;
    double value;
    bool metric;
    bool units;
    const char* text;
  } cases[] = {
      {&feet, 10.5, false, true, "10' 6\""},  {&feet, 10.0, false, true, "10'"},
      {&feet, 0.5, false, true, "6\""},       {&feet, -10.5, false, true, "-10' 6\""},
      {&feet, 10.99, false, true, "11'"},     {&feet, 10.5, false, false, "10  6"},
      {&feet, -0.5, false, true, "-6\""},     {&metres, 0.35, true, true, "35 cm"},
      {&metres, 2.5, true, true, "2.5 m"},    {&metres, 10.0, true, true, "10 m"},
      {&metres, 2.5, true, false, "2.5"},     {&metres, 0.999, true, true, "1 m"},
      {&metres, -0.35, true, true, "-35 cm"}, {&feet, 3.048, true, true, "93 cm"},
      {&feet, 0.0, false, true, "0'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.scale->FormatWorldValue(c.value, c.metric, c.units, 1), c.text) << c.value;
  EXPECT_EQ(feet.FormatWorldValue(0.51, false, true, 3), "6\"");  // within two logical units of 6 in
  // 0.54 feet is 6.48 inches, four logical units from 6 inches and so too far to snap. The last
  // argument limits the decimals: 3 keeps two of them, 2 keeps one.
  EXPECT_EQ(feet.FormatWorldValue(0.54, false, true, 3), "6.48\"");
  EXPECT_EQ(feet.FormatWorldValue(0.54, false, true, 2), "6.5\"");
  unitType = 2;
  EXPECT_EQ(feet.FormatWorldValue(10.5, false, true, 1), "10.5'");
  EXPECT_EQ(feet.FormatWorldValue(10.0, false, false, 2), "10");
}

TEST_F(LengthText, OtherFormatters)
{
  EXPECT_EQ(kDgmScale::FormatPoints(12.0, true), "12 Pts");
  EXPECT_EQ(kDgmScale::FormatPoints(0.001, true), "0 Pts");
  EXPECT_EQ(kDgmScale::FormatPoints(10.5, false), "10.50");
  EXPECT_EQ(kDgmScale::FormatInInches(6.02, true), "6\"");
  EXPECT_EQ(kDgmScale::FormatInInches(6.5, true), "6.5\"");
  EXPECT_EQ(kDgmScale::FormatInInches(0.0, false), "0.0");
  EXPECT_EQ(kDgmScale::FormatInCentimetres(35.0, true), "35 cm");
  // Replaces the inch mark for the rest of this test, which is why the assertions below expect
  // "inch" and those above the quote mark.
  strings.Set(6656, "inch");
  EXPECT_EQ(kDgmScale::FormatInInches(3.0, true), "3 inch");
  EXPECT_EQ(feet.FormatValueInUnit(2.0, kDgmScale::kMetre, true), "2 m");
  EXPECT_EQ(feet.FormatValueInUnit(1.5, kDgmScale::kFoot, true), "1' 6 inch");
  // Points are not handled by this formatter, and the result is an empty text.
  EXPECT_EQ(feet.FormatValueInUnit(1.5, kDgmScale::kPoint, true), "");
  EXPECT_EQ(feet.FormatLength(1050), "10' 6 inch");
  unitType = 1;
  // The same 10.5 feet as above is 3.2004 metres once the unit type is metric.
  EXPECT_EQ(feet.FormatLength(1050), "3.2 m");
}

TEST_F(LengthText, FormatLengthAuto)
{
  EXPECT_EQ(feet.FormatLengthAuto(250), "2' 6\"");
  EXPECT_EQ(feet.FormatLengthAuto(50), "6\"");
  unitType = 1;
  EXPECT_EQ(metres.FormatLengthAuto(2500), "2.5 m");
  EXPECT_EQ(metres.FormatLengthAuto(350), "35 cm");
  // One world unit per page unit makes this an actual-size scale, where lengths are written in
  // points: 100 logical units are one inch, or 72 points.
  const kDgmScale actual(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
  EXPECT_EQ(actual.FormatLengthAuto(100), "72 Pts");
  const kDgmScale actualCm(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, 1.0, 100);
  // 254 logical units at 100 per centimetre are 2.54 cm, again one inch.
  EXPECT_EQ(actualCm.FormatLengthAuto(254), "72 Pts");
}

// The codes are 2 foot, 3 metre, 4 inch, 5 centimetre and 6 point; 0 means that no word was found.
// Lower-case "pts" checks that the text is upper-cased first.
TEST_F(LengthText, FindUnitKeywordWithTheFixedTable)
{
  const struct {
    const char* text;
    std::int32_t unit;
  } cases[] = {{"6 FEET", 2}, {"3.5 METERS", 3}, {"12 POINT", 6}, {"10'", 2},
               {"5\"", 4},    {"2CM", 5},        {"7", 0},        {"2 pts", 6}};
  for (const auto& c : cases)
    EXPECT_EQ(kDgmScale::FindUnitKeyword(c.text, kDgmScale::FixedUnitWords()), c.unit) << c.text;
}

// The limits are 4 and 72, so a step beyond either leaves the size where it was. At actual size a
// text with a decimal point steps by 0.1 or 1, and "11.0 pt" comes out as a plain "12". Text
// without a point word is refused and both outputs stay empty.
TEST_F(LengthText, StepPointSizeText)
{
  const std::vector<std::string> words{"PT", "PTS", "POINT"};
  const kDgmScale actual(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
  const struct {
    const kDgmScale* scale;
    int step;
    const char* text;
    bool ok;
    const char* display;
    const char* plain;
  } cases[] = {
      {&feet, 1, "12 Pts", true, "13 Pts", "13"},
      {&feet, 2, "4 pt", true, "4 Pts", "4"},
      {&feet, 3, "72 pt", true, "72 Pts", "72"},
      {&actual, 3, "10.5 pt", true, "10.6 Pts", "10.6"},
      {&actual, 2, "10.5 pt", true, "9.5 Pts", "9.5"},
      {&actual, 1, "11.0 pt", true, "12 Pts", "12"},
      {&feet, 1, "12", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string display;
    std::string plain;
    EXPECT_EQ(c.scale->StepPointSizeText(c.step, c.text, display, plain, 72, words), c.ok) << c.text;
    EXPECT_EQ(display, c.display) << c.text;
    EXPECT_EQ(plain, c.plain) << c.text;
  }
}

TEST_F(LengthText, ParseMarginListAndLengthSettings)
{
  SRect rect(0, 1000, 1000, 0);
  // Lengths in world units: 20 in is 166.7 logical units; half of the width, 83, moves every edge.
  EXPECT_EQ(feet.ParseMarginList("12 in, 1 ft, x, 6 in, 20 in", rect, 0), 167);
  // The unreadable "x" leaves the right edge with only the half width of 83, while 12 in and 1 ft
  // each add 100 and 6 in adds 50.
  EXPECT_EQ(rect, SRect(100 + 83, 1000 - 100 - 83, 1000 - 83, 50 + 83));
  SRect untouched(0, 10, 10, 0);
  // An empty list returns the given width of 4 and still moves each edge by 2.
  EXPECT_EQ(feet.ParseMarginList("", untouched, 4), 4);
  EXPECT_EQ(untouched, SRect(2, 8, 8, 2));

  // "Bare" has a number without a unit and "Bad" has no digits, so both fall back to 777 and not
  // to the default text. That text is used for missing keys: 4 in gives 33.3, stored as 33, and .1
  // in gives 0.83, stored as 1.
  TempProfile profile("[Lengths]\r\nLane=12 ft\r\nBare=12\r\nBad=abc\r\n");
  const struct {
    const char* key;
    const char* defaultText;
    int expected;
  } cases[] = {{"Lane", "10 ft", 1200}, {"Missing", "10 ft", 1000}, {"Missing", "4 in", 33}, {"Missing", ".1 in", 1},
               {"Bare", "10 ft", 777},  {"Bad", "10 ft", 777},      {"Missing", "", 777}};
  for (const auto& c : cases)
    EXPECT_EQ(feet.GetLengthSetting("Lengths", c.key, c.defaultText, 777), c.expected) << c.key << " " << c.defaultText;
}

// The texts are top, bottom, left and right, whereas RECT starts with left. With unit type 0 the
// result is in thousandths of an inch, so 0.5 in is 500; with type 1 it is in hundredths of a
// millimetre, so 1 in is 2540.
TEST_F(LengthText, ParseMarginTexts)
{
  RECT rect{1, 2, 3, 4};
  int unit = 0;
  ASSERT_TRUE(ParseMarginTexts("0.5 in", "1", "2.54 cm", "0", rect, unit));
  EXPECT_EQ(unit, 2);
  EXPECT_EQ(rect.top, 500);
  EXPECT_EQ(rect.bottom, 1000);  // takes the inch of the text before
  EXPECT_EQ(rect.left, 1000);
  EXPECT_EQ(rect.right, 0);  // takes the centimetre of the text before
  unitType = 1;
  ASSERT_TRUE(ParseMarginTexts("1 in", "1 cm", "1 cm", "1 cm", rect, unit));
  EXPECT_EQ(unit, 3);
  EXPECT_EQ(rect.top, 2540);
  EXPECT_EQ(rect.left, 1000);
  RECT kept{1, 2, 3, 4};
  // The first text has no earlier one to take a unit from, so the call fails and the rectangle
  // keeps its values.
  EXPECT_FALSE(ParseMarginTexts("1", "1 cm", "1 cm", "1 cm", kept, unit));
  EXPECT_EQ(kept.left, 1);
  EXPECT_EQ(kept.top, 2);
  EXPECT_EQ(kept.right, 3);
  EXPECT_EQ(kept.bottom, 4);
}
}  // namespace
