/*
 * Checks saving a picture: the format, depth and compression written for each type number, the
 * settings that shape the file, and the cases where no file may be written or changed. Test
 * pictures are drawn straight into the 24-bit pixel buffer and saved into a temporary folder. The
 * result is then judged in one of three ways: by facts read from the file, by single header bytes,
 * or by loading it into a second image and comparing type, depth, colours and pixels. Settings
 * such as quality stay on the image from one save to the next.
 */
#include "imaging/CISImageEx.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// 60 x 40 pixels: white with a red block, a blue line and a grey step of many colours in the corner.
void FillPicture(CISImageEx& image)
{
  // With 180 different corner colours plus white, red and blue, the picture has 183 colours, so a
  // palette of 256 can hold them all.
  ASSERT_EQ(image.Create(60, 40, 24), 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      BYTE* p = image.GetPixels() + y * image.GetRowStride() + 3 * x;
      p[0] = p[1] = p[2] = 255;
      // The order of the branches matters: the blue line at y = 30 is tested before the corner, so
      // the corner's colours start at y = 31.
      if (x >= 10 && x < 30 && y >= 5 && y < 20) {
        p[1] = p[2] = 0;
      } else if (y == 30) {
        p[0] = p[1] = 0;
      } else if (x >= 40 && y >= 30) {
        // The products stay within a byte, at most 59 * 4 = 236 and 39 * 6 = 234. Only x * y, up
        // to 2301, has to be wrapped.
        p[0] = static_cast<BYTE>(x * 4);
        p[1] = static_cast<BYTE>(y * 6);
        p[2] = static_cast<BYTE>((x * y) % 256);
      }
    }
}

// One row of the save table: the type number, the settings, and what the written file must say
// about itself.
struct SaveCase {
  const char* name;
  int type;
  const char* extension;
  // Asks for run lengths in BMP and for PackBits or Group 4 in TIFF; otherwise the image keeps its
  // default settings.
  bool compress;
  const char* format;
  int bitsPerPixel;
  bool palette;
  // The number the file format itself uses: in TIFF 1 is none, 4 is Group 4 and 32773 is PackBits;
  // in BMP 0 is none and 1 is 8-bit run length. The other formats have 0 here.
  long compression;
};

class SaveTypes : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveTypes, WritesTheFormatDepthAndCompressionOfTheType)
{
  const SaveCase& c = GetParam();
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  if (c.compress) {
    // Both settings are made whatever the type. The row Bmp24StaysUncompressed relies on this: the
    // flag is on, yet a 24-bit BMP must come out without run lengths.
    image.SetBmpRunLength(true);
    // Group 4 can code only black and white, so it is kept for the 1-bit type.
    image.SetTiffCompression(c.type == ImageType::kTiff1 ? kTiffCcittGroup4 : kTiffPackBits);
  }
  const auto path = folder / (std::string("out.") + c.extension);
  ASSERT_EQ(image.SaveFile(path.string(), c.type), 0);
  const ImageFileFacts facts = ReadImageFileFacts(path);
  EXPECT_EQ(facts.format, c.format);
  EXPECT_EQ(facts.width, 60);
  EXPECT_EQ(facts.height, 40);
  EXPECT_EQ(facts.bitsPerPixel, c.bitsPerPixel);
  EXPECT_EQ(facts.palette, c.palette);
  EXPECT_EQ(facts.compression, c.compression);
  EXPECT_EQ(image.GetDepth(), 24) << "saving works on a copy";
}

// WBMP counts as 1 bit here because the file is described; loaded into an image it has depth 8, as
// the round trip table below says.
INSTANTIATE_TEST_SUITE_P(Types, SaveTypes,
                         testing::Values(SaveCase{"Jpeg", 1, "jpg", false, "JPEG", 24, false, 0},
                                         SaveCase{"Png24", 3, "png", false, "PNG", 24, false, 0},
                                         SaveCase{"Png8", 4, "png", false, "PNG", 8, true, 0},
                                         SaveCase{"Bmp24", 6, "bmp", false, "BMP", 24, false, 0},
                                         SaveCase{"Bmp24StaysUncompressed", 6, "bmp", true, "BMP", 24, false, 0},
                                         SaveCase{"Bmp8", 7, "bmp", false, "BMP", 8, true, 0},
                                         SaveCase{"Bmp8RunLength", 7, "bmp", true, "BMP", 8, true, 1},
                                         SaveCase{"Pcx24", 9, "pcx", false, "PCX", 24, false, 0},
                                         SaveCase{"Pcx8", 10, "pcx", false, "PCX", 8, true, 0},
                                         SaveCase{"Tiff24", 12, "tif", false, "TIFF", 24, false, 1},
                                         SaveCase{"Tiff24PackBits", 12, "tif", true, "TIFF", 24, false, 32773},
                                         SaveCase{"Tiff8PackBits", 13, "tif", true, "TIFF", 8, true, 32773},
                                         SaveCase{"Tiff1Group4", 25, "tif", true, "TIFF", 1, false, 4},
                                         SaveCase{"Targa24", 16, "tga", false, "TGA", 24, false, 0},
                                         SaveCase{"Targa8", 17, "tga", false, "TGA", 8, true, 0},
                                         SaveCase{"Psd24", 22, "psd", false, "PSD", 24, false, 0},
                                         SaveCase{"Psd8", 23, "psd", false, "PSD", 8, true, 0},
                                         SaveCase{"Wbmp", 24, "wbmp", false, "WBMP", 1, false, 0},
                                         SaveCase{"Gif", 29, "gif", false, "GIF", 8, true, 0}),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(ImageSave, JpegQualityDecidesTheFileSize)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  image.SetJpegQuality(25);
  ASSERT_EQ(image.SaveFile((folder / "low.jpg").string(), ImageType::kJpeg), 0);
  image.SetJpegQuality(100);
  ASSERT_EQ(image.SaveFile((folder / "high.jpg").string(), ImageType::kJpeg), 0);
  // Only the order of the sizes is checked, since the exact sizes depend on the encoder.
  EXPECT_LT(std::filesystem::file_size(folder / "low.jpg"), std::filesystem::file_size(folder / "high.jpg"));
}

TEST(ImageSave, TypeZeroTakesTheExtensionAndAnUnknownOneWritesNothing)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  ASSERT_EQ(image.SaveFile((folder / "a.GIF").string(), 0), 0);
  EXPECT_EQ(ReadImageFileFacts(folder / "a.GIF").format, "GIF");
  // The file exists beforehand, so the check below also catches a save that opens and empties it
  // before noticing that the extension is unknown.
  WriteWholeFile(folder / "a.doc", "keep");
  EXPECT_EQ(image.SaveFile((folder / "a.doc").string(), 0), 5);
  EXPECT_EQ(ReadWholeFile(folder / "a.doc"), "keep");
}

TEST(ImageSave, NothingToSaveWithoutPixels)
{
  TempFolder folder;
  CISImageEx image;
  // The same code 5 as for an unknown extension. The file must not even be created empty.
  EXPECT_EQ(image.SaveFile((folder / "a.png").string(), ImageType::kPng), 5);
  EXPECT_FALSE(std::filesystem::exists(folder / "a.png"));
}

TEST(ImageSave, AFolderThatIsNotThereGivesAWriteError)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  // The folder "none" is never made, and the save must not make it. Which error comes back is left
  // open; it only has to differ from 0.
  EXPECT_NE(image.SaveFile((folder / "none" / "a.png").string(), ImageType::kPng), 0);
  EXPECT_NE(image.SaveFile((folder / "none" / "a.psd").string(), ImageType::kPsd), 0);
}

}  // namespace

namespace {

TEST(ImageSave, PalettePicturesOfTwoColoursStayEightBits)
{
  TempFolder folder;
  CISImageEx image;
  ASSERT_EQ(image.Create(30, 20, 24), 0);
  for (int i = 0; i < 30 * 20; ++i) {
    BYTE* p = image.GetPixels() + 3 * i;
    p[0] = 255;
    // The first 200 pixels are red and the other 400 white. Two colours would fit into one bit a
    // pixel, and the 8-bit types must not be narrowed to that.
    p[1] = p[2] = i < 200 ? 0 : 255;
  }
  for (const auto& [type, name] : {std::pair{ImageType::kTiff8, "two.tif"}, std::pair{ImageType::kBmp8, "two.bmp"},
                                   std::pair{ImageType::kPng8, "two.png"}})
  {
    ASSERT_EQ(image.SaveFile((folder / name).string(), type), 0);
    EXPECT_EQ(ReadImageFileFacts(folder / name).bitsPerPixel, 8) << name;
  }
}

}  // namespace

namespace image_save_round_trip {
namespace {

// BYTE is unsigned, so comparisons with 0xFF and the joining of two bytes by a shift work on the
// result; with a signed char a byte of 0xFF would be -1.
std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
  const std::string text = ReadWholeFile(path);
  return {text.begin(), text.end()};
}

// The two marks are negative so that they cannot be mistaken for a real number of colours.
constexpr int kPaletteCount = -1;  // 2 to 256 entries
constexpr int kGifCount = -2;      // 2 to the bits of the file's global colour table

struct RoundTripCase {
  const char* name;
  int type;
  const char* extension;
  int depth;
  // The exact number of palette entries, 0 for pictures without a palette, or one of the two marks
  // above.
  int colours;
};

class SaveRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SaveRoundTrip, LoadedByContentGivesBackTheTypeDepthAndColours)
{
  const RoundTripCase& c = GetParam();
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  const auto path = folder / (std::string("out.") + c.extension);
  ASSERT_EQ(image.SaveFile(path.string(), c.type), 0);
  CISImageEx loaded;
  // No type is given, so the loader has to find it, and the checks below expect the exact member:
  // a TIFF saved as 12, 13 or 25 must come back as that number.
  ASSERT_EQ(loaded.LoadFile(path.string(), 0), 0);
  EXPECT_EQ(loaded.GetTypeCode(), c.type);
  EXPECT_EQ(loaded.GetDepth(), c.depth);
  EXPECT_EQ(loaded.GetWidth(), 60);
  EXPECT_EQ(loaded.GetHeight(), 40);
  const std::vector<BYTE> bytes = FileBytes(path);
  if (c.colours == kPaletteCount) {
    EXPECT_GE(loaded.GetColorCount(), 2);
    EXPECT_LE(loaded.GetColorCount(), 256);
  } else if (c.colours == kGifCount) {
    // Fatal on failure, because the next line reads byte 10.
    ASSERT_GT(bytes.size(), 10u);
    // The low three bits of byte 10 in a GIF hold n for a table of 2 to the power n + 1: 7 means
    // 256 entries, 2 means 8.
    EXPECT_EQ(loaded.GetColorCount(), 1 << ((bytes[10] & 7) + 1));
  } else {
    EXPECT_EQ(loaded.GetColorCount(), c.colours);
  }
  if (c.type == ImageType::kTiff1) {
    EXPECT_EQ(loaded.GetPalette()[0], (RGBQUAD{255, 255, 255, 0})) << "a 1-bit TIFF reads white first";
    EXPECT_EQ(loaded.GetPalette()[1], (RGBQUAD{0, 0, 0, 0}));
  }
  // The red block stays red wherever the depth holds colour; two levels make it black.
  const COLORREF red = loaded.GetPixelColor(20, 10);
  // For WBMP, red lies 2 x 255 squared = 130050 from white, beyond the limit of 3 x 128 squared =
  // 49152, so it turns black. In a grey JPEG it becomes its brightness, 0.299 x 255, about 76,
  // with a margin for the lossy coding.
  if (c.depth == 1 || c.type == ImageType::kWbmp)
    EXPECT_EQ(red, RGB(0, 0, 0));
  else if (c.type == ImageType::kJpegGray)
    EXPECT_NEAR(GetRValue(red), 76, 6);
  else
    EXPECT_GT(GetRValue(red), 200);
  // Pixel (2, 2) lies outside the block, the line and the corner, so it shows the plain
  // background.
  const COLORREF white = loaded.GetPixelColor(2, 2);
  EXPECT_GE(GetRValue(white) + GetGValue(white) + GetBValue(white), 3 * 240) << "white, within what JPEG keeps";
}

// The palette TIFF has an exact count because the colour map of an 8-bit TIFF always has 256
// entries, however few are used. The grey JPEG likewise reads with 256 entries.
INSTANTIATE_TEST_SUITE_P(
    Types, SaveRoundTrip,
    testing::Values(RoundTripCase{"Jpeg", 1, "jpg", 24, 0}, RoundTripCase{"Png", 3, "png", 24, 0},
                    RoundTripCase{"PalettePng", 4, "png", 8, kPaletteCount}, RoundTripCase{"Bmp", 6, "bmp", 24, 0},
                    RoundTripCase{"PaletteBmp", 7, "bmp", 8, kPaletteCount}, RoundTripCase{"Pcx", 9, "pcx", 24, 0},
                    RoundTripCase{"PalettePcx", 10, "pcx", 8, kPaletteCount}, RoundTripCase{"Tiff", 12, "tif", 24, 0},
                    RoundTripCase{"PaletteTiff", 13, "tif", 8, 256}, RoundTripCase{"Targa", 16, "tga", 24, 0},
                    RoundTripCase{"PaletteTarga", 17, "tga", 8, kPaletteCount},
                    RoundTripCase{"GreyJpeg", 21, "jpg", 8, 256}, RoundTripCase{"Psd", 22, "psd", 24, 0},
                    RoundTripCase{"IndexedPsd", 23, "psd", 8, kPaletteCount}, RoundTripCase{"Wbmp", 24, "wbmp", 8, 2},
                    RoundTripCase{"OneBitTiff", 25, "tif", 1, 2}, RoundTripCase{"OneBitPng", 26, "png", 1, 2},
                    RoundTripCase{"OneBitBmp", 27, "bmp", 1, 2}, RoundTripCase{"Gif", 29, "gif", 8, kGifCount}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(ImageSaveHeaders, TheHeadersSayWhatWasWritten)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  ASSERT_EQ(image.SaveFile((folder / "a.png").string(), ImageType::kPng8), 0);
  // Byte 25 follows the signature (8), the chunk's length and type (8), width and height (8) and
  // the bit depth (1).
  EXPECT_EQ(FileBytes(folder / "a.png")[25], 3) << "PNG colour type palette";
  ASSERT_EQ(image.SaveFile((folder / "a.psd").string(), ImageType::kPsd8), 0);
  const std::vector<BYTE> psd = FileBytes(folder / "a.psd");
  // The mode is a two-byte number, high byte first, at offset 24: after signature 4, version 2,
  // reserved 6, channels 2, height 4, width 4 and depth 2.
  EXPECT_EQ(psd[24] << 8 | psd[25], 2) << "Photoshop indexed mode";
  ASSERT_EQ(image.SaveFile((folder / "a.jpg").string(), ImageType::kJpegGray), 0);
  const ImageFileFacts jpeg = ReadImageFileFacts(folder / "a.jpg");
  EXPECT_EQ(jpeg.format, "JPEG");
  EXPECT_EQ(jpeg.bitsPerPixel, 8) << "one component";
}

TEST(ImageSaveTypes, ATypeWithoutAWriterLeavesAnExistingFileAsItWas)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  // The type number is what counts: the name ends in .png, yet the save must not fall back on the
  // extension as it does for type 0.
  for (const int type : {2, 5, 8, 11, 14, 15, 18, 19, 20, 28, 30}) {
    // Written anew in each round, so that a type that spoils the file fails alone and not the
    // types after it as well.
    WriteWholeFile(folder / "keep.png", "keep");
    EXPECT_EQ(image.SaveFile((folder / "keep.png").string(), type), 5) << type;
    EXPECT_EQ(ReadWholeFile(folder / "keep.png"), "keep") << type;
  }
}

TEST(ImageSaveTypes, APalettePngIsQuantisedAndStatesThreeHundredWithoutUnit)
{
  TempFolder folder;
  CISImageEx image;
  ASSERT_EQ(image.Create(64, 64, 24), 0);
  // 4096 colours: more than a palette holds.
  for (int i = 0; i < 64 * 64; ++i) {
    BYTE* p = image.GetPixels() + 3 * i;
    // Red follows the column and green the row, each in steps of 4 up to 252, so no two pixels
    // share a colour, whatever blue adds.
    p[0] = static_cast<BYTE>(4 * (i % 64));
    p[1] = static_cast<BYTE>(4 * (i / 64));
    p[2] = static_cast<BYTE>(i % 7 * 30);
  }
  // Set to values other than those expected below, to show that a palette PNG states 300 whatever
  // the image was told.
  image.SetSaveResolution(150, 150, 2);
  ASSERT_EQ(image.SaveFile((folder / "q.png").string(), ImageType::kPng8), 0);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile((folder / "q.png").string()), 0);
  EXPECT_EQ(loaded.GetDepth(), 8);
  EXPECT_LE(loaded.GetColorCount(), 256);
  EXPECT_EQ(loaded.GetReadResolutionX(), 300);
  EXPECT_EQ(loaded.GetReadResolutionY(), 300);
  EXPECT_EQ(loaded.GetReadResolutionUnit(), 1);
}

TEST(ImageSaveTypes, AWbmpTurnsPixelsNearWhiteWhiteAndTheRestBlack)
{
  TempFolder folder;
  CISImageEx image;
  ASSERT_EQ(image.Create(4, 1, 24), 0);
  // Squared distances from white: 3 x 115 squared, 55 squared + 105 squared (both within 3 x 128
  // squared), 3 x 155 squared and 255 squared (both beyond).
  const BYTE pixels[] = {140, 140, 140, 200, 255, 150, 100, 100, 100, 255, 255, 0};
  // The sums are 39675 and 14050, within the limit of 49152, and 72075 and 65025, beyond it. The
  // last pixel, yellow, is bright but far from white, so a rule based on brightness would fail
  // here.
  std::copy(std::begin(pixels), std::end(pixels), image.GetPixels());
  ASSERT_EQ(image.SaveFile((folder / "a.wbmp").string(), 0), 0);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile((folder / "a.wbmp").string()), 0);
  EXPECT_EQ(loaded.GetPixelColor(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(loaded.GetPixelColor(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(loaded.GetPixelColor(2, 0), RGB(0, 0, 0));
  EXPECT_EQ(loaded.GetPixelColor(3, 0), RGB(0, 0, 0));
}

// Whether the JPEG holds a progressive frame header (SOF2).
bool Progressive(const std::vector<BYTE>& jpeg)
{
  // Written as i + 1 < size, because size() - 1 would wrap around for an empty vector. In JPEG
  // scan data a 0xFF byte is followed by a zero or a restart marker, so compressed pixels cannot
  // look like this header.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC2)
      return true;
  return false;
}

TEST(ImageSaveTypes, JpegQualityIs75ByDefaultAndTheProgressiveFlagWritesSof2)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  ASSERT_EQ(image.SaveFile((folder / "default.jpg").string(), ImageType::kJpeg), 0);
  image.SetJpegQuality(75);
  ASSERT_EQ(image.SaveFile((folder / "75.jpg").string(), ImageType::kJpeg), 0);
  image.SetJpegQuality(95);
  ASSERT_EQ(image.SaveFile((folder / "95.jpg").string(), ImageType::kJpeg), 0);
  EXPECT_EQ(FileBytes(folder / "default.jpg"), FileBytes(folder / "75.jpg"));
  // Shows that quality does change the bytes, without which the equality above would prove
  // nothing.
  EXPECT_NE(FileBytes(folder / "default.jpg"), FileBytes(folder / "95.jpg"));
  EXPECT_FALSE(Progressive(FileBytes(folder / "default.jpg")));
  // Quality 95 is still set here, which does no harm, as only the kind of frame header is looked
  // at.
  image.SetJpegProgressive(true);
  ASSERT_EQ(image.SaveFile((folder / "progressive.jpg").string(), ImageType::kJpeg), 0);
  EXPECT_TRUE(Progressive(FileBytes(folder / "progressive.jpg")));
}

}  // namespace
}  // namespace image_save_round_trip
