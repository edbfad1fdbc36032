#include "print/PaperSizes.h"

#include <gtest/gtest.h>

namespace {

TEST(PaperSizesTest, EveryKnownCodeHasItsSizeInInches)
{
  const struct {
    int code;
    double width;
    double height;
  } cases[] = {{1, 8.5, 11},
               {3, 11, 17},
               {4, 17, 11},
               {5, 8.5, 14},
               {7, 7.25, 10.5},
               {14, 8.5, 13},
               {16, 10, 14},
               {17, 11, 17},
               {24, 17, 22},
               {25, 22, 34},
               {26, 34, 44},
               {8, 297 / 25.4, 420 / 25.4},
               {9, 210 / 25.4, 297 / 25.4},
               {11, 148 / 25.4, 210 / 25.4},
               {12, 250 / 25.4, 354 / 25.4},
               {13, 182 / 25.4, 257 / 25.4},
               {999, 8.5, 11},
               {0, 8.5, 11}};
  for (const auto& c : cases) {
    double width = -1;
    double height = -1;
    GetPaperSizeInches(c.code, 1, width, height);
    EXPECT_DOUBLE_EQ(width, c.width) << c.code;
    EXPECT_DOUBLE_EQ(height, c.height) << c.code;
  }
}

TEST(PaperSizesTest, LandscapeSwapsTheSides)
{
  const struct {
    int code;
    double width;
    double height;
  } cases[] = {{9, 297 / 25.4, 210 / 25.4}, {4, 11, 17}, {999, 11, 8.5}};
  for (const auto& c : cases) {
    double width = 0;
    double height = 0;
    GetPaperSizeInches(c.code, 2, width, height);
    EXPECT_DOUBLE_EQ(width, c.width) << c.code;
    EXPECT_DOUBLE_EQ(height, c.height) << c.code;
  }
}

TEST(PaperSizesTest, ASizeFindsItsFirstCodeWithinAMillimetre)
{
  const struct {
    const char* name;
    double widthMm;
    double heightMm;
    std::optional<int> code;
  } cases[] = {{"letter", 215.9, 279.4, 1},
               {"tabloid finds the first of its codes", 279.4, 431.8, 3},
               {"A4 within a millimetre", 210.9, 296.1, 9},
               {"A4 off by more", 211.2, 297, std::nullopt},
               {"A4 turned", 297, 210, std::nullopt},
               {"A5", 148, 210, 11}};
  for (const auto& c : cases)
    EXPECT_EQ(PaperCodeOfSize(c.widthMm, c.heightMm), c.code) << c.name;
  EXPECT_TRUE(PaperCodeFits(9, 297, 210)) << "a code fits its paper turned either way";
  EXPECT_FALSE(PaperCodeFits(999, 215.9, 279.4));
}

}  // namespace
