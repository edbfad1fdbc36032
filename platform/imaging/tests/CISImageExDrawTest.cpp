/*
 * Draws small pictures through a CDC onto a CBitmap and reads single pixels back to see where the
 * colours landed. MakeRedBlue supplies the same two-pixel picture at 24 bits or through a palette,
 * so one set of expectations can serve both depths. The drawing tests paint the surface white
 * first, so an untouched pixel can be told from a drawn one. Text goes the other way: it is
 * written into the image's own buffer, and the test counts the pixels that took the exact colour.
 */
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "imaging/CISImageEx.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A COLORREF keeps red in its lowest byte and blue in its third, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;

// A 2 x 1 picture, red then blue, at 24 bits or through an 8-bit palette.
void MakeRedBlue(CISImageEx& image, int depth)
{
  ASSERT_EQ(image.Create(2, 1, depth), 0);
  if (depth == 24) {
    // The 24-bit buffer is written in red, green, blue order. One row is enough here, so row
    // padding plays no part.
    const BYTE pixels[] = {255, 0, 0, 0, 0, 255};
    std::copy(std::begin(pixels), std::end(pixels), image.GetPixels());
    return;
  }
  std::array<RGBQUAD, 256> palette{};
  // RGBQUAD lists blue first, so {0, 0, 255, 0} is red. Entry 0 stays black, which neither
  // expected colour matches.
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
      // Two source pixels spread over 20 columns give red in 10 to 19 and blue in 20 to 29. The
      // samples at 14 and 25 keep clear of the seam at 20, where blending could mix the colours.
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
    // The mask drops the fourth byte of the 32-bit pixel, so only the colour is compared.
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
    // The picture covers columns 2 and 3 after Draw, and 6 and 7 here. Column 7 would be blue, but
    // blue is the key, so the white beneath must remain.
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

TEST(CISImageExDrawTest, TextIsDrawnOntoThePixelsInsideItsRectangle)
{
  LOGFONT font{};
  // A negative lfHeight asks GDI for a character height of 24 rather than a cell height.
  font.lfHeight = -24;
  std::strcpy(font.lfFaceName, "Liberation Sans");
  const RECT left{0, 0, 60, 40};
  // The counts of pixels that took the colour, left of column 60 and right of it.
  const auto drawn = [](const CISImageEx& image, COLORREF colour, int& inside, int& outside) {
    // Both counts restart here, so the same two variables serve call after call. Only exact
    // matches count, which leaves out blended glyph edges; column 60 counts as outside because the
    // right edge of a RECT is exclusive.
    inside = outside = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetPixelColor(x, y) == colour)
          ++(x < 60 ? inside : outside);
  };
  CISImageEx wide;
  ASSERT_EQ(wide.Create(120, 40, 24), 0);
  ASSERT_EQ(wide.Fill(kWhite), 0);
  // Eight wide letters at this height need more than 60 columns, so red would appear on the right
  // if the text were not clipped.
  ASSERT_EQ(wide.DrawText("WWWWWWWW", &font, &left, 0, kRed), 0);
  int inside = 0;
  int outside = 0;
  drawn(wide, kRed, inside, outside);
  EXPECT_GT(inside, 20) << "solid glyph pixels";
  EXPECT_EQ(outside, 0) << "clipped to the rectangle";

  CISImageEx indexed;
  MakeRedBlue(indexed, 8);
  ASSERT_EQ(indexed.ResizeTo(120, 40), 0);
  ASSERT_EQ(indexed.Fill(kBlue), 0);
  // This colour is not in the palette. Entry 1 (255, 0, 0) is the nearest, so the count below
  // looks for exact kRed.
  ASSERT_EQ(indexed.DrawText("WWWWWWWW", &font, &left, 0, RGB(250, 10, 10)), 0);
  drawn(indexed, kRed, inside, outside);
  EXPECT_GT(inside, 20) << "the nearest palette entry";

  const struct {
    const char* name;
    const char* text;
    const LOGFONT* font;
    const RECT* rect;
  } missing[] = {
      {"no text", nullptr, &font, &left}, {"no font", "W", nullptr, &left}, {"no rectangle", "W", &font, nullptr}};
  for (const auto& c : missing) {
    // Filling again wipes the text of the earlier call. A missing argument is expected to return 0
    // and draw nothing, not to give an error.
    ASSERT_EQ(wide.Fill(kWhite), 0);
    EXPECT_EQ(wide.DrawText(c.text, c.font, c.rect, 0, kRed), 0) << c.name;
    drawn(wide, kRed, inside, outside);
    EXPECT_EQ(inside, 0) << c.name;
  }
}
