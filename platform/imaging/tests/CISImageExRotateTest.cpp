/*
 * Turns pictures by quarter turns and by free angles and checks which source pixel ends up where.
 * Numbered writes each pixel's coordinates into its colour and At builds the same colour, so an
 * expectation names the source pixel directly. Rotate90 takes clockwise degrees and accepts only
 * certain angles; Rotate takes radians, turns counter-clockwise and enlarges the picture, filling
 * the new corners with a background colour.
 */
#include "imaging/CISImageEx.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr COLORREF kGround = 0xFFFFFF;
constexpr COLORREF kBar = 0xFF0000;

// A 3 x 2 picture whose pixel (x, y) has red x and green y.
void Numbered(CISImageEx& image)
{
  ASSERT_EQ(image.Create(3, 2, 24), 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      BYTE* p = image.GetPixels() + y * image.GetRowStride() + 3 * x;
      p[0] = static_cast<BYTE>(x);
      p[1] = static_cast<BYTE>(y);
      // A constant that is not zero, so even pixel (0, 0) differs from cleared memory.
      p[2] = 9;
    }
}

COLORREF At(int x, int y)
{
  return RGB(x, y, 9);
}

TEST(CISImageExRotate, QuarterTurnsAsSeenOnScreen)
{
  const struct {
    const char* name;
    int angle;
    int width, height;
    int x, y;           // a pixel of the turned picture
    COLORREF expected;  // the source pixel that lands there
  } cases[] = {
      {"90 clockwise: the bottom-left corner comes to the top-left", 90, 2, 3, 0, 0, At(0, 1)},
      {"90 clockwise: the top-left corner goes to the top-right", 90, 2, 3, 1, 0, At(0, 0)},
      {"180: corners swap", 180, 3, 2, 0, 0, At(2, 1)},
      {"270 counter-clockwise: the top-right corner comes to the top-left", 270, 2, 3, 0, 0, At(2, 0)},
      {"270 counter-clockwise: the top-left corner goes to the bottom-left", 270, 2, 3, 0, 2, At(0, 0)},
  };
  // With a source of width 3 and height 2, a turn by 90 fills (x, y) from (y, 1 - x), so (1, 0)
  // comes from (0, 0). A turn by 270 fills it from (2 - y, x), so (0, 2) also comes from (0, 0).
  for (const auto& c : cases) {
    CISImageEx image;
    Numbered(image);
    ASSERT_EQ(image.Rotate90(c.angle), 0) << c.name;
    EXPECT_EQ(image.GetWidth(), c.width) << c.name;
    EXPECT_EQ(image.GetHeight(), c.height) << c.name;
    EXPECT_EQ(image.GetPixelColor(c.x, c.y), c.expected) << c.name;
  }
}

TEST(CISImageExRotate, OtherAnglesAreRefusedAndOneBitKeepsItsPalette)
{
  CISImageEx image;
  Numbered(image);
  // A refused angle must leave the picture as it was; the width and the last pixel are checked for
  // that.
  EXPECT_EQ(image.Rotate90(45), 5);
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetPixelColor(2, 1), At(2, 1));

  CISImageEx bits;
  // Neither 30 nor 20 is a multiple of 8, so the rows end inside a byte both before and after the
  // turn.
  ASSERT_EQ(bits.Create(30, 20, 1), 0);
  std::array<RGBQUAD, 256> palette{};
  palette[0] = RGBQUAD{10, 20, 30, 0};
  palette[1] = RGBQUAD{40, 50, 60, 0};
  bits.SetPalette(palette, 2);
  std::fill(bits.GetPixels(), bits.GetPixels() + bits.GetPixelBytes(), BYTE{0});
  bits.GetPixels()[0] = 0x80;  // (0, 0) set
  ASSERT_EQ(bits.Rotate90(90), 0);
  EXPECT_EQ(bits.GetWidth(), 20);
  EXPECT_EQ(bits.GetHeight(), 30);
  EXPECT_EQ(bits.GetDepth(), 1);
  EXPECT_EQ(bits.GetPalette()[1].rgbBlue, 40);
  // The new column is 20 - 1 - 0 = 19. Entry 1 is stored blue, green, red as 40, 50, 60, which
  // reads back as RGB(60, 50, 40).
  EXPECT_EQ(bits.GetPixelColor(19, 0), RGB(60, 50, 40)) << "the top-left pixel went to the top-right";
}

TEST(CISImageExRotate, FreeRotationGrowsOntoTheBackground)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(40, 20, 24), 0);
  ASSERT_EQ(image.Fill(kBar), 0);
  ASSERT_EQ(image.Rotate(0, kGround), 0);
  EXPECT_EQ(image.GetWidth(), 40) << "no angle, no change";

  // The angle is in radians: pi / 6 is 30 degrees.
  ASSERT_EQ(image.Rotate(std::numbers::pi / 6, kGround), 0);
  // 40 cos 30 + 20 sin 30 = 44.6 and 40 sin 30 + 20 cos 30 = 37.3, rounded up.
  EXPECT_EQ(image.GetWidth(), 45);
  EXPECT_EQ(image.GetHeight(), 38);
  EXPECT_EQ(image.GetPixelColor(0, 0), kGround) << "the corners show the background";
  EXPECT_EQ(image.GetPixelColor(22, 19), kBar) << "the centre shows the picture";

  // Counter-clockwise as seen: the right end of a wide bar rises.
  ASSERT_EQ(image.Create(41, 3, 24), 0);
  ASSERT_EQ(image.Fill(kBar), 0);
  ASSERT_EQ(image.Rotate(std::numbers::pi / 4, kGround), 0);
  // Both sides come to (41 + 3) x 0.707 = 31.1, rounded up to 32. The samples (28, 3) and (3, 28)
  // lie on the rising diagonal, 17.7 from the centre and so within the bar's half length of 20.5.
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  EXPECT_EQ(image.GetPixelColor(w - 4, 3), kBar) << "top right";
  EXPECT_EQ(image.GetPixelColor(3, h - 4), kBar) << "bottom left";
  EXPECT_EQ(image.GetPixelColor(3, 3), kGround) << "top left";
}

}  // namespace
