#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "imaging/CISImageEx.h"

#include <array>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;

// A 2 x 1 picture, red then blue, at 24 bits or through an 8-bit palette.
void MakeRedBlue(CISImageEx& image, int depth)
{
  ASSERT_EQ(image.Create(2, 1, depth), 0);
  if (depth == 24) {
    const BYTE pixels[] = {255, 0, 0, 0, 0, 255};
    std::copy(std::begin(pixels), std::end(pixels), image.GetPixels());
    return;
  }
  std::array<RGBQUAD, 256> palette{};
  palette[1] = RGBQUAD{0, 0, 255, 0};
  palette[2] = RGBQUAD{255, 0, 0, 0};
  image.SetPalette(palette, 256);
  image.GetPixels()[0] = 1;
  image.GetPixels()[1] = 2;
}

}  // namespace

TEST(CISImageExDrawTest, ThePictureIsStretchedOverTheRectangle)
{
  for (const int depth : {24, 8}) {
    CISImageEx image;
    MakeRedBlue(image, depth);
    CBitmap bitmap(40, 20, 32);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x)
        bitmap.SetPixel(x, y, kWhite);
    {
      CDC dc = CDC::ForBitmap(bitmap);
      EXPECT_EQ(image.StretchDraw(dc, RECT{10, 5, 30, 15}), 0) << depth;
    }
    const struct {
      const char* name;
      int x;
      int y;
      COLORREF colour;
    } cases[] = {
        {"left half", 14, 10, kRed},     {"right half", 25, 10, kBlue}, {"left of it", 5, 10, kWhite},
        {"right of it", 35, 10, kWhite}, {"above it", 20, 2, kWhite},   {"below it", 20, 17, kWhite},
    };
    for (const auto& c : cases)
      EXPECT_EQ(bitmap.GetPixel(c.x, c.y) & 0xFFFFFF, c.colour) << depth << " bits, " << c.name;
  }
}

TEST(CISImageExDrawTest, APictureWithoutPixelsDrawsNothing)
{
  CISImageEx empty;
  CBitmap bitmap(4, 4, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  EXPECT_EQ(empty.StretchDraw(dc, RECT{0, 0, 4, 4}), 5);
}

TEST(CISImageExDrawTest, DrawPlacesThePictureAtItsOwnSizeAndTransparentLeavesTheKeyOut)
{
  CISImageEx image;
  MakeRedBlue(image, 24);
  CBitmap bitmap(10, 4, 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x)
      bitmap.SetPixel(x, y, kWhite);
  {
    CDC dc = CDC::ForBitmap(bitmap);
    ASSERT_EQ(image.Draw(dc, 2, 1), 0);
    ASSERT_EQ(image.DrawTransparent(dc, 6, 1, kBlue), 0);
  }
  const struct {
    const char* name;
    int x;
    int y;
    COLORREF colour;
  } cases[] = {
      {"drawn red", 2, 1, kRed},
      {"drawn blue", 3, 1, kBlue},
      {"beside the drawing", 4, 1, kWhite},
      {"below the drawing", 2, 2, kWhite},
      {"transparent red", 6, 1, kRed},
      {"keyed blue shows the surface", 7, 1, kWhite},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bitmap.GetPixel(c.x, c.y) & 0xFFFFFF, c.colour) << c.name;

  CISImageEx indexed;
  MakeRedBlue(indexed, 8);
  CDC dc = CDC::ForBitmap(bitmap);
  EXPECT_EQ(indexed.DrawTransparent(dc, 0, 0, kBlue), 5) << "24 bits only";
}
