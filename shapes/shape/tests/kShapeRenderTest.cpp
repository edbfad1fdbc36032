/*
 * Renders shapes with Exec_RenderToDib and inspects the packed bitmap that comes back: header,
 * colour table, image size and single pixels. ScopedDisplay fixes the display metrics for the
 * length of a test, because the bit depth of the result depends on them. CheckDib and Dib then
 * read the block as a consumer would.
 */
#include "afx/WinRecords.h"
#include "core/display/DibHelpers.h"
#include "core/display/DisplayMetricsSource.h"
#include "gdi/objects/CBrush.h"
#include "gdi/objects/Dib.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "shapes/tests/ShapeFakes.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <span>

namespace {
const kDgmScale kRenderScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
// Three different colours, so a single pixel tells whether the border, the margin or the object
// was hit.
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(255, 0, 0);
constexpr COLORREF kInk = RGB(0, 128, 0);

// A box that fills its bounds.
class PaintedBox : public FakeBoxShape {
public:
  using FakeBoxShape::FakeBoxShape;
  void Draw(SDC& dc) override
  {
    const CBrush brush(kInk);
    dc.FillRect(Qry_Bounds(), &brush);
  }
};

// Installs display metrics for one test and puts the previous provider back.
class ScopedDisplay {
public:
  // The previous provider is captured by the same call that installs the new one. An empty
  // optional installs an empty provider, which stands for having no display.
  explicit ScopedDisplay(std::optional<DisplayMetrics> metrics)
      : m_previous(SetDisplayMetricsProvider(metrics ? DisplayMetricsProvider([metrics] { return metrics; })
                                                     : DisplayMetricsProvider()))
  {}
  ~ScopedDisplay() { SetDisplayMetricsProvider(m_previous); }
  // Not copyable, since a second object would put the previous provider back twice.
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
  DisplayMetricsProvider m_previous;
};

BITMAPINFOHEADER HeaderOf(const GlobalBlock& block)
{
  BITMAPINFOHEADER header;
  // Copies the header out of the raw bytes, so the block's alignment does not matter.
  std::memcpy(&header, block.Data(), sizeof header);
  return header;
}

TEST(kShapeRender, AHeadlessRenderIsA24BitBottomUpDibWithTheObjectFittedInsideTheBorder)
{
  ScopedDisplay headless(std::nullopt);
  PaintedBox box(SRect(0, 1000, 1000, 0));
  const GlobalBlock block = box.Exec_RenderToDib(kRenderScale, 100, 100, kBackground, kBorder);
  // A 40-byte header and 100 rows of 300 bytes. 300 is already a multiple of 4, so the rows need
  // no padding.
  ASSERT_EQ(block.Size(), 40u + 30000u);
  const std::span<const BYTE> bytes(block.Data(), block.Size());
  ASSERT_TRUE(CheckDib(bytes).has_value());
  const BITMAPINFOHEADER header = HeaderOf(block);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, 100);
  EXPECT_EQ(header.biHeight, 100);
  EXPECT_EQ(header.biPlanes, 1);
  EXPECT_EQ(header.biBitCount, 24);
  EXPECT_EQ(header.biCompression, 0u);
  EXPECT_EQ(header.biSizeImage, 30000u);
  EXPECT_EQ(header.biClrUsed, 0u);

  const std::optional<Dib> dib = Dib::FromPacked(bytes);
  ASSERT_TRUE(dib.has_value());
  EXPECT_FALSE(dib->TopDown());
  // From the edge inwards come one pixel of border, then background, then the object. The box is
  // square like the bitmap, so the fit leaves no extra space on either axis.
  EXPECT_EQ(dib->Pixel(0, 0), kBorder);
  EXPECT_EQ(dib->Pixel(99, 50), kBorder);
  EXPECT_EQ(dib->Pixel(50, 99), kBorder);
  EXPECT_EQ(dib->Pixel(1, 50), kBackground) << "the 3-pixel margin";
  EXPECT_EQ(dib->Pixel(50, 1), kBackground) << "the 3-pixel margin";
  EXPECT_EQ(dib->Pixel(50, 50), kInk);
  EXPECT_EQ(dib->Pixel(5, 5), kInk) << "the object fills the bitmap up to the margin";
  EXPECT_EQ(dib->Pixel(94, 94), kInk) << "the object fills the bitmap up to the margin";
}

TEST(kShapeRender, TheDepthFollowsTheDisplayWithRowsPaddedToWholeWords)
{
  // Planes times bits gives the display depth, which is raised to 4 when it is 2 and becomes 24
  // from 16 upwards. Rows of 33 pixels are padded to a multiple of 4 bytes: at 4 bits 17 bytes
  // become 20, so ten rows take 200; at 24 bits 99 become 100.
  const struct {
    const char* name;
    int planes;
    int bitsPerPixel;
    WORD bitCount;
    std::size_t tableEntries;
    DWORD imageSize;  // 33 x 10 pixels
  } cases[] = {
      {"one bit: rows of 8 bytes", 1, 1, 1, 2, 80},           {"two bits are drawn with four", 1, 2, 4, 16, 200},
      {"two planes of two bits", 2, 2, 4, 16, 200},           {"eight bits", 1, 8, 8, 256, 360},
      {"sixteen bits are drawn with 24", 1, 16, 24, 0, 1000}, {"thirty-two bits are drawn with 24", 1, 32, 24, 0, 1000},
  };
  for (const auto& c : cases) {
    ScopedDisplay display(DisplayMetrics{96, 96, c.planes, c.bitsPerPixel});
    FakeBoxShape box(SRect(0, 10, 33, 0));
    const GlobalBlock block = box.Exec_RenderToDib(kRenderScale, 33, 10, kBackground, kBorder);
    // Each colour table entry takes 4 bytes and sits between the header and the pixels; at 24 bits
    // there is no table.
    ASSERT_EQ(block.Size(), 40u + 4 * c.tableEntries + c.imageSize) << c.name;
    const BITMAPINFOHEADER header = HeaderOf(block);
    EXPECT_EQ(header.biBitCount, c.bitCount) << c.name;
    EXPECT_EQ(header.biSizeImage, c.imageSize) << c.name;
    const std::optional<DibLayout> layout = CheckDib(std::span<const BYTE>(block.Data(), block.Size()));
    ASSERT_TRUE(layout.has_value()) << c.name;
    EXPECT_EQ(layout->colors, c.tableEntries) << c.name;
  }
}

TEST(kShapeRender, ASizeThatMakesNoBitmapGivesNull)
{
  FakeBoxShape box(SRect(0, 10, 10, 0));
  // A zero width and a negative height both yield a null block, so callers need to test for null
  // before they read the data.
  EXPECT_TRUE(box.Exec_RenderToDib(kRenderScale, 0, 10, kBackground, kBorder).IsNull());
  EXPECT_TRUE(box.Exec_RenderToDib(kRenderScale, 10, -1, kBackground, kBorder).IsNull());
}
}  // namespace
