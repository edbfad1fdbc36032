/*
 * Checks that the pattern numbers reached from the older fill codes name usable bitmaps and paint
 * correctly. The numbers come from loading old records into a ksFill; each one is then looked up
 * as a cached 8 x 8 tile, its ink pixels are counted, and a rectangle filled with it is drawn into
 * a picture whose pixel counts must agree with the tile.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "core/testing/GlobalsFixture.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksFill.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <set>

namespace fill_pattern_test {
namespace {
// A COLORREF keeps red in its lowest byte and blue in its third, so these values read the other
// way round from web colours.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;

// The pattern numbers the older fill codes (2000 and up) load as, read through the fill's own
// loading of its oldest record.
std::set<WORD> LegacyPatternNumbers()
{
  std::set<WORD> numbers;
  for (WORD code = 2000; code < 2100; ++code) {
    const Bytes record = Store([&](CArchive& ar) {
      ar << BYTE{1} << static_cast<std::int32_t>(kRed) << code << static_cast<std::int32_t>(kBlue);
    });
    ksFill fill;
    Load(Concat({record, {0x02, 0x00, 0x00, 0x00, 0x00, 0x00}}), [&](CArchive& ar) { fill.Serialize(ar); });
    // Codes that load as something other than a pattern are left out, such as 2001, which becomes
    // a solid fill. The set also merges codes that share a pattern.
    if (fill.Qry_Type() >= 102)
      numbers.insert(fill.Qry_Type());
  }
  return numbers;
}

class FillPatternTest : public GlobalsFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    LoadAsCurrent();
  }

  // Built together with the fixture object, so it is in place before SetUp loads the globals.
  TempProfile m_profile;
};

TEST_F(FillPatternTest, EveryPatternOfTheOlderFillCodesIsATwoColourTileThatPaintsInTheFillsColours)
{
  const std::set<WORD> numbers = LegacyPatternNumbers();
  // Stops here on a wrong count, since an empty set would let the loop below pass without checking
  // a thing.
  ASSERT_EQ(numbers.size(), 11u);
  for (const WORD number : numbers) {
    const CBitmap* tile = m_globals->GetCachedBitmap(number);
    ASSERT_NE(tile, nullptr) << number;
    ASSERT_EQ(tile->Width(), 8) << number;
    ASSERT_EQ(tile->Height(), 8) << number;
    EXPECT_EQ(tile->BitsPixel(), 1) << number << ": one bit a pixel, so the fill's colours paint it";
    int ink = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ink += tile->GetPixel(x, y) == 0 ? 1 : 0;
    EXPECT_GT(ink, 0) << number;
    EXPECT_LT(ink, 64) << number;

    // Red paper with blue ink over a 40 x 40 picture; any 16 x 16 square inside holds four tiles.
    CBitmap picture(40, 40, 32);
    CDC device = CDC::ForBitmap(picture);
    // White is neither ink nor paper, so a pixel that the fill misses is counted in neither sum.
    device.FillSolidRect(0, 0, 40, 40, kWhite);
    SDC dc(&device, kDgmScale(), false);
    kStyle style;
    style.SetProfile(0);
    // The outline has the fill colour, so it brings no third colour into the picture.
    style.SetLineColor(kRed, 0);
    style.SetFill(kRed, number, 0);
    style.SetFillPatternColor(kBlue, 0);
    {
      kDCStateGuard guard(dc, style);
      cfRect(SPoint(20, 20), 36, 36, 0.0).Draw(dc);
    }
    int blue = 0;
    int red = 0;
    for (int y = 12; y < 28; ++y)
      for (int x = 12; x < 28; ++x) {
        const COLORREF pixel = device.GetPixel(x, y);
        blue += pixel == kBlue ? 1 : 0;
        red += pixel == kRed ? 1 : 0;
      }
    // The square has 256 pixels. A tile with 20 ink pixels, for example, must give 80 blue and 176
    // red, which adds up to 256 and leaves no room for blended or unpainted pixels.
    EXPECT_EQ(blue, 4 * ink) << number << ": the pattern's ink in the pattern colour";
    EXPECT_EQ(red, 4 * (64 - ink)) << number << ": the rest in the fill colour";
  }
}

}  // namespace
}  // namespace fill_pattern_test
