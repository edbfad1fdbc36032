/*
 * Converts small pictures between 1, 8 and 24 bits and checks depth, colour count, pixels and what
 * is carried along. MakeSource paints the same known colours at each wider depth, and
 * ConvertInPlace maps an enum to the in-place calls, so one table can run every pairing of
 * conversion and source depth. The later tests use the Into forms, which write to a second image
 * and leave the source alone, to check exact values: grey levels, packed bits and palette indexes.
 * In-place conversion keeps the save resolution, while the Into forms do not pass it on.
 */
#include "imaging/CISImageEx.h"

#include <gtest/gtest.h>
#include <string>

namespace image_convert_test {
namespace {

// 8 x 2 pictures at each depth. 1 bit: the top row white, the bottom black. 8 bits: red, white and a
// near white (240) across. 24 bits: the same three colours and a dark one.
void MakeSource(CISImageEx& image, int depth)
{
  ASSERT_EQ(image.Create(8, 2, depth), 0);
  std::array<RGBQUAD, 256> palette{};
  if (depth == 1) {
    palette[1] = RGBQUAD{255, 255, 255, 0};
    image.SetPalette(palette, 2);
    // Eight 1-bit pixels fill one byte, so each of the two rows is a single byte. Entry 0 is black
    // from the zeroed array.
    image.GetPixels()[0] = 0xFF;
    image.GetPixels()[1] = 0x00;
    return;
  }
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(255, 255, 255), RGB(240, 240, 240), RGB(10, 200, 30)};
  if (depth == 8) {
    // The palette takes the first three colours; the dark fourth one appears in the 24-bit picture
    // alone.
    for (int i = 0; i < 3; ++i)
      palette[i] = RGBQUAD{GetBValue(colours[i]), GetGValue(colours[i]), GetRValue(colours[i]), 0};
    image.SetPalette(palette, 3);
    // The count runs on over both rows: the top row is 0 1 2 0 1 2 0 1 and the bottom row starts
    // with 2.
    for (int i = 0; i < 16; ++i)
      image.GetPixels()[i] = static_cast<BYTE>(i % 3);
    return;
  }
  // Rows are 24 bytes without padding, so `3 * i` addresses both rows. Eight columns hold the four
  // colours twice, which makes the rows equal.
  for (int i = 0; i < 16; ++i) {
    const COLORREF colour = colours[i % 4];
    image.GetPixels()[3 * i] = GetRValue(colour);
    image.GetPixels()[3 * i + 1] = GetGValue(colour);
    image.GetPixels()[3 * i + 2] = GetBValue(colour);
  }
}

enum class Conversion { To1Bit, To8Bit, TwoLevel, Gray, To24Bit };

int ConvertInPlace(CISImageEx& image, Conversion conversion)
{
  switch (conversion) {
  case Conversion::To1Bit:
    return image.ConvertTo1Bit(128, 0);
  case Conversion::To8Bit:
    // No palette is given, so the image has to find its own: the four colours of the 24-bit source
    // give a count of 4.
    return image.ConvertTo8Bit(nullptr, 0);
  case Conversion::TwoLevel:
    return image.ConvertToTwoLevel(128);
  case Conversion::Gray:
    return image.ConvertToGray();
  case Conversion::To24Bit:
    return image.ConvertTo24Bit();
  }
  // Reached for a value outside the enum; -1 fails the check for 0 in the caller.
  return -1;
}

struct ConversionCase {
  const char* name;
  Conversion conversion;
  int sourceDepth;
  int depth;
  int colours;
  bool unchanged;  // the plain form returns at once
};

class DepthConversions : public testing::TestWithParam<ConversionCase> {};

TEST_P(DepthConversions, ConvertInPlaceKeepingNameAndSaveOptions)
{
  const ConversionCase& c = GetParam();
  CISImageEx image;
  MakeSource(image, c.sourceDepth);
  image.SetName("kept.png");
  image.SetSaveResolution(72, 72, 2);
  const BYTE* before = image.GetPixels();
  ASSERT_EQ(ConvertInPlace(image, c.conversion), 0);
  // The address tells whether work was done. An image already at the wanted depth keeps its
  // buffer; otherwise the new buffer exists beside the old one while pixels are converted, so the
  // addresses differ.
  EXPECT_EQ(image.GetPixels() == before, c.unchanged);
  EXPECT_EQ(image.GetDepth(), c.depth);
  EXPECT_EQ(image.GetColorCount(), c.colours);
  EXPECT_EQ(image.GetWidth(), 8);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetName(), "kept.png");
  EXPECT_EQ(image.GetSaveResolutionX(), 72);
  EXPECT_EQ(image.GetSaveResolutionUnit(), 2);

  // An image without pixels is refused by every conversion, including those that return at once at
  // a matching depth.
  CISImageEx empty;
  EXPECT_EQ(ConvertInPlace(empty, c.conversion), 5);
}

// The count shows which palette was built: 1 to 8 bits gives 256 entries, the two-level form stays
// at 8 bits with 2, grey has 256 levels and 24 bits has none.
INSTANTIATE_TEST_SUITE_P(Depths, DepthConversions,
                         testing::Values(ConversionCase{"OneBitTo1Bit", Conversion::To1Bit, 1, 1, 2, true},
                                         ConversionCase{"EightBitTo1Bit", Conversion::To1Bit, 8, 1, 2, false},
                                         ConversionCase{"WideTo1Bit", Conversion::To1Bit, 24, 1, 2, false},
                                         ConversionCase{"OneBitTo8Bit", Conversion::To8Bit, 1, 8, 256, false},
                                         ConversionCase{"EightBitTo8Bit", Conversion::To8Bit, 8, 8, 3, true},
                                         ConversionCase{"WideTo8Bit", Conversion::To8Bit, 24, 8, 4, false},
                                         ConversionCase{"OneBitToTwoLevel", Conversion::TwoLevel, 1, 8, 2, false},
                                         ConversionCase{"EightBitToTwoLevel", Conversion::TwoLevel, 8, 8, 2, false},
                                         ConversionCase{"WideToTwoLevel", Conversion::TwoLevel, 24, 8, 2, false},
                                         ConversionCase{"OneBitToGray", Conversion::Gray, 1, 8, 256, false},
                                         ConversionCase{"EightBitToGray", Conversion::Gray, 8, 8, 256, false},
                                         ConversionCase{"WideToGray", Conversion::Gray, 24, 8, 256, false},
                                         ConversionCase{"OneBitTo24Bit", Conversion::To24Bit, 1, 24, 0, false},
                                         ConversionCase{"EightBitTo24Bit", Conversion::To24Bit, 8, 24, 0, false},
                                         ConversionCase{"WideTo24Bit", Conversion::To24Bit, 24, 24, 0, true}),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(DepthConversion, ConversionsKeepTheColoursTheirDepthCanHold)
{
  CISImageEx wide;
  MakeSource(wide, 24);
  CISImageEx eight;
  ASSERT_EQ(wide.ConvertTo8BitInto(eight, nullptr, 0), 0);
  CISImageEx back;
  ASSERT_EQ(eight.ConvertTo24BitInto(back), 0);
  // Four colours fit easily into 256 entries, so going to 8 bits and back must restore them
  // exactly.
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(back.GetPixelColor(x, 1), wide.GetPixelColor(x, 1)) << x;
  EXPECT_EQ(wide.GetDepth(), 24) << "the Into forms leave the source as it was";

  CISImageEx bits;
  MakeSource(bits, 1);
  CISImageEx unpacked;
  ASSERT_EQ(bits.ConvertTo8BitInto(unpacked, nullptr, 0), 0);
  EXPECT_EQ(unpacked.GetPixels()[3], 1);
  // The second row starts at byte 8, the stride of an 8-pixel row at 8 bits. Each bit has become a
  // whole index byte.
  EXPECT_EQ(unpacked.GetPixels()[8 + 3], 0);
  EXPECT_EQ(unpacked.GetPixelColor(3, 0), RGB(255, 255, 255));
}

TEST(DepthConversion, GreyIsTheWeightedSumCutToAWholeNumber)
{
  CISImageEx wide;
  MakeSource(wide, 24);
  CISImageEx grey;
  ASSERT_EQ(wide.ConvertToGrayInto(grey), 0);
  // 0.299 x 10 + 0.587 x 200 + 0.114 x 30 = 123.81; white stays 255; red 76.245.
  EXPECT_EQ(grey.GetPixels()[3], 123);
  // The weights add up to 1, but a sum landing just below 255 would be cut to 254, so white needs
  // its own check.
  EXPECT_EQ(grey.GetPixels()[1], 255);
  EXPECT_EQ(grey.GetPixels()[0], 76);
  EXPECT_EQ(grey.GetPalette()[123], (RGBQUAD{123, 123, 123, 0}));

  CISImageEx palette;
  MakeSource(palette, 8);
  ASSERT_EQ(palette.ConvertToGrayInto(grey), 0);
  // The pixel holds index 2, whose entry is 240 grey. Weighing the index itself would give 2.
  EXPECT_EQ(grey.GetPixels()[2], 240) << "through the palette entry";
}

TEST(DepthConversion, OneBitHasBlackAtZeroWhiteAtOneAndCarriesTheAttributes)
{
  CISImageEx wide;
  MakeSource(wide, 24);
  wide.SetName("scan.png");
  wide.SetJpegQuality(33);
  wide.SetSaveResolution(10, 10, 3);
  CISImageEx bits;
  // Columns run red, white, light grey, dark, twice over. That gives the bits 0110 0110, or 0x66,
  // with the leftmost pixel in the highest bit. Light grey is 3 x 15 squared = 675 from white, far
  // inside 3 x 128 squared = 49152; the dark colour is 113675 away.
  ASSERT_EQ(wide.ConvertTo1BitInto(bits, 128, 0), 0);
  EXPECT_EQ(bits.GetPalette()[0], (RGBQUAD{0, 0, 0, 0}));
  EXPECT_EQ(bits.GetPalette()[1], (RGBQUAD{255, 255, 255, 0}));
  EXPECT_EQ(bits.GetColorCount(), 2);
  EXPECT_EQ(bits.GetName(), "scan.png");
  EXPECT_EQ(bits.GetJpegQuality(), 33);
  EXPECT_EQ(bits.GetSaveResolutionX(), 300) << "save options are not attributes";
  // Red and the dark colour black; white and 240 grey (within 3 x 128 squared of white) white.
  EXPECT_EQ(bits.GetPixels()[0], 0x66);

  CISImageEx palette;
  MakeSource(palette, 8);
  ASSERT_EQ(palette.ConvertTo1BitInto(bits, 128, 100), 0);
  // Indexes 0 1 2 0 1 2 0 1 become the bits 0110 1101, since entries 1 and 2 turn white.
  EXPECT_EQ(bits.GetPixels()[0], 0x6D) << "palette entries within the tolerance of white";
}

TEST(DepthConversion, APaletteGivenMapsToItsNearestEntriesCountingAtLeastTwo)
{
  CISImageEx wide;
  MakeSource(wide, 24);
  const RGBQUAD palette[3] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}};
  CISImageEx eight;
  // The count of 1 is raised to 2, leaving black and white. Red is 255 squared = 65025 from black
  // and twice that from white, so it maps to 0.
  ASSERT_EQ(wide.ConvertTo8BitInto(eight, palette, 1), 0);
  EXPECT_EQ(eight.GetColorCount(), 2) << "a count below 3 counts as 2";
  EXPECT_EQ(eight.GetPixels()[0], 0) << "red is nearer black than white";
  // With the third entry counted, red has an exact match at index 2.
  ASSERT_EQ(wide.ConvertTo8BitInto(eight, palette, 3), 0);
  EXPECT_EQ(eight.GetColorCount(), 3);
  EXPECT_EQ(eight.GetPixels()[0], 2);
  EXPECT_EQ(eight.GetPixels()[1], 1);
}

}  // namespace
}  // namespace image_convert_test
