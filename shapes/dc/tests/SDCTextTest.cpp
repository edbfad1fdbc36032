/*
 * Checks how an SDC measures, wraps, splits, aligns and draws text, and how it turns a font record
 * into a device font. The fixture gives the device a text measurer with fixed metrics, so expected
 * breaks and boxes can be worked out by hand at 10 units a character and 22 a line. Wrapping and
 * splitting tests compare strings and sizes, while drawing tests read pixels back from a bitmap
 * filled white beforehand. The SdcFont tests build their own contexts to follow heights, faces and
 * character sets from record to device.
 */
#include "gdi/dc/GdiConstants.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sdc_text_test {
using Lines = std::vector<std::string>;
constexpr COLORREF kRed = 0x0000FF;

// The sign of the height picks its unit once an SDC selects the font: positive means logical
// units, negative means twips.
LOGFONT Font(LONG height)
{
  LOGFONT font;
  font.lfHeight = height;
  std::strcpy(font.lfFaceName, "DejaVu Sans");
  return font;
}

// Fixed metrics: a 20-unit font advances 10 units a character, 18 above and 5 below the baseline;
// the line height is 22.
class SdcText : public testing::Test {
protected:
  // The members are built by now, so m_sdc already works on m_dc and sees the measurer set here.
  // The height of 20 yields the line height 20 + max(2, 29 / 10) = 22.
  SdcText()
  {
    m_dc.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
    m_dc.FillSolidRect(0, 0, 400, 200, 0xFFFFFF);
    m_sdc.SelectFont(Font(20));
  }

  Lines Wrap(const std::string& text, const SRect& box, int mode)
  {
    Lines lines;
    m_sdc.Exec_WrapText(text, lines, box, mode);
    return lines;
  }

  // Members are built in this order and destroyed in reverse. The bitmap must exist before the
  // context that draws on it, and m_sdc is given the address of m_dc, so it comes last.
  TempProfile m_profile;
  CBitmap m_bitmap{400, 200, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

TEST_F(SdcText, FixedMetrics)
{
  EXPECT_EQ(m_sdc.Qry_TextExtent("abc").cx, 30);
  EXPECT_EQ(m_sdc.Qry_FontHeight(), 20);
  EXPECT_EQ(m_sdc.Qry_LineHeight(), 22);
}

TEST_F(SdcText, WrapTable)
{
  // Boxes are left, top, right, bottom, with the top as the larger y. A width of 35 holds three
  // characters, so mode 1 cuts "abcdefgh" into "abc", "def" and "gh"; mode 2 keeps the word whole
  // and mode 0 ends lines only at line breaks.
  const SRect narrow(0, 100, 35, 0);
  const struct {
    const char* name;
    std::string text;
    SRect box;
    // In the balanced case a width of 60 takes "aa bb" and no more, which makes four lines or 88
    // units against a height of 44. Mode 2 therefore settles on two lines, though the first is 140
    // units long and wider than the box.
    int mode;
    // The comparison is exact, blanks included: the balanced case ends in a blank that the text
    // does not have. A paragraph without text stays as an empty string, yet white space alone
    // gives no lines at all.
    Lines lines;
  } cases[] = {
      {"fits", "ab cd  ", SRect(0, 100, 300, 0), 1, {"ab cd"}},
      {"over-wide word cut into characters", "abcdefgh", narrow, 1, {"abc", "def", "gh"}},
      {"over-wide word kept whole", "abcdefgh", narrow, 2, {"abcdefgh"}},
      {"words", "ab cd ef", narrow, 1, {"ab", "cd", "ef"}},
      {"after the hyphen", "abc-defgh ij", SRect(0, 100, 45, 0), 1, {"abc-", "defg", "h ij"}},
      {"empty paragraph", "ab\r\n\r\ncd", SRect(0, 100, 100, 0), 1, {"ab", "", "cd"}},
      {"no wrapping", "ab cd ef", narrow, 0, {"ab cd ef"}},
      {"no wrapping at line breaks", "ab\r\ncd\r\n\n\r\nef", narrow, 0, {"ab", "cd", "", "ef"}},
      {"balanced", "aa bb cc dd ee ff gg hh", SRect(0, 44, 60, 0), 2, {"aa bb cc dd ee", "ff gg hh "}},
      {"too high with breaks", "aa bb\r\ncc dd\r\nee", SRect(0, 44, 30, 0), 2, {"aa bb", "cc dd", "ee"}},
      {"negative width: one character a line", "abc", SRect(10, 100, 0, 0), 1, {"a", "b", "c"}},
      {"white space only", " \r\n ", narrow, 1, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Wrap(c.text, c.box, c.mode), c.lines) << c.name;
}

TEST_F(SdcText, WrapSize)
{
  Lines lines;
  // "ab cdef" would need 70 of the 45 units, so each word gets its own line. The size is the
  // widest line, "cdef" at 40, by three line heights, 3 * 22 = 66.
  const SIZE size = m_sdc.Exec_WrapText("ab cdef gh", lines, SRect(0, 100, 45, 0), 1);
  EXPECT_EQ(lines, (Lines{"ab", "cdef", "gh"}));
  EXPECT_EQ(size.cx, 40);
  EXPECT_EQ(size.cy, 66);
}

TEST_F(SdcText, AHugeStoredFontGivesABlockHeightThatSaturates)
{
  // One line height is 1,320,000,000 and fits an int, but three make 3,960,000,000 and do not.
  // Wrapped round, the sum would be -334,967,296, which the lower bound below catches.
  m_sdc.SelectFont(Font(1200000000));
  Lines lines;
  const SIZE size = m_sdc.Exec_WrapText("a\r\nb\r\nc", lines, SRect(0, 100, 400, 0), 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_GE(size.cy, m_sdc.Qry_LineHeight());
}

// The eight bytes are four characters of 10 units, and 25 units hold two, so the cut comes after
// the fourth byte. Counting bytes as characters would cut after the second.
TEST_F(SdcText, WrapWalksWholeCharacters)
{
  // Two-byte characters: a cut never falls inside one.
  EXPECT_EQ(Wrap("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", SRect(0, 100, 25, 0), 1),
            (Lines{"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}));
}

// Each line is two letters and a blank, 30 of the 35 units. The blanks stay in the lines, so the
// fitting part and the rest joined give the text back, less the blank at its very end.
TEST_F(SdcText, SplitToFit)
{
  const struct {
    const char* name;
    SRect box;
    std::string fitting;
    std::string rest;
    Lines lines;
  } cases[] = {
      {"three line heights keep two lines", SRect(0, 66, 35, 0), "aa bb ", "cc dd ee", {"aa ", "bb "}},
      {"lower than a line", SRect(0, 10, 35, 0), "", "aa bb cc dd ee", {}},
      {"everything fits", SRect(0, 200, 35, 0), "aa bb cc dd ee", "", {"aa ", "bb ", "cc ", "dd ", "ee"}},
  };
  for (const auto& c : cases) {
    // Filled beforehand so that an output left unwritten shows up: an empty part must replace
    // "old" with an empty string.
    std::string fitting = "old";
    std::string rest = "old";
    Lines lines;
    m_sdc.Exec_SplitToFit("aa bb cc dd ee ", c.box, fitting, rest, &lines);
    EXPECT_EQ(fitting, c.fitting) << c.name;
    EXPECT_EQ(rest, c.rest) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
  std::string fitting = "kept";
  std::string rest = "kept";
  // Text of white space alone leaves both strings as they were, and the list of lines may be null.
  m_sdc.Exec_SplitToFit(" \r\n", SRect(0, 66, 35, 0), fitting, rest, nullptr);
  EXPECT_EQ(fitting, "kept");
  EXPECT_EQ(rest, "kept");
}

TEST_F(SdcText, SplitCutsAWordThatFitsNowhere)
{
  std::string fitting;
  std::string rest;
  Lines lines;
  // Two lines fit; the third, the first that does not, is cut inside a word: the fitting part ends
  // where that line begins.
  m_sdc.Exec_SplitToFit("ab cdefghij", SRect(0, 44, 35, 0), fitting, rest, &lines);
  // At three characters a line the pieces are "ab ", "cde", "fgh" and "ij". The text splits before
  // "fgh", but the list stops earlier and omits "cde", so the list and the fitting text do not
  // cover the same characters here.
  EXPECT_EQ(fitting, "ab cde");
  EXPECT_EQ(rest, "fghij");
  EXPECT_EQ(lines, (Lines{"ab "}));
}

TEST_F(SdcText, FreshContextDerivesItsLineHeightBeforeDividing)
{
  CBitmap bitmap(100, 100, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
  SDC fresh(&dc, kDgmScale(), false);
  // No font has been selected yet, so there is no line height; a text call must derive one before
  // it divides by it.
  ASSERT_EQ(fresh.Qry_LineHeight(), 0);
  Lines lines;
  // Too high for its box: the balancing pass divides the box height by the line height.
  fresh.Exec_WrapText("aa bb cc dd", lines, SRect(0, -5, 2, 0), 2);
  EXPECT_FALSE(lines.empty());
  EXPECT_GT(fresh.Qry_LineHeight(), 0);

  // The first context has its line height by now, so a second one is needed to reach the
  // derivation through splitting.
  SDC other(&dc, kDgmScale(), false);
  std::string fitting;
  std::string rest;
  other.Exec_SplitToFit("aa bb", SRect(0, 100, 50, 0), fitting, rest, nullptr);
  EXPECT_EQ(fitting + rest, "aa bb");
}

// Pieces are appended, so "before" stays in front. At 25 units a piece holds two characters; at 5
// units not even one fits, and one is taken all the same, or the cutting would never advance.
TEST_F(SdcText, BreakWord)
{
  Lines lines{"before"};
  m_sdc.Exec_BreakWord("abcdefg", 25, lines);
  EXPECT_EQ(lines, (Lines{"before", "ab", "cd", "ef", "g"}));
  lines.clear();
  m_sdc.Exec_BreakWord("ab", 25, lines);
  EXPECT_EQ(lines, (Lines{"ab"}));
  lines.clear();
  m_sdc.Exec_BreakWord("abc", 5, lines);
  EXPECT_EQ(lines, (Lines{"a", "b", "c"}));
}

TEST_F(SdcText, TextBoxCoversItsLinesAndGrowsWhenDrawn)
{
  m_sdc.SetHorzAlign(0);
  m_sdc.SetVertAlign(0);
  const Lines lines{"abc", "a"};
  const SQuad measured = m_sdc.Qry_TextBox(lines, SRect(0, 100, 200, 0), 0.0, 0);
  // Baselines 82 and 60: from 82 + 18 down to 60 - 5.
  EXPECT_EQ(measured, SQuad(SRect(0, 100, 30, 55)));
  // An angle of 0.005 is under a third of a degree and counts as level, so the box stays upright.
  // Drawing widens it by 2 units on each side, as the last argument of Qry_TextBox does by 3
  // below.
  const SQuad drawn = m_sdc.DrawTextBox(lines, SRect(0, 100, 200, 0), 0.005);
  EXPECT_EQ(drawn, SQuad(SRect(-2, 102, 32, 53)));
  EXPECT_EQ(m_sdc.Qry_TextBox(lines, SRect(0, 100, 200, 0), 0.0, 3), SQuad(SRect(-3, 103, 33, 52)));
}

TEST_F(SdcText, TurnedTextBox)
{
  m_sdc.SetHorzAlign(0);
  m_sdc.SetVertAlign(0);
  const SRect box(0, 100, 200, 0);
  // A level "abc" covers 30 by 18 + 5 = 23 units. Minus a quarter turn equals three quarters the
  // other way, and the turn is about the centre of the given box, (100, 50), not that of the text.
  const SQuad turned = m_sdc.Qry_TextBox({"abc"}, box, -1.5707963267948966, 0);
  SQuad expected(SRect(0, 100, 30, 77));
  expected.Rotate(3 * 1.5707963267948966, box.Qry_Center());
  EXPECT_EQ(turned, expected);
  LOGFONT after;
  m_sdc.Qry_CurrentLogFont(after);
  EXPECT_EQ(after.lfEscapement, 0) << "the font comes back";
  EXPECT_EQ(after.lfClipPrecision, 0);
}

TEST_F(SdcText, CentredTextCellLiesOnYUp)
{
  // y up: world y 120 is device row 80 of 200.
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {1, 1};
  mapping.viewportExt = {1, -1};
  mapping.viewportOrg = SPoint(0, 200);
  m_sdc.Exec_SetMapping(mapping);
  m_sdc.SetVertAlign(1);
  m_sdc.SetHorzAlign(0);
  m_sdc.SetTextBkColor(kRed);
  EXPECT_NE(m_sdc.TextOut(50, 120, "XXXX"), 0);
  int top = -1;
  int bottom = -1;
  // Pixels are read in world coordinates: y runs up.
  for (int y = 0; y < 200; ++y) {
    // The scan runs upward, so the first red y is the lower edge of the cell and the last one the
    // upper edge.
    if (m_dc.GetPixel(70, y) == kRed) {
      bottom = bottom < 0 ? y : bottom;
      top = y;
    }
  }
  ASSERT_GE(bottom, 0);
  // The device hangs its 23-unit cell from the real face's baseline (about 20 units above it),
  // where the fixed metrics say 18: the middle lands within two units of y. A baseline put on y
  // itself would miss by eight.
  EXPECT_NEAR((top + bottom) / 2.0, 120.0, 2.0);
}

TEST_F(SdcText, TurnedBlockGetsItsBackgroundBehindIt)
{
  m_sdc.SetHorzAlign(0);
  m_sdc.SetVertAlign(0);
  m_sdc.SetTextBkColor(kRed);
  const SRect box(100, 150, 300, 50);
  const SQuad covered = m_sdc.DrawTextBox({"abcdefgh", "ab"}, box, 1.5707963267948966);
  EXPECT_EQ(covered, m_sdc.Qry_TextBox({"abcdefgh", "ab"}, box, 1.5707963267948966, 2));
  const SPoint middle = covered.Qry_Center();
  EXPECT_EQ(m_dc.GetPixel(middle.x, middle.y), kRed);
  EXPECT_EQ(m_dc.GetPixel(110, 60), 0xFFFFFFu) << "outside the turned block";
  EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
}

// The angle counts within one full turn: -90 degrees is 270, hence 2700 tenths, negative unless
// the second argument reverses the sign. 0.005 is about 2.9 tenths, and the last angle lies about
// 0.6 tenths short of a full turn; both become 0.
TEST(SdcTextEscapement, TenthsOfADegreeClockwise)
{
  EXPECT_EQ(SDC::Qry_TextEscapement(0.005, false), 0);
  EXPECT_EQ(SDC::Qry_TextEscapement(-1.5707963267948966, false), -2700);
  EXPECT_EQ(SDC::Qry_TextEscapement(-1.5707963267948966, true), 2700);
  EXPECT_EQ(SDC::Qry_TextEscapement(0.5235987755982988, false), -300);
  EXPECT_EQ(SDC::Qry_TextEscapement(6.28318531 - 0.001, false), 0);
}

TEST_F(SdcText, CentredTextPutsItsBaselineHalfACellBelowY)
{
  m_sdc.SetVertAlign(1);
  m_sdc.SetHorzAlign(0);
  m_sdc.SetTextBkColor(kRed);
  EXPECT_NE(m_sdc.TextOut(50, 120, "XXXX"), 0);
  // y up: the baseline at y + descent - (ascent + descent) / 2 = 120 + 5 - 11 puts the cell's
  // middle on y. The same text drawn by the device on that baseline gives the same picture.
  CBitmap reference(400, 200, 32);
  CDC device = CDC::ForBitmap(reference);
  device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
  device.FillSolidRect(0, 0, 400, 200, 0xFFFFFF);
  device.SelectObject(m_dc.GetCurrentFont());
  device.SetTextAlign(TA_BASELINE);
  device.SetBkMode(OPAQUE);
  device.SetBkColor(kRed);
  device.TextOut(50, 114, "XXXX");
  for (int row = 0; row < 200; ++row)
    ASSERT_EQ(m_dc.GetPixel(70, row), device.GetPixel(70, row)) << row;
  // Two blank pictures would match as well, so the red pixels are counted to prove that something
  // was drawn.
  int red = 0;
  for (int row = 0; row < 200; ++row)
    red += m_dc.GetPixel(70, row) == kRed ? 1 : 0;
  EXPECT_GT(red, 10) << "an opaque cell";
  EXPECT_EQ(m_dc.GetBkMode(), OPAQUE) << "the device's own mode back";
  EXPECT_EQ(m_dc.GetBkColor(), 0xFFFFFFu);
  EXPECT_EQ(m_dc.GetTextAlign(), TA_LEFT);
}

TEST_F(SdcText, CentringWithoutMetricsFallsBackToXj)
{
  m_dc.SetTextMeasurer(std::make_shared<FixedTextMeasurer>(0.5, 0.0, 0.0));
  m_sdc.SetVertAlign(1);
  EXPECT_NE(m_sdc.TextOut(50, 100, "Xj"), 0);
}

TEST(SdcFont, HeightsOnScaledAndUnscaledDrawings)
{
  TempProfile profile;
  CBitmap bitmap(40, 40, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  const struct {
    const char* name;
    kDgmScale scale;
    // Only twips on a scaled drawing grow with the text scale. Unscaled, 240 twips are a sixth of
    // an inch, 16.7 units at 100 an inch, rounded to 17.
    LONG height;
    int fontHeight;
  } cases[] = {
      // 1 in = 10 ft at 100 units a foot: 480 twips are a third of an inch, 333 units.
      {"twips times the text scale", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100), -240, 333},
      {"logical units", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100), 240, 240},
      {"unscaled ignores the text scale", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100), -240, 17},
  };
  for (const auto& c : cases) {
    SDC sdc(&dc, c.scale, false);
    sdc.SetTextScale(2.0);
    sdc.SelectFont(Font(c.height));
    EXPECT_EQ(sdc.Qry_FontHeight(), c.fontHeight) << c.name;
    // The extra space is a tenth of the height rounded up, and at least 2: 333 gives 333 + 34 =
    // 367, and 17 gives 17 + 2 = 19.
    EXPECT_EQ(sdc.Qry_LineHeight(), c.fontHeight + std::max(2, (c.fontHeight + 9) / 10)) << c.name;
    EXPECT_EQ(std::abs(dc.GetCurrentFont().GetLogFont().lfHeight), c.fontHeight) << c.name;
    LOGFONT kept;
    sdc.Qry_CurrentLogFont(kept);
    EXPECT_EQ(kept.lfHeight, c.height) << c.name << ": the record as given";
  }
}

TEST(SdcFont, AFontOfTheLargestHeightGivesTheLargestLineHeight)
{
  TempProfile profile;
  CBitmap bitmap(40, 40, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  SDC sdc(&dc, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100), false);
  // A stored font 2,000,000,000 units high: height plus a tenth lies beyond the int range.
  sdc.SelectFont(Font(2000000000));
  EXPECT_EQ(sdc.Qry_FontHeight(), 2000000000);
  EXPECT_EQ(sdc.Qry_LineHeight(), 2147483647);
}

TEST(SdcFont, DefaultFontCarriesTheWholeConfiguredFace)
{
  TempProfile profile("[Fonts]\r\nTypeFaceShapes=DejaVu Sans Condensed\r\n");
  CBitmap bitmap(40, 40, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  SDC sdc(&dc, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100), false);
  LOGFONT font;
  sdc.Qry_CurrentLogFont(font);
  EXPECT_STREQ(font.lfFaceName, "DejaVu Sans Condensed");
  // The default font's positive height is read as twips, 200 / 1440 * 1000 = 139 units, whereas a
  // positive height passed to SelectFont is taken as logical units.
  EXPECT_EQ(font.lfHeight, 200);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(dc.GetCurrentFont().GetLogFont().lfHeight, -139) << "200 twips at 1 in = 10 ft";
  EXPECT_EQ(sdc.Qry_LineHeight(), 0) << "the default font sets no line height";
}

TEST(SdcFont, CreateFontIndirectMendsCharacterSetZero)
{
  TempProfile profile;
  SDC sdc;
  LOGFONT record = Font(-12);
  record.lfCharSet = 0;
  CFont font;
  // The record passed in is changed along with the font made from it, so a caller that reuses the
  // record sees the new character set.
  EXPECT_NE(sdc.CreateFontIndirect(&font, &record), 0);
  EXPECT_EQ(record.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(font.GetLogFont().lfCharSet, DEFAULT_CHARSET);
}
}  // namespace sdc_text_test
