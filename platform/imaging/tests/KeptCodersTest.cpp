// Every coder the picture reader keeps, read from a file its own writer made (a caption where the
// format holds text): the picture loads or fails with its family's error, and the process goes on.
#include "gdi/dc/GdiConstants.h"
#include "gdi/metafiles/MetaRecords.h"
#include "imaging/CISImageEx.h"
#include "imaging/MagickSetup.h"
#include "tests/support/TempFolder.h"

#include <Magick++.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kept_coders_test {
namespace {

constexpr char kCaption[] = "Scene 1, north side";

// A picture of 64 by 48 pixels in four colours, written by the library's own writer of the coder.
void WriteWithLibrary(const std::filesystem::path& path, const char* coder)
{
  std::vector<unsigned char> rgb(64 * 48 * 3);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      unsigned char* pixel = rgb.data() + 3 * (y * 64 + x);
      pixel[0] = x < 32 ? 255 : 0;
      pixel[1] = y < 24 ? 255 : 0;
      pixel[2] = 128;
    }
  Magick::Image picture(64, 48, "RGB", Magick::CharPixel, rgb.data());
  picture.comment(kCaption);
  picture.magick(coder);
  picture.write(path.string());
}

// The program's own metafile of a drawing with a rectangle and a caption in a named font, behind a
// placeable header of one inch by half an inch.
void WriteProgramMetafile(const std::filesystem::path& path)
{
  MetaRecords records;
  records.SetMapMode(MM_ANISOTROPIC);
  records.SetWindowOrg(0, 0);
  records.SetWindowExt(1000, 500);
  records.Rectangle(100, 100, 900, 400);
  LOGFONT font;
  font.lfHeight = -120;
  font.lfWeight = 400;
  std::strcpy(font.lfFaceName, "Arial");
  records.SelectFont(font);
  records.SetTextColor(RGB(0, 0, 0));
  records.ExtTextOut(150, 200, 0, 0, nullptr, kCaption, {});
  const std::vector<BYTE> body = records.Windows();
  // Key, no handle, bounds 0, 0, 1000, 500, 1000 units an inch, reserved, then the checksum: the
  // exclusive or of the ten words before it.
  const WORD words[] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 500, 1000, 0, 0};
  WORD checksum = 0;
  std::ofstream file(path, std::ios::binary);
  for (const WORD word : words) {
    checksum ^= word;
    file.write(reinterpret_cast<const char*>(&word), 2);
  }
  file.write(reinterpret_cast<const char*>(&checksum), 2);
  file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

struct CoderCase {
  const char* name;
  const char* coder;  // the library's writer; null for the program's own metafile
  const char* extension;
  int result;  // what the load answers
  // Another answer the load may give: a metafile's caption where the machine lacks the font files
  // the library's font list names fails as such, never as a damaged metafile; -1 for none.
  int otherResult = -1;
};

class KeptCoders : public testing::TestWithParam<CoderCase> {};

TEST_P(KeptCoders, AFileOfTheCodersOwnWriterLoadsOrFailsWithItsError)
{
  const CoderCase& c = GetParam();
  InitializeImaging();
  TempFolder folder;
  const std::filesystem::path path = folder.Path() / (std::string("picture.") + c.extension);
  if (c.coder != nullptr)
    WriteWithLibrary(path, c.coder);
  else
    WriteProgramMetafile(path);
  CISImageEx image;
  const int result = image.LoadFile(path.string());
  if (result != c.otherResult) {
    EXPECT_EQ(result, c.result) << GetImageErrorText(result);
  }
  EXPECT_EQ(image.HasPixels(), result == 0);
}

INSTANTIATE_TEST_SUITE_P(Coders, KeptCoders,
                         testing::Values(CoderCase{"Bmp", "BMP", "bmp", 0}, CoderCase{"Gif", "GIF", "gif", 0},
                                         CoderCase{"Jpeg", "JPEG", "jpg", 0}, CoderCase{"PhotoCd", "PCD", "pcd", 0},
                                         CoderCase{"Pcx", "PCX", "pcx", 0}, CoderCase{"Png", "PNG", "png", 0},
                                         CoderCase{"Targa", "TGA", "tga", 0}, CoderCase{"Tiff", "TIFF", "tif", 0},
                                         CoderCase{"Wbmp", "WBMP", "wbmp", 0},
                                         CoderCase{"MetafileWithText", nullptr, "wmf", 0, kFontUnavailable}),
                         [](const testing::TestParamInfo<CoderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kept_coders_test
