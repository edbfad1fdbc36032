#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lnwrap_paint_test {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;

// Paints on a white 200 x 200 picture, one world unit a pixel (the context's plain mapping).
class kLnWrapPaintTest : public ::testing::Test {
protected:
  kLnWrapPaintTest() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }

  // A red line from (20, 100) to (180, 100) with arrows of 30 at both ends.
  static kLnWrap ArrowLine(BYTE style)
  {
    kLnWrap line(std::make_unique<olLn>(SPoint(20, 100), SPoint(180, 100)));
    line.Qry_Style().SetProfile(0);
    line.Qry_Style().SetLineColor(kRed, 0);
    line.SetFlag(1, kLnWrap::kStartTerminator | kLnWrap::kEndTerminator, true);
    line.Qry_Terminator().Style = style;
    line.Qry_Terminator().WidthLu = 30;
    line.Exec_Recalc();
    return line;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

struct ArrowCase {
  const char* name;
  BYTE style;
  std::vector<SPoint> filled;
  std::vector<SPoint> empty;
};

TEST_F(kLnWrapPaintTest, ArrowsArePaintedFilledInTheLinesColourAtBothEnds)
{
  // Long arrows reach 45 along the line and 15 across; the short arrow 15 along with a bar across
  // the tip; the notched arrow leaves the wedge between its wings and the point 30 along empty.
  const std::vector<ArrowCase> cases = {
      {"long arrow", 1, {{40, 100}, {62, 106}, {138, 94}, {100, 100}}, {{100, 110}, {30, 110}}},
      {"short arrow with a bar", 2, {{20, 112}, {30, 106}, {180, 88}, {100, 100}}, {{62, 106}, {45, 112}}},
      {"notched arrow", 3, {{40, 100}, {62, 113}, {138, 87}, {100, 100}}, {{62, 106}, {138, 94}}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_device.FillSolidRect(0, 0, 200, 200, kWhite);
    kLnWrap line = ArrowLine(c.style);
    line.Draw(m_dc);
    for (const SPoint& p : c.filled)
      EXPECT_EQ(Pixel(p.x, p.y), kRed) << p.x << "," << p.y;
    for (const SPoint& p : c.empty)
      EXPECT_EQ(Pixel(p.x, p.y), kWhite) << p.x << "," << p.y;
  }
}

TEST_F(kLnWrapPaintTest, TheLineIsTrimmedOnlyAtAFlaggedEnd)
{
  kLnWrap line = ArrowLine(4);
  line.SetFlag(1, kLnWrap::kEndTerminator, false);
  line.Draw(m_dc);
  // Kind 4 builds nothing; the flagged start is still shortened by the size.
  EXPECT_EQ(Pixel(30, 100), kWhite);
  EXPECT_EQ(Pixel(60, 100), kRed);
  EXPECT_EQ(Pixel(178, 100), kRed);
}

TEST_F(kLnWrapPaintTest, ADimensionLineShowsItsLengthFormattedByTheScale)
{
  kLnWrap line(std::make_unique<olLn>(SPoint(20, 100), SPoint(180, 100)));
  line.Qry_Style().SetProfile(0);
  line.Qry_Style().SetLineColor(kRed, 0);
  LOGFONT font;
  font.lfHeight = 20;
  std::strcpy(font.lfFaceName, "DejaVu Sans");
  line.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("stale");
  line.SetDimensionFlag(1);
  line.Draw(m_dc);

  const std::string expected = m_dc.Qry_Scale().FormatLength(160);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(line.Qry_Style().Qry_Text()->Qry_String(), expected);
  int textPixels = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (std::abs(y - 100) > 2 && Pixel(x, y) != kWhite)
        ++textPixels;
  EXPECT_GT(textPixels, 10) << "the length is written beside the line";
}
}  // namespace lnwrap_paint_test
