/*
 * Checks the conversions of text to numbers, the packing of colours and the rounding of halves,
 * including the error number each failing input raises. Failures are observed through ErrorOf,
 * which gives 0 when nothing was thrown, so one comparison covers both outcomes.
 */
#include "generators/base/Conversions.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/tests/ErrorOf.h"

#include <functional>
#include <gtest/gtest.h>

namespace generators {
namespace {

TEST(Conversions, TextsBecomeNumbersOrTheirErrors)
{
  EXPECT_EQ(ToInt16(" 42 "), 42);
  EXPECT_EQ(ToInt16("2.5"), 2) << "halves to even";
  EXPECT_EQ(ToInt16("3.5"), 4);
  EXPECT_EQ(ToInt32("-70000"), -70000);
  EXPECT_DOUBLE_EQ(ToDouble("4.5"), 4.5);
  EXPECT_EQ(ErrorOf([] { ToInt16("x"); }), kTypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToInt16(""); }), kTypeMismatch);
  // One above the largest 16-bit value, 32767: a well-formed number out of range is an overflow,
  // not a type mismatch.
  EXPECT_EQ(ErrorOf([] { ToInt16("32768"); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { ToInt32("3000000000"); }), kOverflow);
  // Trailing text fails the whole conversion here, whereas LeadingNumber in the cases below stops
  // at it and keeps what came before.
  EXPECT_EQ(ErrorOf([] { ToDouble("1,5x"); }), kTypeMismatch);
}

struct ConversionCase {
  const char* name;
  std::function<double()> convert;
  double value;     // when no failure
  int failure = 0;  // the error number, 0 for none
};

class ConversionCases : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionCases, GiveTheirValueOrFail)
{
  double value = 0;
  EXPECT_EQ(ErrorOf([&] { value = GetParam().convert(); }), GetParam().failure);
  // A conversion that threw assigned nothing, so its value is compared only where success is
  // expected.
  if (GetParam().failure == 0) {
    EXPECT_DOUBLE_EQ(value, GetParam().value);
  }
}

// A number too small becomes 0 without failing, while one too large overflows. Colour parts above
// 255 are cut to 255, so RGB(256, 999, 32767) gives 255 + 255 * 256 + 255 * 65536 = 16777215, but
// a negative part fails. The last argument names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionCases,
    ::testing::Values(ConversionCase{"LeadingNumberWithUnit", [] { return LeadingNumber("1.5pt"); }, 1.5},
                      ConversionCase{"LeadingNumberNone", [] { return LeadingNumber("x"); }, 0},
                      ConversionCase{"LeadingNumberBlanksAndSign", [] { return LeadingNumber(" \t-2.25 pt"); }, -2.25},
                      ConversionCase{"LeadingNumberFractionOnly", [] { return LeadingNumber(".5"); }, 0.5},
                      ConversionCase{"LeadingNumberExponent", [] { return LeadingNumber("3e2px"); }, 300},
                      ConversionCase{"LeadingNumberExponentWithoutDigits", [] { return LeadingNumber("2e"); }, 2},
                      ConversionCase{"LeadingNumberEmpty", [] { return LeadingNumber(""); }, 0},
                      ConversionCase{"LeadingNumberTooSmall", [] { return LeadingNumber("1e-999"); }, 0},
                      ConversionCase{"LeadingNumberTooLarge", [] { return LeadingNumber("1e999"); }, 0, kOverflow},
                      ConversionCase{"RgbRedInTheLowByte", [] { return RGB(1, 2, 3); }, 1 + 2 * 256 + 3 * 65536},
                      ConversionCase{"RgbPartAbove255", [] { return RGB(300, 0, 0); }, 255},
                      ConversionCase{"RgbAllAbove255", [] { return RGB(256, 999, 32767); }, 16777215},
                      ConversionCase{"RgbNegativePart", [] { return RGB(0, -1, 0); }, 0, kInvalidProcedureCall}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversions, HalvesRoundToTheEvenNeighbour)
{
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  // Just beside the half the nearer neighbour wins; evenness decides exact halves only.
  EXPECT_EQ(RoundHalfEven(2.4999), 2);
  EXPECT_EQ(RoundHalfEven(2.5001), 3);
}

}  // namespace
}  // namespace generators
