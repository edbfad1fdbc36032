/*
 * Feeds ParseLengthWithUnit a table of texts and checks its result flag, unit and number; the unit
 * is also an input, used when the text names no known one.
 */
#include "core/settings/LengthText.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseLengthWithUnit, ReadsNumberAndUnitWord)
{
  // With inches passed in, "12 mm" gives 12 inches. A minus sign is dropped, a text without a
  // number counts as 1, and one whose number can't be read gives 0.
  struct Case {
    const char* text;
    int unitBefore;
    bool ok;
    int unit;
    double value;
  } cases[] = {
      {"8.5in", 0, true, kPageUnitInch, 8.5},
      {"20 CENTIMETER", 0, true, kPageUnitCentimetre, 20},
      {"20 cm", 0, true, kPageUnitCentimetre, 20},
      {"3\"", 0, true, kPageUnitInch, 3},
      {"7.5 in", 0, true, kPageUnitInch, 7.5},
      {"-2 In", 0, true, kPageUnitInch, 2},
      {"12", 0, false, kPageUnitNone, 12},
      {"12", kPageUnitCentimetre, true, kPageUnitCentimetre, 12},
      {"12 mm", kPageUnitInch, true, kPageUnitInch, 12},
      {"inches", 0, true, kPageUnitInch, 1},
      {"", 0, false, kPageUnitNone, 1},
      {"x5 in", 0, true, kPageUnitInch, 0},
      {"  .25in", 0, true, kPageUnitInch, 0.25},
      {"INf 4 in", 0, true, kPageUnitInch, 0},
      {"nan1 cm", 0, true, kPageUnitCentimetre, 0},
      {"1e999 in", 0, true, kPageUnitInch, 0},
  };
  for (const auto& c : cases) {
    int unit = c.unitBefore;
    // No case expects -99, so a parser that left the value unset would fail here.
    double value = -99;
    EXPECT_EQ(ParseLengthWithUnit(c.text, unit, value), c.ok) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

}  // namespace
