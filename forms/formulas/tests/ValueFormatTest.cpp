// The Format of a form item applied to a value: one number conversion of a checked form, never the
// zeruriz text as a printf format.

#include "forms/formulas/ValueFormat.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {
struct FormatCase {
  const char* name;
  const char* format;
  const char* value;
  const char* expected;  // null: refused, the value stays unformatted
};

class ItemValueFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(ItemValueFormat, FormatsOrRefuses)
{
  const std::optional<std::string> formatted = FormatItemValue(GetParam().format, GetParam().value);
  // A null expectation is kept apart from an empty result. The dereference in the message runs
  // only when the check fails, which is when there is a value.
  if (GetParam().expected == nullptr)
    EXPECT_FALSE(formatted.has_value()) << *formatted;
  else
    EXPECT_EQ(formatted.value_or("<refused>"), GetParam().expected);
}

// "%5.2f" pads "3.50" to five characters, hence the leading blank, and "%d" cuts 3.7 to 3. "%%" is
// literal text and does not count as a conversion, while a single "%" at the end refuses the
// format.
const FormatCase kFormatCases[] = {
    {"FixedTwoDecimals", "%.2f", "3.5", "3.50"},
    {"ZeroPaddedInteger", "%03d", "3", "003"},
    {"IntegerOfAFloatingValue", "%d", "3.7", "3"},
    {"FloatingOfAnIntegerValue", "%.1f", "3", "3.0"},
    {"WidthAndText", "%5.2f kg", "3.5", " 3.50 kg"},
    {"LiteralPercentBeforeTheConversion", "%%%d", "7", "%7"},
    {"Hexadecimal", "%X", "255", "FF"},
    {"StringConversion", "%s", "3", nullptr},
    {"WriteConversion", "%n", "3", nullptr},
    {"TwoConversions", "%d%d", "3", nullptr},
    {"NoConversion", "kg", "3", nullptr},
    {"ThreeDigitWidth", "%100d", "3", nullptr},
    {"LengthModifier", "%ld", "3", nullptr},
    {"TrailingPercent", "%d%", "3", nullptr},
};

// Test names come from the rows, so two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(Cases, ItemValueFormat, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(ItemValueFormatTest, RefusedFormatLogsOneWarning)
{
  LogCapture log;
  EXPECT_FALSE(FormatItemValue("%s", "3").has_value());
  const std::string text = log.Text();
  // The first check is needed for the second: without any "WRN" both searches would return npos
  // and compare equal. Equal positions of the first and last match then prove a single warning.
  EXPECT_NE(text.find("WRN"), std::string::npos);
  EXPECT_EQ(text.find("WRN"), text.rfind("WRN"));
}
}  // namespace
