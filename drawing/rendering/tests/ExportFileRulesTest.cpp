#include "drawing/rendering/ExportFileRules.h"

#include "core/display/DisplayMetricsSource.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

struct FilterNameCase {
  const char* name;
  const char* fileName;
  const char* pattern;
  const char* expected;
};

class FilterName : public testing::TestWithParam<FilterNameCase> {};

TEST_P(FilterName, FollowsTheChosenFilter)
{
  EXPECT_EQ(ExportNameForFilter(GetParam().fileName, GetParam().pattern), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilterName,
    testing::Values(FilterNameCase{"ExtensionReplaced", "plan.jpg", "*.png", "plan.png"},
                    FilterNameCase{"TrailingDotsDropped", "plan...", "*.png", "plan.png"},
                    FilterNameCase{"TrailingBlanksDropped", "plan . ", "*.png", "plan.png"},
                    FilterNameCase{"EmptyStaysEmpty", "", "*.png", ""},
                    FilterNameCase{"NoExtensionGetsOne", "plan", "*.tif", "plan.tif"},
                    FilterNameCase{"OnlyTheLastExtension", "site.plan.bmp", "*.gif", "site.plan.gif"},
                    FilterNameCase{"DotInFolderIsNoExtension", "/d.x/plan", "*.png", "/d.x/plan.png"}),
    [](const testing::TestParamInfo<FilterNameCase>& info) { return std::string(info.param.name); });

TEST(ExportPath, ANameWithoutExtensionGetsTheFiltersOne)
{
  bool appended = false;
  EXPECT_EQ(CompleteExportPath("/d/plan", "*.jpg", appended), "/d/plan.jpg");
  EXPECT_TRUE(appended);
  EXPECT_EQ(CompleteExportPath("/d/plan. ", "*.jpg", appended), "/d/plan.jpg");
  EXPECT_TRUE(appended);
  EXPECT_EQ(CompleteExportPath("/d/plan.png", "*.jpg", appended), "/d/plan.png");
  EXPECT_FALSE(appended);
  EXPECT_EQ(CompleteExportPath("/d/plan", "", appended), "/d/plan");
  EXPECT_FALSE(appended);
}

TEST(ExportLength, UnitsOfTheSettingText)
{
  EXPECT_EQ(ExportLengthFromText("10 cm"), 10000);
  EXPECT_EQ(ExportLengthFromText("4 in"), 10160);
  EXPECT_EQ(ExportLengthFromText("4\""), 10160);
  EXPECT_EQ(ExportLengthFromText(".2 in"), 508);
  EXPECT_EQ(ExportLengthFromText("2 centimeter"), 2000);
  EXPECT_EQ(ExportLengthFromText("3 furlongs"), 7620) << "a unit neither inches nor centimetres is taken in inches";
  EXPECT_EQ(ExportLengthFromText("1e300 in"), std::numeric_limits<int>::max()) << "saturates";
  EXPECT_EQ(ExportLengthFromText("inf4 in"), 0) << "no number";
}

TEST(ExportDialogDefaults, ComeFromTheExportSectionWithOneHundredPixelsPerInch)
{
  {
    TempProfile profile;
    const ExportDialogOptions options = ReadExportDialogOptions();
    EXPECT_EQ(options.colorBits, 8);
    EXPECT_EQ(options.resolution, 100);
    EXPECT_EQ(options.width, 10160);
    EXPECT_EQ(options.height, 10160);
    EXPECT_EQ(options.margin, 508);
    EXPECT_TRUE(options.compress);
    EXPECT_EQ(ExportDialogOptionText(options), "Compress=1");
  }
  TempProfile profile("[Export]\nColorBits=24\nPPI=300\nWidth=10 cm\nCompress=0\n");
  const ExportDialogOptions options = ReadExportDialogOptions();
  EXPECT_EQ(options.colorBits, 24);
  EXPECT_EQ(options.resolution, 300);
  EXPECT_EQ(options.width, 10000);
  EXPECT_FALSE(options.compress);
  EXPECT_EQ(ExportDialogOptionText(options), "");
}

const std::vector<imageColorBits> kPalettes = {{6685, "256 Colors", 8}, {6686, "True Color", 24}};

TEST(ExportOptionTexts, ShowTheOptionsInInchesAndThePaletteOfTheBits)
{
  FakeStringTable strings;
  ExportDialogOptions options;
  options.colorBits = 24;
  options.resolution = 150;
  options.width = 10160;
  options.margin = 508;
  const ExportOptionTexts texts = ExportOptionTextsOf(options, kPalettes);
  EXPECT_EQ(texts.resolution, "150");
  EXPECT_EQ(texts.palette, "True Color");
  EXPECT_EQ(texts.width, "4  in");
  EXPECT_EQ(texts.margin, "0.2 in");
  options.colorBits = 4;
  EXPECT_EQ(ExportOptionTextsOf(options, kPalettes).palette, "256 Colors");
}

TEST(ExportOptionTexts, AnUnknownPaletteGivesEightBitsAndAResolutionNotANumberZero)
{
  FakeStringTable strings;
  ExportDialogOptions options;
  options.colorBits = 24;
  ExportOptionTexts texts = ExportOptionTextsOf(options, kPalettes);
  texts.palette = "true color";
  texts.resolution = "high";
  ApplyExportOptionTexts(options, texts, kPalettes);
  EXPECT_EQ(options.colorBits, 8);
  EXPECT_EQ(options.resolution, 0);
}

TEST(ExportOptionTexts, LengthsChangeOnlyWhenAllThreeParse)
{
  FakeStringTable strings;
  ExportDialogOptions options;
  ExportOptionTexts texts = ExportOptionTextsOf(options, kPalettes);
  texts.width = "5 in";
  texts.height = "10 cm";
  texts.margin = "10 mm";
  texts.compress = false;
  ApplyExportOptionTexts(options, texts, kPalettes);
  EXPECT_EQ(options.width, 10160);
  EXPECT_EQ(options.height, 10160);
  EXPECT_EQ(options.margin, 508);
  EXPECT_FALSE(options.compress);
  texts.margin = "1 cm";
  ApplyExportOptionTexts(options, texts, kPalettes);
  EXPECT_EQ(options.width, 12700);
  EXPECT_EQ(options.height, 10000);
  EXPECT_EQ(options.margin, 1000);
}

// Pixel sizes keep their number and become lengths at the screen's resolution, as the options dialog
// measures them.
TEST(ExportOptionTexts, PixelSizesTakeTheScreensResolution)
{
  FakeStringTable strings;
  const DisplayMetricsProvider previous = SetDisplayMetricsProvider([] {
    return std::optional<DisplayMetrics>(DisplayMetrics{96, 96, 1, 32});
  });
  ExportDialogOptions options;
  ExportOptionTexts texts = ExportOptionTextsOf(options, kPalettes);
  texts.width = "800 PIX";
  texts.height = "600 PIX";
  texts.margin = "0 PIX";
  ApplyExportOptionTexts(options, texts, kPalettes);
  SetDisplayMetricsProvider(previous);
  // 800 / 96 = 8.33 in and 600 / 96 = 6.25 in, in 1/2540 inch.
  EXPECT_EQ(options.width, 21166);
  EXPECT_EQ(options.height, 15875);
  EXPECT_EQ(options.margin, 0);
}

}  // namespace
