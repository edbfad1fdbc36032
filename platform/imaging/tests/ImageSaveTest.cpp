#include "imaging/CISImageEx.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// 60 x 40 pixels: white with a red block, a blue line and a grey step of many colours in the corner.
void FillPicture(CISImageEx& image)
{
  ASSERT_EQ(image.Create(60, 40, 24), 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      BYTE* p = image.GetPixels() + y * image.GetRowStride() + 3 * x;
      p[0] = p[1] = p[2] = 255;
      if (x >= 10 && x < 30 && y >= 5 && y < 20) {
        p[1] = p[2] = 0;
      } else if (y == 30) {
        p[0] = p[1] = 0;
      } else if (x >= 40 && y >= 30) {
        p[0] = static_cast<BYTE>(x * 4);
        p[1] = static_cast<BYTE>(y * 6);
        p[2] = static_cast<BYTE>((x * y) % 256);
      }
    }
}

struct SaveCase {
  const char* name;
  int type;
  const char* extension;
  bool compress;
  const char* format;
  int bitsPerPixel;
  bool palette;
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
    image.SetBmpRunLength(true);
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
  EXPECT_LT(std::filesystem::file_size(folder / "low.jpg"), std::filesystem::file_size(folder / "high.jpg"));
}

TEST(ImageSave, TypeZeroTakesTheExtensionAndAnUnknownOneWritesNothing)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
  ASSERT_EQ(image.SaveFile((folder / "a.GIF").string(), 0), 0);
  EXPECT_EQ(ReadImageFileFacts(folder / "a.GIF").format, "GIF");
  WriteWholeFile(folder / "a.doc", "keep");
  EXPECT_EQ(image.SaveFile((folder / "a.doc").string(), 0), 5);
  EXPECT_EQ(ReadWholeFile(folder / "a.doc"), "keep");
}

TEST(ImageSave, NothingToSaveWithoutPixels)
{
  TempFolder folder;
  CISImageEx image;
  EXPECT_EQ(image.SaveFile((folder / "a.png").string(), ImageType::kPng), 5);
  EXPECT_FALSE(std::filesystem::exists(folder / "a.png"));
}

TEST(ImageSave, AFolderThatIsNotThereGivesAWriteError)
{
  TempFolder folder;
  CISImageEx image;
  FillPicture(image);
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
