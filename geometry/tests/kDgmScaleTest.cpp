/*
 * Checks the drawing scale, which ties a page unit, a world unit and integer logical units
 * together: conversions, zero divisors, texts and the archive form. The fixture replaces
 * process-wide queries for display metrics and settings, and records message boxes, so results do
 * not depend on the machine. Pixel units need a display, so their results change with the provider
 * installed at that moment. Expected numbers mostly follow from one sample scale, kept in the
 * fixture.
 */
#include "geometry/kDgmScale.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/DisplayQueries.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
// Message boxes captured, display settings faked, for one test.
class ScaleTest : public testing::Test {
protected:
  // Installs the fakes and keeps what was there before, because these queries are global and
  // outlive a single test. The test starts with an empty display provider, so pixel units have no
  // resolution until Display96 is called.
  void SetUp() override
  {
    m_previousDisplay = SetDisplayMetricsProvider({});
    // The lambda reads the member at each call, so a test can change the setting halfway through.
    m_previousMessageDisplay = SetMessageDisplayQuery([this] { return messageDisplay; });
    m_previousUnitType = SetUnitTypeQuery([this] { return unitType; });
    // Resolution is cached apart from the provider, so a swap needs a reset, or an older value
    // could still be served.
    ResetScreenDpiCache();
  }
  // The installed lambdas hold a pointer to this fixture, so they must be replaced before it is
  // destroyed.
  void TearDown() override
  {
    SetDisplayMetricsProvider(m_previousDisplay);
    SetMessageDisplayQuery(m_previousMessageDisplay);
    SetUnitTypeQuery(m_previousUnitType);
    ResetScreenDpiCache();
  }
  // Fakes a display of 96 dots per inch, making a pixel 0.0254 / 96 metres.
  static void Display96()
  {
    SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics{96, 96, 1, 32}); });
    ResetScreenDpiCache();
  }

  FakeStringTable strings;
  MessageBoxRecorder boxes;
  int messageDisplay = 1;
  int unitType = 0;
  // One page inch stands for 10 feet at 100 logical units per foot, so a page inch is 1000 logical
  // units.
  const kDgmScale inchFoot{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};

private:
  DisplayMetricsProvider m_previousDisplay;
  IntSettingQuery m_previousMessageDisplay;
  IntSettingQuery m_previousUnitType;
};

TEST_F(ScaleTest, FactorsAndConversions)
{
  // The comparison is exact, and this literal is a different double from 0.3048. Reordering the
  // arithmetic behind the factor can break it.
  EXPECT_EQ(kDgmScale::MetersPerUnit(kDgmScale::kFoot), 0.30479999999999996);
  EXPECT_EQ(kDgmScale::MetersPerUnit(kDgmScale::kPoint), 0.0254 / 72);
  // An unknown unit code counts as one metre, and so does the pixel while no display answers.
  EXPECT_EQ(kDgmScale::MetersPerUnit(9), 1.0);
  EXPECT_EQ(kDgmScale::MetersPerUnit(kDgmScale::kPixel), 1.0);  // no display
  EXPECT_EQ(kDgmScale::MetersPerPageUnit(0), 1.0);
  EXPECT_EQ(kDgmScale::UnitRatio(kDgmScale::kFoot, kDgmScale::kFoot), 1.0);

  EXPECT_EQ(inchFoot.WorldToLogical(1.5), 150);
  // Six inches are half a foot, hence half of 100 units.
  EXPECT_EQ(inchFoot.UnitsToLogical(6, kDgmScale::kInch), 50);
  EXPECT_EQ(inchFoot.PageToLogical(1.0), 1000);
  EXPECT_EQ(inchFoot.TwipsToLogical(1440), 1000);
  EXPECT_DOUBLE_EQ(inchFoot.LogicalToWorld(250), 2.5);
  EXPECT_DOUBLE_EQ(inchFoot.LogicalToUnits(100, kDgmScale::kInch), 12.000000000000002);
  // 100 units are one foot, 304.8 mm, or 30480 hundredths.
  EXPECT_EQ(inchFoot.LogicalToHundredthMillimetres(100), 30480);
  EXPECT_EQ(inchFoot.LogicalToTwips(1000), 1440);
  // 10 feet per inch is 10 * 12 = 120 inches per inch.
  EXPECT_EQ(inchFoot.Qry_ScaleDenominator(), 120);
  EXPECT_EQ(inchFoot.Qry_SubUnitsPerUnit(), 12);
  EXPECT_FALSE(inchFoot.Qry_IsActualSize());
  EXPECT_TRUE(kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100).Qry_IsActualSize());
  EXPECT_EQ(kDgmScale(), kDgmScale(0, 0, 10.0, 100));

  // The second and third rows are both one inch, 2.54 cm and 96 pixels at 96 dots per inch, so
  // both give 1440 twips.
  const struct {
    std::int32_t page;
    double pageValue;
    int twips;
  } twips[] = {
      {kDgmScale::kPageInch, 2.0, 2880}, {kDgmScale::kPageCentimetre, 2.54, 1440}, {kDgmScale::kPagePixel, 96, 1440}};
  // Comes after the check without a display above and before the pixel row, which needs the
  // resolution.
  Display96();
  for (const auto& t : twips) {
    const kDgmScale scale(t.page, kDgmScale::kFoot, 10.0, 100);
    EXPECT_EQ(scale.PageToTwips(t.pageValue), t.twips) << t.page;
    EXPECT_EQ(scale.TwipsToLogical(t.twips), scale.PageToLogical(t.pageValue)) << t.page;
  }
  EXPECT_EQ(kDgmScale::MetersPerUnit(kDgmScale::kPixel), 0.0254 / 96);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ScaleTest, ConversionFactor)
{
  const kDgmScale metric(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000);
  // 100 logical units of the foot scale are one foot; in the metre scale that is 304.8 units.
  EXPECT_NEAR(kDgmScale::Qry_ConversionFactor(inchFoot, metric) * 100, 304.8, 1e-9);
  EXPECT_DOUBLE_EQ(kDgmScale::Qry_ConversionFactor(inchFoot, inchFoot), 1.0);
}

TEST_F(ScaleTest, ZeroDivisorsShowTheMessageAndGiveZero)
{
  const kDgmScale noResolution(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 0);
  const kDgmScale noRatio(kDgmScale::kPageInch, kDgmScale::kFoot, 0.0, 100);
  const kDgmScale pixelPage(kDgmScale::kPagePixel, kDgmScale::kFoot, 10.0, 100);
  // The conversions run while this table is being initialised. Braced initialisers are evaluated
  // in order, so the message boxes come up in row order, one per row, and the loop below relies on
  // that.
  const struct {
    const char* name;
    double result;
    const char* message;
  } cases[] = {
      {"LogicalToWorld", noResolution.LogicalToWorld(5), "Divisor is 0 at SCALE 1508"},
      {"LogicalToUnits", noResolution.LogicalToUnits(5, kDgmScale::kInch), "Divisor is 0 at SCALE 1508"},
      {"LogicalToTwips", static_cast<double>(noResolution.LogicalToTwips(5)), "Divisor is 0 at SCALE 1508"},
      {"LogicalToHundredthMillimetres", static_cast<double>(noResolution.LogicalToHundredthMillimetres(5)),
       "Divisor is 0 at SCALE 1508"},
      {"LogicalToTwips ratio", static_cast<double>(noRatio.LogicalToTwips(5)), "Divisor is 0 at SCALE 1495"},
      {"ConversionFactor", kDgmScale::Qry_ConversionFactor(noResolution, pixelPage), "Divisor is 0 at SCALE 1563"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.result, 0.0) << c.name;
  }
  const std::vector<std::string> messages = boxes.Texts();
  // Must stop the test on failure, because the loop indexes both lists with the same i.
  ASSERT_EQ(messages.size(), std::size(cases));
  for (std::size_t i = 0; i < messages.size(); ++i)
    EXPECT_EQ(messages[i], cases[i].message) << cases[i].name;

  boxes.shown.clear();
  // With 0 dots per inch the pixel page has no length to divide by, so this conversion reports
  // too.
  SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics{0, 0, 1, 32}); });
  EXPECT_EQ(pixelPage.PageToTwips(5), 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Divisor is 0 at SCALE 1469"});

  boxes.shown.clear();
  // The setting silences only the box; the result is still 0.
  messageDisplay = 0;
  EXPECT_EQ(noResolution.LogicalToWorld(5), 0.0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ScaleTest, NoConversionReachesRoundingWithANonFiniteValue)
{
  // Every integer result of a degenerate scale is finite and 0 rather than a saturated infinity.
  const kDgmScale broken(kDgmScale::kPageInch, kDgmScale::kFoot, 0.0, 0);
  messageDisplay = 0;
  EXPECT_EQ(broken.LogicalToTwips(123), 0);
  EXPECT_EQ(broken.LogicalToHundredthMillimetres(123), 0);
  EXPECT_EQ(broken.Qry_ScaleDenominator(), 0);
}

TEST_F(ScaleTest, Texts)
{
  // A whole ratio is shown without decimals and others with two. The third case, 1.0005, is close
  // enough to a whole number to lose its decimals.
  EXPECT_EQ(inchFoot.Qry_ScaleText(), "1 in = 10 ft");
  EXPECT_EQ(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 12.5, 100).Qry_ScaleText(), "1 in = 12.50 ft");
  EXPECT_EQ(kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 1.0005, 100).Qry_ScaleText(), "1 cm = 1 m");
  EXPECT_EQ(inchFoot.Qry_Description(), "Drawing scale: 1 in = 10 ft\r\nResolution: 100 logical units per ft");
  // A unit without a name shows as a star, on either side.
  EXPECT_EQ(kDgmScale(7, kDgmScale::kPoint, 2, 10).Qry_ScaleText(), "1 * = 2 *");
  // The index is the unit code, so the order of this list matters.
  const char* worldNames[] = {"*", "pixels", "ft", "m", "in", "cm", "*"};
  for (int unit = 0; unit <= 6; ++unit)
    EXPECT_EQ(kDgmScale::WorldUnitName(unit), worldNames[unit]) << unit;
  EXPECT_EQ(kDgmScale(kDgmScale::kPagePixel, 2, 1, 1).PageUnitName(), "pixel");
}

TEST_F(ScaleTest, FifteenByteArchiveForm)
{
  kDgmScale scale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 12.5, 250);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    scale.Serialize(ar);
    // Closing flushes the archive's buffer; before that the file may not hold all the bytes.
    ar.Close();
  }
  const std::vector<BYTE> bytes(file.Data(), file.Data() + file.GetLength());
  // One schema byte, two bytes for each unit code, eight for the ratio as a little-endian double
  // (12.5) and two for the resolution, 0xFA = 250: 1 + 2 + 2 + 8 + 2 = 15.
  const std::vector<BYTE> expected{1, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0x29, 0x40, 0xFA, 0x00};
  EXPECT_EQ(bytes, expected);
  std::vector<BYTE> foreign = bytes;
  // Loading does not depend on the schema byte: a 4 in its place reads the same scale.
  foreign[0] = 4;
  CMemFile in(foreign.data(), foreign.size());
  CArchive ar(&in, CArchive::load);
  kDgmScale loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(loaded, scale);
}
}  // namespace

TEST(kDgmScale, ClassificationRectangleWidthIsTheFirstValueInTwips)
{
  // Ten feet to the inch: 1440 twips are 10000 logical units, the default 50 twips 347.
  const kDgmScale inchFoot(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000);
  // Only the text before the first comma counts, and blanks around it are allowed. 144 twips are a
  // tenth of an inch, 1000 units. Text that is not wholly a number, or a value not above zero,
  // falls back to the default passed in.
  const struct {
    const char* name;
    const char* text;
    int expected;
  } cases[] = {
      {"FirstValue", "144,10,20", 1000},
      {"Blanks", " 288 , 5", 2000},
      {"NotANumber", "wide,144", 347},
      {"Empty", "", 347},
      {"Zero", "0", 347},
      {"Negative", "-144", 347},
      {"TrailingText", "144pt", 347},
  };
  for (const auto& c : cases)
    EXPECT_EQ(inchFoot.Qry_ClassRectWidth(c.text, 50.0), c.expected) << c.name;
}
