/*
 * Checks where a line puts its text: beside it, along it, at what angle, and how far the area to
 * repaint reaches. Installed fonts play no part, because the device context gets a measurer with
 * fixed sizes, which lets the tests expect exact rectangles. TextLine supplies the line and its
 * text; a test that adds arrows sets their flags and size and then calls Exec_Recalc before asking
 * for a rectangle.
 */
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace lnwrap_text_test {

// Every text measures 100 by 20 logical units.
class BoxMeasurer : public FixedTextMeasurer {
public:
  // Ascent and descent add up to the height of 20; the other metrics stay those of the base class.
  FontMetrics Metrics(const FontSpec& font) override
  {
    FontMetrics metrics = FixedTextMeasurer::Metrics(font);
    metrics.ascent = 16;
    metrics.descent = 4;
    return metrics;
  }
  double Width(const FontSpec&, std::string_view) override { return 100; }
};

class kLnWrapTextTest : public ::testing::Test {
protected:
  // Installed before a test body runs, so the first text measured already has the fixed size.
  kLnWrapTextTest() { m_device.SetTextMeasurer(std::make_shared<BoxMeasurer>()); }

  // A line with a text; margin 0 draws no box around it.
  static std::unique_ptr<kLnWrap> TextLine(SPoint start, SPoint end, std::int16_t margin = 0)
  {
    auto line = std::make_unique<kLnWrap>(std::make_unique<olLn>(start, end));
    LOGFONT font;
    ksText* text = line->Qry_Style().Exec_EnsureText(font, 1, 1);
    text->SetText("Skid");
    text->SetMargin(margin);
    return line;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{50, 50, 32};
  // The declaration order matters: the device context is made for the bitmap, and the drawing
  // context below takes the device context's address.
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kLnWrapTextTest, EachPositionPutsTheTextAtItsPlaceOnItsSide)
{
  // Positions 0 to 2 run from start to end above the line, 3 to 5 run back from end to start below
  // it.
  struct Case {
    BYTE position;
    SPoint centre;
  };
  // Half the height (10) away from a 1000-unit line, half the width (50) in from an end.
  const std::vector<Case> cases = {{0, {50, 10}},   {1, {500, 10}},  {2, {950, 10}},
                                   {3, {950, -10}}, {4, {500, -10}}, {5, {50, -10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    auto line = TextLine(SPoint(0, 0), SPoint(1000, 0));
    line->SetTextPosition(c.position);
    SRect rect;
    // Starts at a value that is not expected, so the 0 below proves the angle was written.
    double angle = 1.0;
    ASSERT_TRUE(line->Qry_TextRect(m_dc, rect, angle));
    EXPECT_EQ(rect, SRect(c.centre.x - 50, c.centre.y + 10, c.centre.x + 50, c.centre.y - 10));
    EXPECT_EQ(angle, 0.0);
  }
}

TEST_F(kLnWrapTextTest, ABoxedTextTakesItsMarginsFromTheHeight)
{
  auto line = TextLine(SPoint(0, 0), SPoint(1000, 0), 3);
  SRect rect;
  double angle = 0.0;
  ASSERT_TRUE(line->Qry_TextRect(m_dc, rect, angle));
  // The box adds 10 to the width but only 6 to the height, so the two margins differ.
  EXPECT_EQ(rect.Width(), 110);
  EXPECT_EQ(rect.Height(), 26);
  EXPECT_EQ(rect.bottom, 0) << "half the boxed height (13) above the line";
}

TEST_F(kLnWrapTextTest, TextNeverReadsUpsideDown)
{
  auto line = TextLine(SPoint(1000, 1000), SPoint(0, 0));
  SRect rect;
  double angle = 0.0;
  ASSERT_TRUE(line->Qry_TextRect(m_dc, rect, angle));
  EXPECT_NEAR(angle, std::numbers::pi / 4, 1e-6) << "the line's direction 5/4 pi less pi";
}

TEST_F(kLnWrapTextTest, AShortLineWithArrowsMovesItsTextOutByHalfTheClearance)
{
  struct Case {
    const char* name;
    std::int32_t length;
    std::int32_t offset;
  };
  // Both ends: the size becomes a quarter of the length (50 on 200), and so does the clearance; the
  // text (100) and twice the arrow depth (2 x 75) need 250, more than the line has: 10 + 50 / 2.
  // On a long line the text keeps to half its height.
  const std::vector<Case> cases = {{"short", 200, 35}, {"long", 1000, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = TextLine(SPoint(0, 0), SPoint(c.length, 0));
    line->SetFlag(1, kLnWrap::kStartTerminator | kLnWrap::kEndTerminator, true);
    line->Qry_Terminator().Style = 1;
    line->Qry_Terminator().WidthLu = 60;
    line->Exec_Recalc();
    SRect rect;
    double angle = 0.0;
    ASSERT_TRUE(line->Qry_TextRect(m_dc, rect, angle));
    EXPECT_EQ(rect.Qry_Center(), SPoint(c.length / 2, c.offset));
  }
}

// Two ways to have no text: none was ever made, or it exists with an empty string.
TEST_F(kLnWrapTextTest, NoTextGivesNoRectangle)
{
  kLnWrap plain;
  SRect rect;
  double angle = 0.0;
  EXPECT_FALSE(plain.Qry_TextRect(m_dc, rect, angle));
  auto empty = TextLine(SPoint(0, 0), SPoint(100, 0));
  empty->Qry_Style().Qry_Text()->SetText("");
  EXPECT_FALSE(empty->Qry_TextRect(m_dc, rect, angle));
}

TEST_F(kLnWrapTextTest, FreshInvalidBoundsTakeInTheTextAndTheArrows)
{
  auto line = TextLine(SPoint(0, 0), SPoint(1000, 0));
  line->SetTextPosition(4);
  line->SetFlag(1, kLnWrap::kEndTerminator, true);
  line->Qry_Terminator().Style = 1;
  line->Qry_Terminator().WidthLu = 60;
  line->Exec_Recalc();
  const SRect bounds = line->Qry_InvalidBounds(m_dc, 1);
  EXPECT_EQ(bounds.bottom, -30) << "the arrow reaches further than the text (-20)";
  EXPECT_EQ(bounds.top, 30);

  line->SetTextPosition(5);
  // Half of this width is 5, so the arrow no longer hides the text: its centre lies at -10 - 10 /
  // 2 = -15 and its lower edge 10 further down.
  line->Qry_Terminator().WidthLu = 10;
  line->Exec_Recalc();
  EXPECT_EQ(line->Qry_InvalidBounds(m_dc, 1).bottom, -25) << "the text below the line, out by half the clearance";
}
}  // namespace lnwrap_text_test
