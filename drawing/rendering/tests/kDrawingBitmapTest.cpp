#include "core/display/DibHelpers.h"
#include "core/display/DisplayMetricsSource.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace drawing_bitmap_test {
namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
// 100 logical units per inch, one inch of page per inch of world.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
// Export lengths are in 1/2540 inch.
constexpr int kInch = 2540;

// A screen of the given resolution and depth while it lives.
class FakeScreen {
public:
  FakeScreen(int dpi, int bitsPerPixel)
  {
    DisplayMetrics metrics;
    metrics.dpiX = metrics.dpiY = dpi;
    metrics.bitsPerPixel = bitsPerPixel;
    m_previous = SetDisplayMetricsProvider([metrics] { return std::optional<DisplayMetrics>(metrics); });
  }
  ~FakeScreen() { SetDisplayMetricsProvider(m_previous); }
  FakeScreen(const FakeScreen&) = delete;
  FakeScreen& operator=(const FakeScreen&) = delete;

private:
  DisplayMetricsProvider m_previous;
};

// Paint bounds a thousand device pixels wide and high at any mapping, like text that does not shrink
// with the zoom; it counts the measurements.
class UnshrinkingMember : public FakeMember {
public:
  explicit UnshrinkingMember(int* measurements) : FakeMember(SRect(0, 100, 100, 0)), m_measurements(measurements) {}
  void Exec_UnionInvalidBounds(SDC& dc, int, SRect& bounds) const override
  {
    ++*m_measurements;
    const auto side = static_cast<std::int32_t>(1000 * dc.Qry_WorldUnitsPerPixel());
    bounds = SRect(0, side, side, 0);
  }

private:
  int* m_measurements;
};

// Records the text factor and zoom of the context it is exported on.
class ExportProbe : public FakeMember {
public:
  ExportProbe() : FakeMember(SRect(0, 100, 100, 0)) {}
  void Draw_Export(SDC& dc) override
  {
    textScale = dc.Qry_TextScaleX();
    zoom = dc.Qry_Zoom();
  }
  double textScale = 0;
  double zoom = 0;
};

class DrawingBitmap : public testing::Test {
protected:
  DrawingBitmap() { m_layer = m_drawing.Exec_AddLayer("Layer"); }

  // A red rectangle filled and outlined.
  void AddRed(const SRect& rect)
  {
    const DWORD id = m_layer->Exec_AddShape(std::make_unique<kCfWrap>(rect), false);
    kShape* shape = nullptr;
    m_layer->Qry_Shapes().Qry_FindById(id, shape);
    shape->Qry_Style().SetFill(kRed, 1, std::int16_t{0});
    shape->Qry_Style().SetLineColor(kRed, std::int16_t{0});
  }

  TempProfile m_profile;
  kDrawing m_drawing{"d", kInchScale};
  kLayer* m_layer = nullptr;
};

TEST_F(DrawingBitmap, AnEmptyDrawingRendersNoBitmap)
{
  EXPECT_FALSE(m_drawing.Exec_RenderBitmap(0, 96, kInch, kInch, 0, false, nullptr, nullptr).IsValid());
  EXPECT_TRUE(m_drawing.Qry_Bitmap(0, 96, kInch, kInch, 0, false, nullptr, nullptr).IsNull());
}

TEST_F(DrawingBitmap, SmallSizesAreRaisedTo100AndMargin0AddsFourPixels)
{
  AddRed(SRect(0, 100, 100, 0));
  // 0.5 x 0.3 in at 96 pixels per inch: 48 x 28, raised to 100 each way, then 4 more.
  const CBitmap bitmap = m_drawing.Exec_RenderBitmap(0, 96, kInch / 2, kInch * 3 / 10, 0, false, nullptr, nullptr);
  ASSERT_TRUE(bitmap.IsValid());
  EXPECT_EQ(bitmap.Width(), 104);
  EXPECT_EQ(bitmap.Height(), 104);
  EXPECT_EQ(bitmap.GetPixel(52, 52), kRed) << "the content is centred";
  EXPECT_EQ(bitmap.GetPixel(0, 0), kWhite);
}

TEST_F(DrawingBitmap, TheToolbarIconSizeStaysOnALightGreyBackground)
{
  AddRed(SRect(0, 100, 100, 0));
  // 1482 and 847 units of 1/2540 in give exactly 56 and 32 pixels at 96 per inch.
  const CBitmap bitmap = m_drawing.Exec_RenderBitmap(0, 96, 1482, 847, 100, false, nullptr, nullptr);
  ASSERT_TRUE(bitmap.IsValid());
  EXPECT_EQ(bitmap.Width(), 56);
  EXPECT_EQ(bitmap.Height(), 32);
  EXPECT_EQ(bitmap.GetPixel(0, 0), 0xC0C0C0u);
  EXPECT_EQ(bitmap.GetPixel(28, 16), kRed);
}

TEST_F(DrawingBitmap, CroppingAWideDrawingKeepsOnlyTheContentsHeightAndTheMargins)
{
  AddRed(SRect(0, 100, 2000, 0));
  const CBitmap full = m_drawing.Exec_RenderBitmap(0, 96, 2 * kInch, 2 * kInch, 0, false, nullptr, nullptr);
  const CBitmap cropped = m_drawing.Exec_RenderBitmap(0, 96, 2 * kInch, 2 * kInch, 0, true, nullptr, nullptr);
  ASSERT_TRUE(full.IsValid());
  ASSERT_TRUE(cropped.IsValid());
  EXPECT_EQ(full.Height(), 196);
  EXPECT_EQ(cropped.Width(), 196);
  // The content is 20 times wider than high: about 10 of the 192 pixels, plus 2 x 2 of margin.
  EXPECT_GE(cropped.Height(), 12);
  EXPECT_LE(cropped.Height(), 16);
  EXPECT_EQ(cropped.GetPixel(98, cropped.Height() / 2), kRed);
}

TEST_F(DrawingBitmap, TheShownRectangleIsTheWholeContentOrTheGivenAreaOverIt)
{
  m_layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1000, 1000, 0)), false);
  SRect shown;
  ASSERT_TRUE(m_drawing.Exec_RenderBitmap(0, 96, kInch, kInch, 0, false, &shown, nullptr).IsValid());
  EXPECT_EQ(shown, SRect(0, 1000, 1000, 0));

  const SRect area(500, 2000, 2000, 500);
  ASSERT_TRUE(m_drawing.Exec_RenderBitmap(0, 96, kInch, kInch, 0, false, &shown, &area).IsValid());
  EXPECT_EQ(shown, SRect(500, 1000, 1000, 500));

  const SRect beside(3000, 4000, 4000, 3000);
  ASSERT_TRUE(m_drawing.Exec_RenderBitmap(0, 96, kInch, kInch, 0, false, &shown, &beside).IsValid());
  EXPECT_EQ(shown, beside) << "an area that misses the content is shown as it is";
}

TEST_F(DrawingBitmap, AGivenAreaIsShownClippedToItself)
{
  AddRed(SRect(0, 1000, 1000, 0));
  const SRect area(250, 750, 750, 250);
  // A margin of 10 pixels: the area fills the middle 80 x 80 of 100 x 100.
  const CBitmap bitmap = m_drawing.Exec_RenderBitmap(0, 96, kInch, kInch, 265, false, nullptr, &area);
  ASSERT_TRUE(bitmap.IsValid());
  EXPECT_EQ(bitmap.GetPixel(50, 50), kRed);
  EXPECT_EQ(bitmap.GetPixel(3, 3), kWhite) << "the content goes on there, the clip stops it";
  EXPECT_EQ(bitmap.GetPixel(96, 50), kWhite);
}

TEST_F(DrawingBitmap, FittingContentThatNeverFitsStopsUnderAQuarterOfTheRoom)
{
  int measurements = 0;
  m_layer->Exec_AddShape(std::make_unique<UnshrinkingMember>(&measurements), false);
  const CBitmap bitmap = m_drawing.Exec_RenderBitmap(0, 96, kInch / 2, kInch / 2, 0, false, nullptr, nullptr);
  ASSERT_TRUE(bitmap.IsValid());
  // 104 x 104 with a margin of 2 leaves 100; the target shrinks from 104 by 4 a step and fitting
  // stops at 24, below 25: one first measurement and twenty in the loop.
  EXPECT_EQ(measurements, 21);
}

TEST_F(DrawingBitmap, TheTextFactorIsTheInverseZoomTimesTheResolutionOverTheScreens)
{
  struct Case {
    const char* name;
    int resolution;
    double factorTimesZoom;
  };
  const Case cases[] = {{"the screen's resolution", 96, 1.0}, {"twice the screen's", 192, 2.0}};
  FakeScreen screen(96, 24);
  auto probe = std::make_unique<ExportProbe>();
  ExportProbe& seen = *probe;
  m_layer->Exec_AddShape(std::move(probe), false);
  for (const Case& c : cases) {
    ASSERT_TRUE(m_drawing.Exec_RenderBitmap(0, c.resolution, kInch, kInch, 0, false, nullptr, nullptr).IsValid());
    EXPECT_NEAR(seen.textScale * seen.zoom, c.factorTimesZoom, 0.05) << c.name;
  }
}

TEST_F(DrawingBitmap, APackedBitmapHasTheScreensBitCountAndAColourTableToMatch)
{
  struct Case {
    int screenBits;
    int colourMode;
    WORD bitCount;
    DWORD colours;
  };
  const Case cases[] = {
      {24, kDrawing::kMonochrome, 1, 2}, {1, 0, 1, 2}, {4, 0, 4, 16}, {8, 0, 8, 256}, {24, 0, 24, 0},
  };
  AddRed(SRect(0, 100, 100, 0));
  for (const Case& c : cases) {
    FakeScreen screen(96, c.screenBits);
    const GlobalBlock block = m_drawing.Qry_Bitmap(c.colourMode, 96, kInch, kInch / 2, 0, false, nullptr, nullptr);
    ASSERT_FALSE(block.IsNull()) << c.screenBits;
    const std::span<const BYTE> bytes(block.Data(), block.Size());
    const std::optional<DibLayout> layout = CheckDib(bytes);
    ASSERT_TRUE(layout.has_value()) << c.screenBits;
    EXPECT_EQ(layout->headerSize, 40u);
    EXPECT_EQ(layout->bitCount, c.bitCount) << c.screenBits;
    EXPECT_EQ(layout->colors, c.colours) << c.screenBits;
    const std::size_t rowBytes = (std::size_t{c.bitCount} * static_cast<std::size_t>(layout->width) + 31) / 32 * 4;
    EXPECT_EQ(layout->bitsSize, rowBytes * static_cast<std::size_t>(layout->height));
    EXPECT_EQ(block.Size(), 40 + 4 * std::size_t{c.colours} + layout->bitsSize);
  }
}
}  // namespace
}  // namespace drawing_bitmap_test
