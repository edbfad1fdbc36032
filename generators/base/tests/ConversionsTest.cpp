#include "generators/base/Conversions.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/GeneratorError.h"

#include <gtest/gtest.h>

namespace generators {
namespace {

int ErrorOf(void (*convert)(const char*), const char* text)
{
  try {
    convert(text);
  } catch (const GeneratorError& error) {
    return error.Number();
  }
  return 0;
}

TEST(Conversions, TextsBecomeNumbersOrTheirErrors)
{
  EXPECT_EQ(ToInt16(" 42 "), 42);
  EXPECT_EQ(ToInt16("2.5"), 2) << "halves to even";
  EXPECT_EQ(ToInt16("3.5"), 4);
  EXPECT_EQ(ToInt32("-70000"), -70000);
  EXPECT_DOUBLE_EQ(ToDouble("4.5"), 4.5);
  const auto int16 = [](const char* text) { ToInt16(text); };
  const auto int32 = [](const char* text) { ToInt32(text); };
  EXPECT_EQ(ErrorOf(int16, "x"), kTypeMismatch);
  EXPECT_EQ(ErrorOf(int16, ""), kTypeMismatch);
  EXPECT_EQ(ErrorOf(int16, "32768"), kOverflow);
  EXPECT_EQ(ErrorOf(int32, "3000000000"), kOverflow);
  EXPECT_EQ(ErrorOf([](const char* text) { ToDouble(text); }, "1,5x"), kTypeMismatch);
}

TEST(Conversions, HalvesRoundToTheEvenNeighbour)
{
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.4999), 2);
  EXPECT_EQ(RoundHalfEven(2.5001), 3);
}

}  // namespace
}  // namespace generators
