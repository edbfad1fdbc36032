/*
 * Tests the check that accepts the image export options or names the field to correct, without
 * opening a dialog. A table feeds texts for width, height, margins and resolution to Check and
 * compares the focus field and message number it returns. A separate test covers the conversion to
 * inches beneath it. Pixel sizes are converted at the screen's resolution, so both replace the
 * process-wide display metrics with 96 pixels per inch and restore them afterwards.
 */
#include "ui/dialogs/ImageExportCheck.h"

#include "core/display/DisplayMetricsSource.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace image_export_check_test {
namespace {

using image_export_check::Field;

struct CheckCase {
  const char* name;
  const char* width;
  const char* height;
  const char* margins;
  const char* pixelsPerInch;
  // The field to return to, or kNone when the options are accepted; an accepted case expects
  // message 0.
  Field focus;
  UINT message;
};

class ImageExportOptions : public testing::TestWithParam<CheckCase> {
protected:
  void SetUp() override
  {
    m_previous = SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics{96, 96, 1, 32}); });
  }
  // The provider is shared by the whole process, so leaving it replaced would change pixel
  // conversions in later tests.
  void TearDown() override { SetDisplayMetricsProvider(m_previous); }

  FakeStringTable m_strings;  // the English unit words
  DisplayMetricsProvider m_previous;
};

TEST_P(ImageExportOptions, AcceptOrSendBackToTheField)
{
  const CheckCase& c = GetParam();
  const image_export_check::Verdict verdict = image_export_check::Check(c.width, c.height, c.margins, c.pixelsPerInch);
  EXPECT_EQ(verdict.focus, c.focus);
  EXPECT_EQ(verdict.message, c.message);
}

constexpr Field kOk = Field::kNone;

// The margin counts on both sides: 3 in less 2 x 1 in leaves exactly 1 inch, which passes, while 2
// x 1.1 in leaves 0.8, which fails. Likewise 2.5 cm is about 0.98 inch and 90 pixels are 90 / 96 =
// 0.94 inch, both too small. A short area is reported at the width even if the height is at fault.
// With several bad texts the width is named first. Resolutions 25 and 1200 are the inclusive
// limits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ImageExportOptions,
    testing::Values(CheckCase{"TwoByOneInchAreaAccepted", "4 in", "3 in", "1 in", "300", kOk, 0},
                    CheckCase{"HeightLeavesTooLittle", "4 in", "3 in", "1.1 in", "300", Field::kWidth, 6753},
                    CheckCase{"CentimetresConverted", "10 cm", "10 cm", "0 cm", "150", kOk, 0},
                    CheckCase{"UnderOneInchInCentimetres", "2.5 cm", "10 cm", "0 cm", "150", Field::kWidth, 6753},
                    CheckCase{"WidthWithoutUnit", "4", "3 in", "1 in", "300", Field::kWidth, 5493},
                    CheckCase{"HeightNotASize", "4 in", "three", "1 in", "300", Field::kHeight, 5493},
                    CheckCase{"MarginsNotASize", "4 in", "3 in", "x", "300", Field::kMargins, 5493},
                    CheckCase{"WidthCheckedFirst", "x", "y", "z", "0", Field::kWidth, 5493},
                    CheckCase{"BelowTwentyFive", "4 in", "3 in", "1 in", "24", Field::kPixelsPerInch, 6777},
                    CheckCase{"AboveTwelveHundred", "4 in", "3 in", "1 in", "1201", Field::kPixelsPerInch, 6777},
                    CheckCase{"NotANumberIsZero", "4 in", "3 in", "1 in", "abc", Field::kPixelsPerInch, 6777},
                    CheckCase{"HugeNumberRefused", "4 in", "3 in", "1 in", "99999999999999999999",
                              Field::kPixelsPerInch, 6777},
                    CheckCase{"TwentyFiveAccepted", "4 in", "3 in", "1 in", "25", kOk, 0},
                    CheckCase{"TwelveHundredAccepted", "4 in", "3 in", "1 in", "1200", kOk, 0},
                    CheckCase{"PixelsAtTheScreensResolution", "800 PIX", "600 PIX", "0 PIX", "300", kOk, 0},
                    CheckCase{"TooFewPixels", "90 PIX", "600 PIX", "0 PIX", "300", Field::kWidth, 6753}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(ImageExportInches, PixelsCountAtTheScreensResolution)
{
  const DisplayMetricsProvider previous = SetDisplayMetricsProvider([] {
    return std::optional<DisplayMetrics>(DisplayMetrics{96, 96, 1, 32});
  });
  // The second argument selects the unit: 1 for pixels, 2 for inches, 3 for centimetres. So 800 /
  // 96 = 8.3333, 600 / 96 = 6.25 and 10 / 2.54 = 3.937, while inches pass through unchanged.
  EXPECT_NEAR(image_export_check::ToInches(800, 1), 8.3333, 1e-4);
  EXPECT_NEAR(image_export_check::ToInches(600, 1), 6.25, 1e-9);
  EXPECT_NEAR(image_export_check::ToInches(10, 3), 3.937, 1e-3);
  EXPECT_DOUBLE_EQ(image_export_check::ToInches(4, 2), 4.0);
  // There is no fixture here to restore the provider. The checks above are EXPECTs, which do not
  // leave the test on failure, so this line is still reached.
  SetDisplayMetricsProvider(previous);
}

}  // namespace
}  // namespace image_export_check_test
