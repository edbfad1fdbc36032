/*
 * Runs the pixel filters on flat greys, a single hard edge and small palette images, where the
 * result can be worked out by hand. Grey prepares a flat 24-bit picture and RedAt reads one
 * channel back, which is enough while the three channels are equal. The filters change the image
 * in place, so tests build a new one for each separate result. Brightness, gamma, visibility,
 * sharpening and blurring need 24 bits, while Fill and Overlay also work at 8 bits and 1 bit, in
 * terms of the target's own depth.
 */
#include "imaging/CISImageEx.h"

#include <gtest/gtest.h>

namespace {

// A 24-bit picture of one grey level.
void Grey(CISImageEx& image, int width, int height, BYTE level)
{
  ASSERT_EQ(image.Create(width, height, 24), 0);
  ASSERT_EQ(image.Fill(RGB(level, level, level)), 0);
}

BYTE RedAt(const CISImageEx& image, int x, int y)
{
  return GetRValue(image.GetPixelColor(x, y));
}

TEST(CISImageExFilter, AdjustmentsFollowTheirFormulas)
{
  // Contrast scales the distance from the middle, 127.5: 127.5 + 72.5 x 1.5 = 236.25 gives 236,
  // and a factor of 0 leaves 127.5, rounded to 128. Visibility mixes with white: 40 x 0.25 + 255 x
  // 0.75 = 201.25 gives 201.
  const struct {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    int (*apply)(CISImageEx&);
    BYTE level;
    // Gamma raises level / 255 to the power 1 / gamma. At +100% gamma is 2: 255 x sqrt(64 / 255) =
    // 127.7, so 128. At -100% it would be 0, a division by zero, and 0.01 takes its place: 255 x
    // (250 / 255)^100 = 35.2, so 35.
    BYTE expected;
  } cases[] = {
      {"brightness +20%: 100/255 + 0.2", [](CISImageEx& i) { return i.AdjustBrightnessContrast(20, 0); }, 100, 151},
      {"contrast +50% pulls away from the middle", [](CISImageEx& i) { return i.AdjustBrightnessContrast(0, 50); }, 200,
       236},
      {"contrast -100% flattens to grey", [](CISImageEx& i) { return i.AdjustBrightnessContrast(0, -100); }, 30, 128},
      {"visibility 100 leaves it", [](CISImageEx& i) { return i.SetVisibility(100); }, 40, 40},
      {"visibility 0 is white", [](CISImageEx& i) { return i.SetVisibility(0); }, 40, 255},
      {"visibility 25 blends by 0.75", [](CISImageEx& i) { return i.SetVisibility(25); }, 40, 201},
      {"gamma +100% is a square root", [](CISImageEx& i) { return i.AdjustGamma(100); }, 64, 128},
      {"gamma 0 leaves it", [](CISImageEx& i) { return i.AdjustGamma(0); }, 64, 64},
      {"gamma -100% uses 0.01", [](CISImageEx& i) { return i.AdjustGamma(-100); }, 250, 35},
  };
  for (const auto& c : cases) {
    CISImageEx image;
    Grey(image, 2, 2, c.level);
    ASSERT_EQ(c.apply(image), 0) << c.name;
    EXPECT_EQ(RedAt(image, 1, 1), c.expected) << c.name;
  }
}

TEST(CISImageExFilter, DepthsOtherThan24BitsAreRefused)
{
  CISImageEx indexed;
  ASSERT_EQ(indexed.Create(4, 4, 8), 0);
  // The calls run while the table is being filled. Sharpen and Blur report a wrong depth as 28,
  // the other three as 5, so callers cannot test for a single code.
  const struct {
    const char* name;
    int result;
    int expected;
  } cases[] = {
      {"sharpen", indexed.Sharpen(50), 28},
      {"blur", indexed.Blur(50), 28},
      {"brightness and contrast", indexed.AdjustBrightnessContrast(10, 10), 5},
      {"gamma", indexed.AdjustGamma(10), 5},
      {"visibility", indexed.SetVisibility(10), 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(CISImageExFilter, SharpenAndBlurWorkOnAnEdge)
{
  // Left half 100, right half 200.
  const auto edge = [](CISImageEx& image) {
    Grey(image, 8, 4, 100);
    for (int y = 0; y < 4; ++y)
      for (int x = 4; x < 8; ++x)
        std::fill_n(image.GetPixels() + y * image.GetRowStride() + 3 * x, 3, BYTE{200});
  };
  CISImageEx sharp;
  edge(sharp);
  ASSERT_EQ(sharp.Sharpen(100), 0);
  EXPECT_LT(RedAt(sharp, 3, 1), 100) << "the dark side darkens at the edge";
  EXPECT_GT(RedAt(sharp, 4, 1), 200) << "the light side lightens";
  EXPECT_EQ(RedAt(sharp, 0, 1), 100) << "flat parts stay";

  CISImageEx soft;
  edge(soft);
  ASSERT_EQ(soft.Blur(100), 0);
  // Weights of 1, 2, 1 across the edge give (100 + 2 x 100 + 200) / 4 = 125 on the dark side and
  // 175 on the light side.
  EXPECT_EQ(RedAt(soft, 3, 1), 125) << "a quarter of the way across";
  EXPECT_EQ(RedAt(soft, 4, 1), 175);

  CISImageEx part;
  edge(part);
  EXPECT_EQ(part.SharpenRect(100, RECT{20, 20, 30, 30}), 5) << "outside the picture";
  // The rectangle ends before column 4, so that column keeps its 200 although it lies right at the
  // edge.
  ASSERT_EQ(part.BlurRect(100, RECT{0, 0, 4, 4}), 0);
  EXPECT_EQ(RedAt(part, 4, 1), 200) << "outside the part nothing changes";
}

TEST(CISImageExFilter, FillAndOverlayFollowThisPicturesDepth)
{
  CISImageEx indexed;
  ASSERT_EQ(indexed.Create(4, 4, 8), 0);
  std::array<RGBQUAD, 256> palette{};
  palette[1] = RGBQUAD{0, 0, 250, 0};
  palette[2] = RGBQUAD{240, 0, 0, 0};
  indexed.SetPalette(palette, 3);
  // The squared distance to entry 1 is 5 x 5 + 10 x 10 = 125, far less than to black or to the
  // blue entry.
  ASSERT_EQ(indexed.Fill(RGB(255, 10, 0)), 0);
  EXPECT_EQ(indexed.GetPixels()[5], 1) << "the closest entry";

  CISImageEx blue;
  ASSERT_EQ(blue.Create(2, 2, 24), 0);
  ASSERT_EQ(blue.Fill(RGB(0, 0, 255)), 0);
  // Only the source's top-left pixel falls inside the 4 x 4 target, at (3, 3), which is byte 15.
  // Byte 14 is its left neighbour and must keep its index.
  ASSERT_EQ(indexed.Overlay(blue, 3, 3, 1.0), 0);
  EXPECT_EQ(indexed.GetDepth(), 8);
  EXPECT_EQ(indexed.GetPixels()[15], 2) << "the source's colour matched to this palette, clipped";
  EXPECT_EQ(indexed.GetPixels()[14], 1);

  CISImageEx bits;
  ASSERT_EQ(bits.Create(8, 1, 1), 0);
  ASSERT_EQ(bits.Fill(1), 0);
  EXPECT_EQ(bits.GetPixels()[0], 0xFF) << "1 bit takes the value as given";
  CISImageEx black;
  ASSERT_EQ(black.Create(2, 1, 24), 0);
  ASSERT_EQ(black.Fill(0), 0);
  ASSERT_EQ(bits.Overlay(black, 0, 0, 1.0), 0);
  // Two black pixels clear the two highest bits, as the leftmost pixel is the top bit: 0xFF
  // becomes 0x3F.
  EXPECT_EQ(bits.GetPixels()[0], 0x3F) << "black thresholds to the 0 bit";

  CISImageEx grey;
  Grey(grey, 2, 2, 100);
  CISImageEx white;
  Grey(white, 1, 1, 255);
  // 100 x 0.5 + 255 x 0.5 = 177.5, rounded up to 178.
  ASSERT_EQ(grey.Overlay(white, 1, 1, 0.5), 0);
  EXPECT_EQ(RedAt(grey, 1, 1), 178) << "half of each";
  EXPECT_EQ(RedAt(grey, 0, 0), 100);
}

}  // namespace
