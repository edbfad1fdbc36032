/*
 * Checks how image conversion settings are loaded from a profile section and how a format code is
 * turned into a file extension. The parameterised test runs Load once per row against a temporary
 * profile and compares the derived size class, format and extension. Two plain tests cover the
 * remaining numeric fields and SetFormat, which needs no profile.
 */
#include "core/display/kImageConversionSettings.h"

#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {

// One row holds the profile text, the section and the three defaults handed to Load, followed by
// the three values expected afterwards. The defaults count only where the profile has no entry, as
// in DefaultPixels800, where 800 leads to size class 1.
struct SettingsCase {
  const char* name;
  const char* profile;
  const char* section;
  const char* defaultFormat;
  int defaultPixels;
  int defaultBits;
  int sizeClass;
  int format;
  const char* extension;
};

class ImageConversionLoad : public testing::TestWithParam<SettingsCase> {};

TEST_P(ImageConversionLoad, ReadsTheSection)
{
  const SettingsCase& c = GetParam();
  TempProfile profile(c.profile);
  kImageConversionSettings settings;
  // Left-overs of an earlier load must not survive.
  settings.format = 77;
  settings.extension = "old";
  settings.Load(c.section, c.defaultFormat, c.defaultPixels, c.defaultBits);
  EXPECT_EQ(settings.sizeClass, c.sizeClass);
  EXPECT_EQ(settings.format, c.format);
  EXPECT_EQ(settings.extension, c.extension);
}

// The size class is not ordered by pixel count: 800 gives 1, 1200 gives 2 and 1000 gives 4, while
// zero and negative counts give 0. Png depends on the colour depth as well, with format 4 at 8
// bits and 3 at 24. The attach section ignores its Format entry and ends with format 0, however
// the section name is cased. The last argument names each test after its row, so row names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sections, ImageConversionLoad,
    testing::Values(SettingsCase{"Pixels1200", "[ImageConversion_Xml]\nResolutionPixels=1200\n", "ImageConversion_Xml",
                                 "jpg", 800, 8, 2, 1, "jpg"},
                    SettingsCase{"Pixels1000", "[ImageConversion_Xml]\nResolutionPixels=1000\n", "ImageConversion_Xml",
                                 "jpg", 800, 8, 4, 1, "jpg"},
                    SettingsCase{"Pixels0", "[ImageConversion_Xml]\nResolutionPixels=0\n", "ImageConversion_Xml", "jpg",
                                 800, 8, 0, 1, "jpg"},
                    SettingsCase{"PixelsNegative", "[ImageConversion_Xml]\nResolutionPixels=-5\n",
                                 "ImageConversion_Xml", "jpg", 800, 8, 0, 1, "jpg"},
                    SettingsCase{"DefaultPixels800", "", "ImageConversion_Ppt", "jpg", 800, 8, 1, 1, "jpg"},
                    SettingsCase{"Png8", "[ImageConversion_Xml]\nFormat=png\nColorBits=8\n", "ImageConversion_Xml",
                                 "jpg", 800, 8, 1, 4, "png"},
                    SettingsCase{"Png24", "[ImageConversion_Xml]\nFormat=png\nColorBits=24\n", "ImageConversion_Xml",
                                 "jpg", 800, 8, 1, 3, "png"},
                    SettingsCase{"Jpeg", "[ImageConversion_Xml]\nFormat=jpeg\n", "ImageConversion_Xml", "jpg", 800, 8,
                                 1, 1, "jpeg"},
                    SettingsCase{"UnknownName", "[ImageConversion_Xml]\nFormat=xyz\n", "ImageConversion_Xml", "jpg",
                                 800, 8, 1, 0, ""},
                    SettingsCase{"DefaultGif", "", "ImageConversion_DgmInXml", "gif", 800, 8, 1, 29, "gif"},
                    SettingsCase{"AttachNeverReadsFormat", "[ImageConversion_OnAttach]\nFormat=png\n",
                                 "ImageConversion_OnAttach", "", 0, 24, 0, 0, ""},
                    SettingsCase{
                        "AttachInAnyCase",
                        "[imageconversion_onattach]\nFormat=png\n",
                        "imageconversion_onattach",
                        "png",
                        0,
                        24,
                        0,
                        0,
                        "",
                    }),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(ImageConversionSettings, DefaultsAndNumbers)
{
  // Both entries differ from the defaults passed below, 800 and 8, so the expected 1600 and 24 can
  // only come from the profile. Resolution and quality have no entry here and show their built-in
  // values.
  TempProfile profile("[ImageConversion_Xml]\nResolutionPixels=1600\nColorBits=24\n");
  kImageConversionSettings settings;
  settings.Load("ImageConversion_Xml", "jpg", 800, 8);
  EXPECT_EQ(settings.pixelLimit, 1600);
  EXPECT_EQ(settings.sizeClass, 3);
  EXPECT_EQ(settings.colorBits, 24);
  EXPECT_EQ(settings.dotsPerInch, 200);
  EXPECT_EQ(settings.quality, 75);
}

TEST(ImageConversionSettings, SetFormatNamesTheFirstRowOfTheCode)
{
  const struct {
    const char* name;
    int type;
    int format;
    // A code that has no row in the format table is not kept: 28 and 0 both turn into format 1
    // with jpg. Code 13 has a row and stays 13.
    const char* extension;
  } cases[] = {
      {"8-bit tiff", 13, 13, "tif"},
      {"png", 3, 3, "png"},
      {"photo cd has no row: jpeg", 28, 1, "jpg"},
      {"nothing has no row: jpeg", 0, 1, "jpg"},
  };
  for (const auto& c : cases) {
    kImageConversionSettings settings;
    settings.SetFormat(c.type);
    EXPECT_EQ(settings.format, c.format) << c.name;
    EXPECT_EQ(settings.extension, c.extension) << c.name;
  }
}

}  // namespace
