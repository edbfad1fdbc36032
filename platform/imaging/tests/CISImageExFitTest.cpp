/*
 * Scales pictures into boxes and onto canvases and checks the sizes, the placement and what
 * survives the scaling. GetFitSize only computes a size; ScaleToFit resizes the picture,
 * ScaleToCanvas also centres it on a background, and FitOnCanvas can add a frame around it. The
 * sources are mostly one flat colour, so a sampled pixel tells at once whether it belongs to the
 * picture, the frame or the background. Other tests follow what has to outlive a resize: depth,
 * palette, name and the thin lines of a 1-bit drawing.
 */
#include "imaging/CISImageEx.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kCanvasWhite = 0xFFFFFF;
constexpr COLORREF kFrameBlack = 0x000000;
constexpr COLORREF kPictureRed = 0x0000FF;
constexpr COLORREF kCanvasGreen = 0x00FF00;

// A 24-bit picture of one colour.
void Solid(CISImageEx& image, int width, int height, COLORREF colour)
{
  ASSERT_EQ(image.Create(width, height, 24), 0);
  ASSERT_EQ(image.Fill(colour), 0);
}

TEST(CISImageExFit, FitSizeKeepsTheAspectRatioInsideTheBox)
{
  // The side that reaches the box first sets the scale: 400 x 100 in 100 x 100 is limited by its
  // width, and the height is 100 x 100 / 400 = 25. For 30 x 70 the width is 30 x 100 / 70 = 42.86,
  // cut to 42. The line of height 1 would come to 0.01, so it is held at 1.
  const struct {
    const char* name;
    int width, height, boxWidth, boxHeight;
    LONG cx, cy;
  } cases[] = {
      {"wide into a square", 400, 100, 100, 100, 100, 25},
      {"a thin line never loses its side", 1000, 1, 10, 10, 10, 1},
      {"equal ratios give the box", 50, 25, 200, 100, 200, 100},
      {"tall is cut toward zero", 30, 70, 100, 100, 42, 100},
  };
  for (const auto& c : cases) {
    CISImageEx image;
    Solid(image, c.width, c.height, kCanvasWhite);
    const SIZE size = image.GetFitSize(c.boxWidth, c.boxHeight);
    EXPECT_EQ(size.cx, c.cx) << c.name;
    EXPECT_EQ(size.cy, c.cy) << c.name;
  }
  CISImageEx empty;
  // Without pixels there is no ratio to keep, and the width comes back as 0.
  EXPECT_EQ(empty.GetFitSize(10, 10).cx, 0);
}

TEST(CISImageExFit, ScaleToFitEnlargesAndRefusesEmptySides)
{
  CISImageEx image;
  Solid(image, 200, 100, kPictureRed);
  // Both sides grow by 1.5, so a picture smaller than the box is enlarged and not left at its
  // size.
  ASSERT_EQ(image.ScaleToFit(300, 300), 0);
  EXPECT_EQ(image.GetWidth(), 300);
  EXPECT_EQ(image.GetHeight(), 150);
  EXPECT_EQ(image.GetPixelColor(150, 75), kPictureRed);
  const struct {
    const char* name;
    int boxWidth, boxHeight;
  } refused[] = {{"zero box width", 0, 10}, {"zero box height", 10, 0}};
  for (const auto& c : refused)
    EXPECT_EQ(image.ScaleToFit(c.boxWidth, c.boxHeight), 5) << c.name;
  CISImageEx empty;
  EXPECT_EQ(empty.ScaleToFit(10, 10), 5) << "no picture";
  // 3 x 2 into 5 x 5: 2 x 5 / 3 = 3.33 rounds to 3.
  Solid(image, 3, 2, kPictureRed);
  ASSERT_EQ(image.ScaleToFit(5, 5), 0);
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetHeight(), 3);
}

TEST(CISImageExFit, ResizingToTheOwnSizeCopiesAndKeepsAttributes)
{
  CISImageEx source;
  Solid(source, 3, 2, kPictureRed);
  // One byte that breaks the flat colour, so the comparison below also notices a copy that was
  // merely filled with red.
  source.GetPixels()[0] = 7;
  CISImageEx copy;
  ASSERT_EQ(copy.ResizeInto(source, 3, 2), 0);
  ASSERT_EQ(copy.GetPixelBytes(), source.GetPixelBytes());
  EXPECT_TRUE(std::equal(copy.GetPixels(), copy.GetPixels() + copy.GetPixelBytes(), source.GetPixels()));

  // A resized copy keeps the 8-bit depth and its palette, and this image's name.
  CISImageEx indexed;
  ASSERT_EQ(indexed.Create(4, 4, 8), 0);
  std::array<RGBQUAD, 256> palette{};
  palette[1] = RGBQUAD{0, 0, 255, 0};
  // Two entries in use; the count must still be 2 after resizing, not the full 256.
  indexed.SetPalette(palette, 2);
  std::fill(indexed.GetPixels(), indexed.GetPixels() + 16, BYTE{1});
  indexed.SetName("kept");
  ASSERT_EQ(indexed.ResizeTo(2, 2), 0);
  EXPECT_EQ(indexed.GetDepth(), 8);
  EXPECT_EQ(indexed.GetColorCount(), 2);
  // Byte 3 is the last pixel of the 2 x 2 result. It is still a palette index, so the colour was
  // not widened to 24 bits.
  EXPECT_EQ(indexed.GetPixels()[3], 1);
  EXPECT_EQ(indexed.GetName(), "kept");
}

TEST(CISImageExFit, HalvingAOneBitDrawingKeepsItsThinLines)
{
  // White (0) paper with a one-pixel black (1) line along row 5 and column 9.
  CISImageEx drawing;
  ASSERT_EQ(drawing.Create(16, 16, 1), 0);
  std::fill(drawing.GetPixels(), drawing.GetPixels() + drawing.GetPixelBytes(), BYTE{0});
  for (int i = 0; i < 16; ++i) {
    // Pixels run from the top bit down: column i is in byte i / 8 under the mask 0x80 >> (i % 8).
    // Column 9 on the next line is byte 1, mask 0x40.
    drawing.GetPixels()[5 * drawing.GetRowStride() + i / 8] |= static_cast<BYTE>(0x80 >> (i % 8));
    drawing.GetPixels()[i * drawing.GetRowStride() + 1] |= static_cast<BYTE>(0x80 >> 1);
  }
  ASSERT_EQ(drawing.ResizeTo(8, 8), 0);
  ASSERT_EQ(drawing.GetDepth(), 1);
  const auto bit = [&](int x, int y) {
    // The reverse of the masks above: for x = 4 the byte is shifted right by 3 and its lowest bit
    // taken.
    return (drawing.GetPixels()[y * drawing.GetRowStride() + x / 8] >> (7 - x % 8)) & 1;
  };
  // Row 5 falls into new row 5 / 2 = 2 and column 9 into new column 4. Both lines are odd, so a
  // resize that kept only even rows and columns would lose them.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bit(i, 2), 1) << "the row survives at column " << i;
    EXPECT_EQ(bit(4, i), 1) << "the column survives at row " << i;
  }
  EXPECT_EQ(bit(0, 0), 0) << "the paper stays white";
}

TEST(CISImageExFit, ScaleToCanvasCentresThePicture)
{
  CISImageEx image;
  Solid(image, 20, 10, kPictureRed);
  // The 6 spare rows are split 3 above and 3 below, so the picture fills rows 3 to 7, and rows 2
  // and 8 are the nearest background.
  ASSERT_EQ(image.ScaleToCanvas(11, 11, kCanvasGreen), 0);
  EXPECT_EQ(image.GetWidth(), 11);
  EXPECT_EQ(image.GetHeight(), 11);
  // 11 x 5 (10 x 11 / 20 = 5.5, the half rounded toward zero) placed at (0, 3).
  EXPECT_EQ(image.GetPixelColor(5, 2), kCanvasGreen);
  EXPECT_EQ(image.GetPixelColor(5, 3), kPictureRed);
  EXPECT_EQ(image.GetPixelColor(5, 7), kPictureRed);
  EXPECT_EQ(image.GetPixelColor(5, 8), kCanvasGreen);
}

TEST(CISImageExFit, FitOnCanvasFramesJustOutsideThePicture)
{
  CISImageEx image;
  Solid(image, 40, 20, kPictureRed);
  // The fitted 20 x 10 area starts at row (20 - 10) / 2 = 5. The frame takes its outermost pixels,
  // rows 5 and 14 and columns 0 and 19, and the picture shrinks to fit within them.
  ASSERT_EQ(image.FitOnCanvas(20, 20, kCanvasWhite, true, kFrameBlack), 0);
  // Fitted 20 x 10, less 2 for the frame: 18 x 8 at (1, 6); the frame runs around it.
  const struct {
    const char* name;
    int x, y;
    COLORREF colour;
  } cases[] = {
      {"background above", 10, 4, kCanvasWhite}, {"frame above", 10, 5, kFrameBlack},
      {"picture top", 10, 6, kPictureRed},       {"picture bottom", 10, 13, kPictureRed},
      {"frame below", 10, 14, kFrameBlack},      {"background below", 10, 15, kCanvasWhite},
      {"frame left", 0, 10, kFrameBlack},        {"frame right", 19, 10, kFrameBlack},
      {"frame corner", 0, 5, kFrameBlack},
  };
  for (const auto& c : cases)
    EXPECT_EQ(image.GetPixelColor(c.x, c.y), c.colour) << c.name;

  // A fitted side under 2 drops the frame: the line fills the canvas row.
  Solid(image, 100, 1, kPictureRed);
  // 100 x 1 fits as 10 x 1, too thin to give up 2 rows for a frame. The spare 9 rows are halved
  // and cut, which puts the line on row 4.
  ASSERT_EQ(image.FitOnCanvas(10, 10, kCanvasWhite, true, kFrameBlack), 0);
  EXPECT_EQ(image.GetPixelColor(0, 3), kCanvasWhite);
  EXPECT_EQ(image.GetPixelColor(0, 4), kPictureRed);
  EXPECT_EQ(image.GetPixelColor(0, 5), kCanvasWhite);
}

TEST(CISImageExFit, FitOnCanvasAddsItsColoursToAnEightBitPalette)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(4, 4, 8), 0);
  std::array<RGBQUAD, 256> palette{};
  palette[0] = RGBQUAD{0, 0, 255, 0};
  // Only one entry is declared in use, so green and black have to be added before the canvas and
  // frame can be drawn by index.
  image.SetPalette(palette, 1);
  std::fill(image.GetPixels(), image.GetPixels() + 16, BYTE{0});
  // Fitted 8 x 8, less the frame: 6 x 6 at (1, 3), the frame on rows 2 and 9.
  ASSERT_EQ(image.FitOnCanvas(8, 12, kCanvasGreen, true, kFrameBlack), 0);
  EXPECT_EQ(image.GetDepth(), 8);
  EXPECT_EQ(image.GetColorCount(), 3) << "red, then green and black added";
  EXPECT_EQ(image.GetPixelColor(4, 0), kCanvasGreen);
  EXPECT_EQ(image.GetPixelColor(4, 2), kFrameBlack);
  EXPECT_EQ(image.GetPixelColor(4, 5), kPictureRed);
  EXPECT_EQ(image.GetPixelColor(4, 9), kFrameBlack);
}

}  // namespace
