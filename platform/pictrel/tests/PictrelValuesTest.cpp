/*
 * Runs ParseColour and ParseSize over tables of texts, each paired with the value expected or with
 * nullopt where the text must be refused. Both tests share one shape: a named case goes into the
 * trace, so a failure tells which text broke.
 */
#include "pictrel/PictrelValues.h"

#include <gtest/gtest.h>
#include <optional>

namespace pictrel {
namespace {

TEST(PictrelValues, ColoursAreThreeChannelsFrom0To255)
{
  struct Case {
    const char* name;
    const char* text;
    std::optional<Rgb> colour;
  };
  const Case cases[] = {
      {"plain", "255,0,0", Rgb{255, 0, 0}},
      {"blanks around the channels", " 12 , 34,56 ", Rgb{12, 34, 56}},
      {"a name", "red", std::nullopt},
      {"a channel past 255", "256,0,0", std::nullopt},
      {"a negative channel", "-1,0,0", std::nullopt},
      {"an unreplaced marker", "Frame_BkgndColor", std::nullopt},
      {"two channels", "255,0", std::nullopt},
      {"four channels", "1,2,3,4", std::nullopt},
      {"an empty channel", "1,,3", std::nullopt},
      {"a decimal channel", "1.5,2,3", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // Optionals are compared whole: a refused text must give nullopt, and black or a partly filled
  // colour would fail the case.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ParseColour(test.text), test.colour);
  }
}

TEST(PictrelValues, SizesAreDecimalTextInAnyLocale)
{
  struct Case {
    const char* name;
    const char* text;
    std::optional<double> size;
  };
  const Case cases[] = {
      {"whole", "4", 4.0},
      {"decimal", "4.5", 4.5},
      {"blanks around", " 800 ", 800.0},
      {"zero", "0", 0.0},
      {"a decimal comma", "4,5", std::nullopt},
      {"negative", "-1", std::nullopt},
      {"an unreplaced marker", "TopFrame_SizePct", std::nullopt},
      {"an exponent", "1e3", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // "0" must give 0.0, which differs from the nullopt of "" here. The sizes expected, such as 4.5,
  // are exact in binary, so plain equality is enough.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ParseSize(test.text), test.size);
  }
}

}  // namespace
}  // namespace pictrel
