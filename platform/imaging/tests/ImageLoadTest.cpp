/*
 * Tests how files and memory sources are recognised and decoded, and how their resolution is read
 * and saved again. Most tests save a gradient through the image class, load the result into a
 * second image and compare the two, sometimes after cutting or patching the bytes. Headers the
 * class does not write come from the imaging library directly, and the metafile is built word by
 * word. Files live in a temporary folder made by each test, and the numeric results tell the kinds
 * of failure apart, with 0 for success.
 */
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/MagickSetup.h"
#include "tests/support/TempFolder.h"

#include <Magick++.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace image_load_test {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers check the size or a
// result before they index into it.
std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before the next line loads them.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// 24 x 16 pixels of a colour gradient.
void FillGradient(CISImageEx& image, int width = 24, int height = 16)
{
  // ASSERT returns only from this helper. After a failure the calling test is marked as failed but
  // runs on with an unfilled image.
  ASSERT_EQ(image.Create(width, height, 24), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* p = image.GetPixels() + y * image.GetRowStride() + 3 * x;
      // Up to 25 columns the red values differ without wrapping (24 columns end at 230), and up to
      // 17 rows the green ones do, so each pixel then has a colour of its own.
      p[0] = static_cast<BYTE>(10 * x);
      p[1] = static_cast<BYTE>(15 * y);
      p[2] = 128;
    }
}

// Rows of red, green, blue pixels all of one colour.
std::vector<BYTE> Filled(unsigned width, unsigned height, BYTE red, BYTE green, BYTE blue)
{
  std::vector<BYTE> rgb;
  for (unsigned i = 0; i < width * height; ++i)
    rgb.insert(rgb.end(), {red, green, blue});
  return rgb;
}

// A picture written by the imaging library itself, for the headers the wrapper does not write.
void WriteWithLibrary(const std::filesystem::path& path, const char* format, Magick::ImageType kind, unsigned width,
                      unsigned height, double xResolution = 0, double yResolution = 0,
                      Magick::ResolutionType units = Magick::UndefinedResolution)
{
  // The library has to be set up before its first picture is made, since this helper may run
  // before any image call of the test.
  InitializeImaging();
  const std::vector<BYTE> rgb = Filled(width, height, 0x33, 0x66, 0x99);
  Magick::Image picture(width, height, "RGB", Magick::CharPixel, rgb.data());
  picture.type(kind);
  // A resolution of 0 across leaves all three fields as the library set them.
  if (xResolution != 0) {
    // Magick++ images share their data by reference count. This call makes the data this picture's
    // own before the fields are written directly.
    picture.modifyImage();
    picture.image()->x_resolution = xResolution;
    picture.image()->y_resolution = yResolution;
    picture.image()->units = static_cast<MagickLib::ResolutionType>(units);
  }
  // The prefix, as in "PNG:", fixes the format whatever the extension of the path says.
  picture.write(std::string(format) + ":" + path.string());
}

// The pixels per unit across and down and the unit of a PNG's pHYs chunk; all -1 when it has none.
struct Physical {
  long x = -1, y = -1, unit = -1;
};

Physical PngPhysical(const std::vector<BYTE>& png)
{
  // PNG numbers are stored with the highest byte first, so 0, 0, 1, 44 reads as 300.
  const auto big = [&](std::size_t at) {
    return static_cast<long>(std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
                             std::uint32_t(png[at + 2]) << 8 | png[at + 3]);
  };
  // Chunks follow the 8-byte signature: length, type, data, CRC.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const long length = big(at);
    // The data of the chunk starts at 8 with two four-byte numbers and ends with the unit at 16,
    // so 17 bytes must remain before they are read.
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "pHYs" && at + 17 <= png.size())
      return Physical{big(at + 8), big(at + 12), png[at + 16]};
    // The 12 are the length, type and CRC fields around the data. The first chunk, with 13 bytes
    // of data, thus leads from 8 to 33.
    at += 12 + static_cast<std::size_t>(length);
  }
  return {};
}

TEST(ImageGuess, AGreyJpegLoadsOverTheGreyRamp)
{
  TempFolder folder;
  CISImageEx image;
  FillGradient(image);
  ASSERT_EQ(image.SaveFile((folder / "grey.jpg").string(), ImageType::kJpegGray), 0);
  EXPECT_EQ(CISImageEx::GuessFileTypeOfFile((folder / "grey.jpg").string()), ImageType::kJpegGray);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile((folder / "grey.jpg").string()), 0);
  EXPECT_EQ(loaded.GetTypeCode(), ImageType::kJpegGray);
  EXPECT_EQ(loaded.GetDepth(), 8);
  EXPECT_EQ(loaded.GetColorCount(), 256);
  // Entry i must be the grey of level i, so that a pixel's value is its brightness. The first,
  // last and a middle entry stand for the ramp.
  for (const int i : {0, 77, 255})
    EXPECT_EQ(loaded.GetPalette()[i], (RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0})) << i;
}

TEST(ImageGuess, AGreyPngIsThePaletteMember)
{
  TempFolder folder;
  WriteWithLibrary(folder / "grey.png", "PNG", Magick::GrayscaleType, 12, 8);
  // The library writes this file as greyscale, yet it is reported with the 8-bit type and loads at
  // depth 8 like a palette picture.
  EXPECT_EQ(CISImageEx::GuessFileTypeOfFile((folder / "grey.png").string()), ImageType::kPng8);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile((folder / "grey.png").string()), 0);
  EXPECT_EQ(loaded.GetDepth(), 8);
  const COLORREF colour = loaded.GetPixelColor(3, 3);
  EXPECT_EQ(GetRValue(colour), GetGValue(colour)) << "a grey level";
  EXPECT_EQ(GetGValue(colour), GetBValue(colour)) << "a grey level";
}

TEST(ImageGuess, UnrecognisedContentTakesTheNamesTypeAndWithoutANameNone)
{
  TempFolder folder;
  WriteWholeFile(folder / "notes.png", std::string(300, 'x'));
  // The content matches no format, so the extension decides. With no name to fall back on the next
  // guess is 0, and a file that does not exist gives 0 in spite of its extension.
  EXPECT_EQ(CISImageEx::GuessFileTypeOfFile((folder / "notes.png").string()), ImageType::kPng);
  const std::vector<BYTE> bytes(300, 'x');
  ImageMemorySource source(bytes);
  EXPECT_EQ(CISImageEx::GuessFileType(source, nullptr), 0);
  EXPECT_EQ(CISImageEx::GuessFileTypeOfFile((folder / "missing.png").string()), 0);
}

TEST(ImageGuess, TheTiffPageCountCountsItsDirectories)
{
  TempFolder folder;
  InitializeImaging();
  std::list<Magick::Image> pages;
  for (const BYTE level : {BYTE{0}, BYTE{128}, BYTE{255}}) {
    const std::vector<BYTE> rgb = Filled(8, 8, level, 40, 90);
    pages.emplace_back(8, 8, "RGB", Magick::CharPixel, rgb.data());
  }
  // The last argument joins the pages into one file; without it each could go to a file of its
  // own.
  Magick::writeImages(pages.begin(), pages.end(), "TIFF:" + (folder / "three.tif").string(), true);
  EXPECT_EQ(CISImageEx::GetTiffPageCount((folder / "three.tif").string()), 3);

  CISImageEx image;
  FillGradient(image);
  ASSERT_EQ(image.SaveFile((folder / "one.png").string(), ImageType::kPng), 0);
  // A readable picture that is no TIFF counts 0 pages, not 1, and so does a missing file.
  EXPECT_EQ(CISImageEx::GetTiffPageCount((folder / "one.png").string()), 0);
  EXPECT_EQ(CISImageEx::GetTiffPageCount((folder / "missing.tif").string()), 0);
}

TEST(ImageLoad, AnEmptyPathOrAnUnknownFileIsRefused)
{
  TempFolder folder;
  CISImageEx image;
  // An empty path has its own result, 2, while unknown content and a missing file share 5.
  EXPECT_EQ(image.LoadFile(""), 2);
  WriteWholeFile(folder / "notes.txt", std::string(300, 'x'));
  EXPECT_EQ(image.LoadFile((folder / "notes.txt").string()), 5);
  EXPECT_EQ(image.LoadFile((folder / "missing.png").string()), 5);
  EXPECT_FALSE(image.HasPixels());
}

TEST(ImageLoad, AFailedDecodeLeavesTheImageEmptyButNamed)
{
  TempFolder folder;
  CISImageEx image;
  FillGradient(image);
  ASSERT_EQ(image.SaveFile((folder / "whole.png").string(), ImageType::kPng), 0);
  std::vector<BYTE> bytes = FileBytes(folder / "whole.png");
  // 60 bytes keep the signature (8) and the whole header chunk (25), so the file is still
  // recognised as a PNG and fails only when decoded. That is why the result is 15 and not 5.
  bytes.resize(60);
  WriteBytes(folder / "cut.png", bytes);
  CISImageEx loaded;
  // The image is filled first to show that a failed load drops the old pixels, although it takes
  // over the new name.
  FillGradient(loaded);
  EXPECT_EQ(loaded.LoadFile((folder / "cut.png").string()), 15);
  EXPECT_FALSE(loaded.HasPixels());
  EXPECT_EQ(loaded.GetName(), (folder / "cut.png").string());
}

TEST(ImageLoad, AnUnidentifiedSourceStaysOpenAndTheCallers)
{
  const std::vector<BYTE> bytes(300, 'x');
  ImageMemorySource source(bytes);
  CISImageEx image;
  // With type 0 the content has to tell the format, and nothing matches here. The source must come
  // back open and with all 300 bytes still ahead, so the caller can try something else with it.
  EXPECT_EQ(image.LoadFromSource(0, source), 5);
  EXPECT_TRUE(source.IsOpen());
  EXPECT_EQ(source.Remaining().size(), bytes.size());
}

TEST(ImageLoad, AnIdentifiedSourceIsReadFromItsStartAndClosed)
{
  TempFolder folder;
  CISImageEx image;
  FillGradient(image, 16, 16);  // 256 colours: a GIF keeps them all
  ASSERT_EQ(image.SaveFile((folder / "a.gif").string(), ImageType::kGif), 0);
  const std::vector<BYTE> bytes = FileBytes(folder / "a.gif");
  ImageMemorySource source(bytes);
  // Starting in the middle shows that loading goes back to the first byte, since the GIF signature
  // stands there.
  source.Seek(9);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFromSource(0, source), 0);
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(loaded.GetName(), "memory");
  EXPECT_EQ(loaded.GetTypeCode(), ImageType::kGif);
  EXPECT_EQ(loaded.GetPixelColor(5, 5), image.GetPixelColor(5, 5));

  // A damaged picture is closed too, and says why.
  const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + 20);
  ImageMemorySource damaged(cut);
  EXPECT_EQ(loaded.LoadFromSource(0, damaged), 12);
  EXPECT_FALSE(damaged.IsOpen());
  EXPECT_FALSE(loaded.HasPixels());
}

// The resolutions are given in pixels per inch, and the height is the expected one after loading a
// scan of 100 by 50.
struct TiffAspectCase {
  const char* name;
  double x, y;
  int height;
};

class TiffAspect : public testing::TestWithParam<TiffAspectCase> {};

TEST_P(TiffAspect, FarFromSquarePixelsAreStretchedSquare)
{
  const TiffAspectCase& c = GetParam();
  TempFolder folder;
  WriteWithLibrary(folder / "scan.tif", "TIFF", Magick::TrueColorType, 100, 50, c.x, c.y,
                   Magick::PixelsPerInchResolution);
  CISImageEx image;
  ASSERT_EQ(image.LoadFile((folder / "scan.tif").string()), 0);
  EXPECT_EQ(image.GetWidth(), 100);
  EXPECT_EQ(image.GetHeight(), c.height);
  // The bottom row is checked because it exists only if the stretch really filled the new height.
  EXPECT_EQ(image.GetPixelColor(50, c.height - 1), RGB(0x33, 0x66, 0x99));
}

// At 200 by 100 a pixel is twice as tall as wide, so 50 rows become 50 * 200 / 100 = 100. At 200
// by 170 the ratio is about 1.18, near enough to square to leave the rows alone.
INSTANTIATE_TEST_SUITE_P(Ratios, TiffAspect,
                         testing::Values(TiffAspectCase{"HalfAsTall", 200, 100, 100},
                                         TiffAspectCase{"WithinAQuarter", 200, 170, 50},
                                         TiffAspectCase{"Square", 200, 200, 50}),
                         [](const testing::TestParamInfo<TiffAspectCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ImageResolution, APngsPixelsPerMetreReadPerCentimetreAndSaveCut)
{
  TempFolder folder;
  CISImageEx image;
  FillGradient(image);
  // Unit 3 is per centimetre and PNG stores per metre, so 118.11 is written as 11811.
  image.SetSaveResolution(118.11, 118.11, 3);
  ASSERT_EQ(image.SaveFile((folder / "a.png").string(), ImageType::kPng), 0);
  EXPECT_EQ(PngPhysical(FileBytes(folder / "a.png")).x, 11811);

  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile((folder / "a.png").string()), 0);
  EXPECT_NEAR(loaded.GetReadResolutionX(), 118.11, 1e-9);
  EXPECT_NEAR(loaded.GetReadResolutionY(), 118.11, 1e-9);
  EXPECT_EQ(loaded.GetReadResolutionUnit(), 3);
  // The resolution read keeps its fraction, but the one used for saving is cut to 118. Saving the
  // loaded image again therefore writes 11800.
  EXPECT_EQ(loaded.GetSaveResolutionX(), 118);
  ASSERT_EQ(loaded.SaveFile((folder / "b.png").string(), ImageType::kPng), 0);
  const Physical physical = PngPhysical(FileBytes(folder / "b.png"));
  EXPECT_EQ(physical.x, 11800);
  EXPECT_EQ(physical.y, 11800);
  EXPECT_EQ(physical.unit, 1) << "per metre";
}

TEST(ImageResolution, AOneBitBmpReadsThreeHundredWithoutUnit)
{
  TempFolder folder;
  CISImageEx image;
  FillGradient(image);
  // 96 per inch differs from the expected 300 without unit, so the result cannot have come from
  // the value set here.
  image.SetSaveResolution(96, 96, 2);
  ASSERT_EQ(image.SaveFile((folder / "a.bmp").string(), ImageType::kBmp1), 0);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile((folder / "a.bmp").string()), 0);
  EXPECT_EQ(loaded.GetTypeCode(), ImageType::kBmp1);
  EXPECT_EQ(loaded.GetReadResolutionX(), 300);
  EXPECT_EQ(loaded.GetReadResolutionY(), 300);
  EXPECT_EQ(loaded.GetReadResolutionUnit(), 1);
}

// The unit is used both for saving and for the check after loading: 1 is none, 2 per inch and 3
// per centimetre.
struct UnitCase {
  const char* name;
  int type;
  const char* extension;
  int unit;
  double x;
};

class ResolutionUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(ResolutionUnits, TheFilesUnitMapsToTheImagesOwn)
{
  const UnitCase& c = GetParam();
  TempFolder folder;
  CISImageEx image;
  FillGradient(image);
  image.SetSaveResolution(c.x, c.x, c.unit);
  const auto path = folder / (std::string("a.") + c.extension);
  ASSERT_EQ(image.SaveFile(path.string(), c.type), 0);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile(path.string()), 0);
  EXPECT_EQ(loaded.GetReadResolutionUnit(), c.unit);
  // The small tolerance allows for formats that convert the value, such as BMP, which stores
  // pixels per metre: 38 per centimetre becomes 3800.
  EXPECT_NEAR(loaded.GetReadResolutionX(), c.x, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Units, ResolutionUnits,
                         testing::Values(UnitCase{"JpegPerInch", ImageType::kJpeg, "jpg", 2, 72},
                                         UnitCase{"JpegPerCentimetre", ImageType::kJpeg, "jpg", 3, 28},
                                         UnitCase{"TiffPerInch", ImageType::kTiff, "tif", 2, 150},
                                         UnitCase{"TiffPerCentimetre", ImageType::kTiff, "tif", 3, 40},
                                         UnitCase{"BmpPerCentimetre", ImageType::kBmp, "bmp", 3, 38},
                                         UnitCase{"PcxAlwaysThreeHundred", ImageType::kPcx, "pcx", 1, 300}),
                         [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

struct JfifCase {
  const char* name;
  int unit;  // the JFIF header's own unit: 0 none, 1 per inch, 2 per centimetre
  int x, y;
  int readUnit;
};

class JfifDensity : public testing::TestWithParam<JfifCase> {};

// The density stands in the JFIF header as written; the smallest one, 1 by 1, included.
TEST_P(JfifDensity, TheHeadersDensityReadsAsStored)
{
  const JfifCase& c = GetParam();
  TempFolder folder;
  CISImageEx image;
  FillGradient(image);
  ASSERT_EQ(image.SaveFile((folder / "a.jpg").string(), ImageType::kJpeg), 0);
  std::vector<BYTE> bytes = FileBytes(folder / "a.jpg");
  // The header follows the start marker: APP0, its length, "JFIF", NUL, version, unit, x, y.
  ASSERT_GT(bytes.size(), 18u);
  ASSERT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 10), "JFIF");
  bytes[13] = static_cast<BYTE>(c.unit);
  // The density is stored high byte first, so 300 becomes 1 and 44.
  bytes[14] = static_cast<BYTE>(c.x >> 8);
  bytes[15] = static_cast<BYTE>(c.x);
  bytes[16] = static_cast<BYTE>(c.y >> 8);
  bytes[17] = static_cast<BYTE>(c.y);
  WriteBytes(folder / "b.jpg", bytes);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile((folder / "b.jpg").string()), 0);
  EXPECT_EQ(loaded.GetReadResolutionX(), c.x);
  EXPECT_EQ(loaded.GetReadResolutionY(), c.y);
  EXPECT_EQ(loaded.GetReadResolutionUnit(), c.readUnit);
  // The density read also becomes the one for saving, together with its unit.
  EXPECT_EQ(loaded.GetSaveResolutionX(), c.x);
  EXPECT_EQ(loaded.GetSaveResolutionUnit(), c.readUnit);
}

// The image's unit is the header's plus one: 0, 1 and 2 become 1, 2 and 3. An unknown value such
// as 7 reads as 1, no unit, and the numbers are still kept.
INSTANTIATE_TEST_SUITE_P(Headers, JfifDensity,
                         testing::Values(JfifCase{"OneByOnePerInch", 1, 1, 1, 2},
                                         JfifCase{"OneByOnePerCentimetre", 2, 1, 1, 3},
                                         JfifCase{"AspectOnly", 0, 1, 2, 1},
                                         JfifCase{"PerInch", 1, 300, 150, 2},
                                         JfifCase{"UnknownUnit", 7, 72, 72, 1}),
                         [](const testing::TestParamInfo<JfifCase>& info) { return std::string(info.param.name); });

// Metafile words are stored low byte first, so 500 (0x01F4) is written as F4 01.
void PutLittle16(std::vector<BYTE>& out, unsigned value)
{
  out.push_back(static_cast<BYTE>(value));
  out.push_back(static_cast<BYTE>(value >> 8));
}

void PutLittle32(std::vector<BYTE>& out, std::uint32_t value)
{
  PutLittle16(out, value & 0xFFFF);
  PutLittle16(out, value >> 16);
}

// A placeable metafile of one inch by half an inch (1000 units an inch) holding a filled rectangle.
std::vector<BYTE> Metafile()
{
  std::vector<BYTE> wmf;
  // Placeable header: key, no handle, bounds 0, 0, 1000, 500, 1000 units an inch, reserved, checksum
  // (the exclusive or of the ten words before it).
  const std::vector<unsigned> words = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 500, 1000, 0, 0};
  unsigned checksum = 0;
  for (const unsigned word : words) {
    PutLittle16(wmf, word);
    // The two 1000s cancel out, so the result is 0xCDD7 ^ 0x9AC6 ^ 500 = 0x56E5.
    checksum ^= word;
  }
  PutLittle16(wmf, checksum);
  // Records: a rectangle (7 words: size, function 0x041B, bottom, right, top, left) and the end (3).
  std::vector<BYTE> records;
  // The records are built apart from the header because the header, written before them, must
  // state their total size.
  PutLittle32(records, 7);
  PutLittle16(records, 0x041B);
  for (const unsigned value : {400u, 900u, 100u, 100u})
    PutLittle16(records, value);
  PutLittle32(records, 3);
  PutLittle16(records, 0);
  // Header: memory metafile, 9 words, version 0x300, size in words, no objects, largest record 7.
  PutLittle16(wmf, 1);
  PutLittle16(wmf, 9);
  PutLittle16(wmf, 0x300);
  // The size counts 16-bit words from this header on, without the placeable one: 9 + (7 + 3) = 19.
  PutLittle32(wmf, static_cast<std::uint32_t>(9 + records.size() / 2));
  PutLittle16(wmf, 0);
  PutLittle32(wmf, 7);
  PutLittle16(wmf, 0);
  wmf.insert(wmf.end(), records.begin(), records.end());
  return wmf;
}

TEST(ImageLoad, AWindowsMetafileLoadsAsAWideImageAndAnEnhancedOneIsUnsupported)
{
  TempFolder folder;
  WriteBytes(folder / "plan.wmf", Metafile());
  CISImageEx image;
  ASSERT_EQ(image.LoadFile((folder / "plan.wmf").string()), 0);
  EXPECT_EQ(image.GetTypeCode(), ImageType::kWmf);
  EXPECT_EQ(image.GetDepth(), 24);
  EXPECT_EQ(image.GetColorCount(), 0);
  // The bounds are 1000 by 500, so the picture must come out wider than tall. The exact size is
  // left open.
  EXPECT_GT(image.GetWidth(), image.GetHeight());

  WriteWholeFile(folder / "plan.emf", std::string(200, '\0'));
  // The same image is used again, so the check after this shows that the refusal also removes the
  // metafile's pixels.
  EXPECT_EQ(image.LoadFile((folder / "plan.emf").string()), kUnsupportedFormat);
  EXPECT_FALSE(image.HasPixels());
}

}  // namespace
}  // namespace image_load_test
