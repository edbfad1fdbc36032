/*
 * Checks text drawing and measuring through the device context. Tests that use installed fonts
 * look at the pixels drawn or at relations between measurements, allowing a pixel or so where
 * rounding may differ. Tests that need exact numbers first install a FixedTextMeasurer, which
 * makes every width a simple multiple of the em. Each drawing test works on its own white bitmap,
 * and ink is whatever is no longer white.
 */
#include "gdi/tests/GdiTestSupport.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "gdi/text/FontFace.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Bounding box of every pixel that is not white.
RECT InkBox(const CBitmap& bitmap)
{
  // Starts inside out so that the first inked pixel sets all four sides; a blank bitmap returns it
  // unchanged. Right and bottom are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
  RECT box{bitmap.Width(), bitmap.Height(), -1, -1};
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.GetPixel(x, y) != kWhite) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

// A negative height asks for the character height and a positive one for the whole cell. The
// escapement, in tenths of a degree, is also passed as the orientation, so the letters turn
// together with their baseline.
CFont Font(int height, int escapement = 0, const char* face = "Arial")
{
  CFont font;
  font.CreateFont(height, 0, escapement, escapement, FW_NORMAL, false, false, false, face);
  return font;
}

TEST(Text, FacesMapToInstalledMetricCompatibleFamilies)
{
  const struct {
    const char* face;
    const char* family;
  } cases[] = {{"Arial", "Liberation Sans"},
               {"MS Shell Dlg 2", "Liberation Sans"},
               {"ms shell dlg", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"},
               {"", "Liberation Sans"},
               {"Calibri", "Carlito"},
               {"Cambria", "Caladea"}};
  for (const auto& c : cases)
    EXPECT_EQ(ResolveFontFamily(c.face), c.family) << c.face;
  // The second argument steers the choice only while no face is named; the last check passes 0x31
  // with Arial and still gets the sans family.
  EXPECT_EQ(ResolveFontFamily("", 0x10), "Liberation Serif");
  EXPECT_EQ(ResolveFontFamily("", 0x31), "Liberation Mono");
  EXPECT_EQ(ResolveFontFamily("", FIXED_PITCH), "Liberation Mono");
  EXPECT_EQ(ResolveFontFamily("Arial", 0x31), "Liberation Sans") << "a named face wins";
}

TEST(Text, ScalableFamiliesAreListedOnceInOrder)
{
  const std::vector<std::string> families = ListScalableFontFamilies();
  // A count of exactly one fails both for a missing family and for one listed again for each of
  // its styles.
  for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
    EXPECT_EQ(std::count(families.begin(), families.end(), family), 1) << family;
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
}

// Draws the same capitals level and turned by 900 tenths of a degree. The reference point has to
// stay at the middle of the baseline in both, so the axis that is centred and the axis that
// touches the baseline swap roles.
TEST(Text, BaselineCentreAlignmentCentresOnThePointAndEscapementRotates)
{
  const struct {
    int escapement;
    bool vertical;
  } cases[] = {{0, false}, {900, true}};
  for (const auto& c : cases) {
    CBitmap bitmap = FilledBitmap(200, 200);
    CDC dc = CDC::ForBitmap(bitmap);
    dc.SelectObject(Font(-40, c.escapement));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    ASSERT_TRUE(dc.TextOut(100, 100, "HHHH"));
    const RECT ink = InkBox(bitmap);
    const double centreX = (ink.left + ink.right) / 2.0;
    const double centreY = (ink.top + ink.bottom) / 2.0;
    if (!c.vertical) {
      EXPECT_NEAR(centreX, 100, 2);
      EXPECT_NEAR(ink.bottom, 100, 1) << "capitals stand on the baseline";
      EXPECT_GT(ink.right - ink.left, ink.bottom - ink.top);
    } else {
      // Turned a quarter anticlockwise: it reads upwards with the letters' tops to the left.
      EXPECT_NEAR(centreY, 100, 2);
      // After the turn the baseline is a vertical line through x = 100 with the letters to its
      // left, so the ink's right edge takes the part its bottom edge had.
      EXPECT_NEAR(ink.right, 100, 1);
      EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
    }
  }
}

TEST(Text, AlignmentMovesTheTextAroundThePoint)
{
  const struct {
    UINT align;
    bool leftOfPoint, abovePoint;
  } cases[] = {{TA_LEFT | TA_TOP, false, false},
               {TA_RIGHT | TA_TOP, true, false},
               {TA_LEFT | TA_BOTTOM, false, true},
               {TA_RIGHT | TA_BASELINE, true, true}};
  for (const auto& c : cases) {
    CBitmap bitmap = FilledBitmap(200, 100);
    CDC dc = CDC::ForBitmap(bitmap);
    dc.SelectObject(Font(-20));
    dc.SetTextAlign(c.align);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(100, 50, "Text");
    const RECT ink = InkBox(bitmap);
    // The edges are exclusive, so ink wholly left of x = 100 ends at 100 or less; 101 leaves one
    // pixel for smoothing at the edge.
    EXPECT_EQ(ink.right <= 101, c.leftOfPoint) << c.align;
    // The baseline case counts as above the point because "Text" has no descenders; a letter such
    // as g would reach below.
    EXPECT_EQ(ink.bottom <= 51, c.abovePoint) << c.align;
  }
}

TEST(Text, UpdateCpMovesTheCurrentPositionPastTheText)
{
  CBitmap bitmap = FilledBitmap(200, 50);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(Font(-20));
  // With this flag the text starts at the current position and the coordinates given to TextOut
  // are ignored, which is why (0, 0) below has no effect.
  dc.SetTextAlign(TA_UPDATECP);
  dc.MoveTo(10, 10);
  dc.TextOut(0, 0, "abc");
  EXPECT_NEAR(dc.GetCurrentPosition().x, 10 + dc.GetTextExtent("abc").cx, 1);
  EXPECT_EQ(dc.GetCurrentPosition().y, 10);
}

TEST(Text, OpaqueModeFillsTheTextCell)
{
  // Font metrics are fractional while extents and tmHeight are whole pixels, so the painted cell
  // and the reported size must round alike at each of these heights.
  for (int height : {-11, -12, -13, -15, -16, -18, -20, -24}) {
    CBitmap bitmap = FilledBitmap(100, 50);
    CDC dc = CDC::ForBitmap(bitmap);
    dc.SelectObject(Font(height));
    dc.SetBkColor(RGB(0, 0, 255));
    dc.SetTextColor(RGB(0, 0, 255));  // the ink, inside the cell, joins it
    // SetBkMode is not called, so this relies on a new context painting its background.
    dc.TextOut(10, 10, "i i");
    const SIZE extent = dc.GetTextExtent("i i");
    TEXTMETRIC metrics;
    ASSERT_TRUE(dc.GetTextMetrics(metrics));
    // The cell is the text's extent wide and tmHeight high, and nothing more is painted.
    EXPECT_EQ(extent.cy, metrics.tmHeight) << height;
    EXPECT_EQ(CountPixels(bitmap, {10, 10, 10 + extent.cx, 10 + metrics.tmHeight}, RGB(0, 0, 255)),
              extent.cx * metrics.tmHeight)
        << height;
    // The same count over the whole bitmap shows that no pixel outside the cell was painted.
    EXPECT_EQ(CountPixels(bitmap, {0, 0, 100, 50}, RGB(0, 0, 255)), extent.cx * metrics.tmHeight) << height;
  }
}

TEST(Text, NegativeHeightIsTheCharacterHeightInLogicalUnits)
{
  // 1440 logical units per inch: -240 is a sixth of an inch, twelve points, on every device.
  for (int dpi : {96, 150, 600}) {
    CBitmap bitmap = FilledBitmap(10, 10);
    CDC dc = CDC::ForBitmap(bitmap, dpi);
    // The mapping mode comes first because the window and viewport extents take effect only in a
    // mode that lets them be set.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(dpi, dpi);
    dc.SelectObject(Font(-240));
    const FontSpec font = dc.GetRealisedFont();
    EXPECT_EQ(font.family, "Liberation Sans");
    // The mapping scales 240 units to dpi / 6 pixels: 16 at 96 dpi, 25 at 150 and 100 at 600. Each
    // of them is 12 points.
    EXPECT_DOUBLE_EQ(font.emPixels * 72 / dpi, 12.0) << dpi;
    TEXTMETRIC metrics;
    ASSERT_TRUE(dc.GetTextMetrics(metrics));
    // The allowance is about one device pixel in logical units, rounded down by the integer
    // division: 15 at 96 dpi, 9 at 150 and 2 at 600.
    EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, 240, 1440 / dpi) << dpi;
    EXPECT_GT(metrics.tmInternalLeading, 0);
  }
}

TEST(Text, PositiveHeightIsTheCellHeight)
{
  CBitmap bitmap = FilledBitmap(10, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(Font(40));
  TEXTMETRIC metrics;
  dc.GetTextMetrics(metrics);
  EXPECT_NEAR(metrics.tmHeight, 40, 1);
  // The cell also holds the internal leading, so the em has to come out smaller than the 40 pixels
  // asked for.
  EXPECT_LT(dc.GetRealisedFont().emPixels, 40);
}

// The fit must be the largest prefix within the limit: the reported prefix fits and one character
// more does not. The caret offsets are measured within the whole text but GetTextExtent sees the
// prefix alone, so kerned pairs such as "AV" must not make the two disagree.
TEST(Text, ExtentExPointAgreesWithThePrefixItReports)
{
  CBitmap bitmap = FilledBitmap(10, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(Font(-17));
  const std::string text = "Wavy AVATAR fitting, naïve façade";
  const std::size_t characters = Utf8Length(text);
  for (int maxExtent : {0, 1, 15, 40, 77, 120, 200, 1000}) {
    int fit = -1;
    std::vector<int> dx;
    ASSERT_TRUE(dc.GetTextExtentExPoint(text, maxExtent, &fit, &dx, nullptr));
    // There is an offset for every character, including those beyond the fit.
    ASSERT_EQ(dx.size(), characters);
    ASSERT_GE(fit, 0);
    // The text holds two-byte letters, so a character count has to become a byte offset before
    // substr can cut there.
    const auto prefix = [&](int count) { return text.substr(0, Utf8Offset(text, count)); };
    // With nothing fitting there is no offset to look up, and dx[fit - 1] would read before the
    // start.
    if (fit > 0) {
      EXPECT_EQ(dc.GetTextExtent(prefix(fit)).cx, dx[fit - 1]) << maxExtent;
      EXPECT_LE(dx[fit - 1], maxExtent);
    }
    if (static_cast<std::size_t>(fit) < characters) {
      EXPECT_GT(dc.GetTextExtent(prefix(fit + 1)).cx, maxExtent) << maxExtent;
    }
  }
}

TEST(Text, FixedMetricsMakeMeasuringExact)
{
  CBitmap bitmap = FilledBitmap(10, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  auto measurer = std::make_shared<FixedTextMeasurer>(0.5);
  measurer->SetAdvance(U'W', 1.0);
  dc.SetTextMeasurer(measurer);
  dc.SelectObject(Font(-20));  // 10 pixels a character, 20 for W
  // The limit is inclusive: "éé" at 10 pixels fits one character. "Wab" at 25 fits just the W,
  // since 20 + 10 is already too wide. The width is that of the whole text, not of the part that
  // fits.
  const struct {
    const char* text;
    int maxExtent;
    int fit;
    int width;
  } cases[] = {{"abcdef", 35, 3, 60}, {"abcdef", 60, 6, 60}, {"Wab", 25, 1, 40}, {"éé", 10, 1, 20}, {"", 10, 0, 0}};
  for (const auto& c : cases) {
    int fit = -1;
    std::vector<int> dx;
    SIZE size;
    dc.GetTextExtentExPoint(c.text, c.maxExtent, &fit, &dx, &size);
    EXPECT_EQ(fit, c.fit) << c.text;
    EXPECT_EQ(size.cx, c.width) << c.text;
    // Ascent and descent for the 20-pixel em, 0.9 and 0.25 of it; the empty text keeps this height
    // as well.
    EXPECT_EQ(size.cy, 18 + 5) << c.text;
  }
}

TEST(Text, DrawTextWrapsAndMeasuresWithTheMeasurer)
{
  CBitmap bitmap = FilledBitmap(200, 200);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetTextMeasurer(std::make_shared<FixedTextMeasurer>(0.5, 0.9, 0.25));
  dc.SelectObject(Font(-20));  // 10 pixels a character, 23 a line
  // At width 75 "aaa bbb" takes 70 and the third word would reach 110, so there are two lines of
  // 23 and the right edge moves in to 70. At 110 all three words fit exactly. A word too long for
  // the width overflows and widens the rectangle to 120, unless DT_EDITCONTROL lets it break as 5
  // + 5 + 2 characters.
  const struct {
    const char* text;
    UINT format;
    int width;
    int height;
    // A single & is a prefix and takes no width, so "&File" measures 40, while DT_NOPREFIX counts
    // both in "&&File". The tab moves on to the stop at 80, eight characters in, and the b ends at
    // 90.
    LONG right;
  } cases[] = {
      // Wrapped text narrows the rectangle to its widest line.
      {"aaa bbb ccc", DT_WORDBREAK, 75, 46, 70},
      {"aaa bbb ccc", DT_WORDBREAK, 110, 23, 110},
      {"aaa bbb ccc", DT_WORDBREAK, 150, 23, 110},
      {"aaa bbb ccc", DT_SINGLELINE, 20, 23, 110},
      {"line one\nline two\r\nthree", 0, 200, 69, 80},
      {"longwordhere x", DT_WORDBREAK, 50, 46, 120},
      {"longwordhere", DT_WORDBREAK | DT_EDITCONTROL, 50, 69, 50},
      {"&File", 0, 200, 23, 40},
      {"&&File", DT_NOPREFIX, 200, 23, 60},
      {"a\tb", DT_EXPANDTABS, 200, 23, 90},
  };
  for (const auto& c : cases) {
    RECT rect{0, 0, c.width, 10};
    // DT_CALCRECT writes the measured size back into the rectangle, so each case needs a fresh
    // one. Its top is 0, which makes the new bottom equal to the returned height.
    EXPECT_EQ(dc.DrawText(c.text, rect, c.format | DT_CALCRECT), c.height) << c.text;
    EXPECT_EQ(rect.bottom, c.height) << c.text;
    EXPECT_EQ(rect.right, c.right) << c.text;
  }
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 200, 200}, kWhite), 200 * 200) << "measuring draws nothing";
}

TEST(Text, DrawTextAlignsAndClips)
{
  CBitmap bitmap = FilledBitmap(200, 60);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(Font(-20));
  dc.SetBkMode(TRANSPARENT);
  const struct {
    UINT format;
    bool inkLeftHalf, inkRightHalf;
  } cases[] = {{DT_LEFT, true, false}, {DT_RIGHT, false, true}};
  for (const auto& c : cases) {
    // Wipes the previous case's ink, which would otherwise be counted in the wrong half.
    dc.FillSolidRect(0, 0, 200, 60, kWhite);
    RECT rect{0, 0, 200, 60};
    // DT_VCENTER works only together with DT_SINGLELINE.
    dc.DrawText("Hi", rect, c.format | DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(CountPixels(bitmap, {0, 0, 100, 60}, kWhite) < 100 * 60, c.inkLeftHalf) << c.format;
    EXPECT_EQ(CountPixels(bitmap, {100, 0, 200, 60}, kWhite) < 100 * 60, c.inkRightHalf) << c.format;
    const RECT ink = InkBox(bitmap);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4) << "vertically centred";
  }
  dc.FillSolidRect(0, 0, 200, 60, kWhite);
  RECT narrow{0, 0, 30, 60};
  dc.DrawText("Clipped text", narrow, DT_SINGLELINE);
  // The text is wider than its 30-pixel rectangle and DT_NOCLIP is not given, so all 170 columns
  // to the right must stay white.
  EXPECT_EQ(CountPixels(bitmap, {30, 0, 200, 60}, kWhite), 170 * 60);
}

TEST(Text, EndEllipsisShortensLinesToFit)
{
  CBitmap bitmap = FilledBitmap(10, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetTextMeasurer(std::make_shared<FixedTextMeasurer>(0.5));
  dc.SelectObject(Font(-20));
  RECT rect{0, 0, 60, 10};
  dc.DrawText("abcdefghij", rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  // The ten letters need 100 pixels. The three dots take 30 of the 60 available, which leaves room
  // for three letters.
  EXPECT_EQ(rect.right, 60) << "abc... fills the width exactly";
}

}  // namespace
