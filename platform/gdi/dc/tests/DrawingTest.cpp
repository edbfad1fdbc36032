/*
 * Checks, pixel by pixel, how CDC draws lines, figures, brushes, arcs, paths, clips, raster
 * operations and text. Tests typically fill a small bitmap, open a context on it, select pens and
 * brushes, draw, and then read the bitmap itself rather than trust what the drawing calls return.
 * Rows of pixels are compared as strings of '#' and '.', so expected pictures can be read in the
 * tables. Many tests rely on a new context's defaults: a thin black pen, a white brush, opaque
 * background, one unit a pixel and counterclockwise arcs.
 */
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/Dib.h"
#include "gdi/tests/GdiTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Appends whole periods until the length is reached, then cuts: "###..." at length 8 gives
// "###...##". The period must not be empty, or the loop would not end.
std::string Repeat(const std::string& period, std::size_t length)
{
  std::string s;
  while (s.size() < length)
    s += period;
  return s.substr(0, length);
}

// `period` is one full cycle of the style, a character per pixel; `extended` chooses the creation
// call, because PS_ALTERNATE belongs to extended pens.
struct DashCase {
  const char* name;
  UINT style;
  bool extended;
  std::string period;
};

class CosmeticDash : public testing::TestWithParam<DashCase> {};

// Draws with the same pen along a row and along a diagonal and expects the same string from both,
// so a rhythm measured by true length would fail on the second.
TEST_P(CosmeticDash, HasTheRhythmOfItsStyle)
{
  const DashCase& c = GetParam();
  CPen pen;
  if (c.extended)
    ASSERT_TRUE(pen.CreateExtPen(PS_COSMETIC | c.style, 1, kBlack));
  else
    ASSERT_TRUE(pen.CreatePen(c.style, 0, kBlack));
  CBitmap bitmap = FilledBitmap(120, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(pen);
  dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(0, 5);
  dc.LineTo(100, 5);
  EXPECT_EQ(RowPattern(bitmap, 5, 0, 100), Repeat(c.period, 100));
  EXPECT_EQ(RowPattern(bitmap, 5, 100, 110), "..........") << "the last point is not drawn";
  // The rows above and below must stay empty, which shows that the line is one pixel thick.
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 120, 5}, kBlack) + CountPixels(bitmap, {0, 6, 120, 10}, kBlack), 0);
  // At 45 degrees the rhythm advances one step per pixel along the major axis, not by length.
  CBitmap diagonal = FilledBitmap(110, 110);
  CDC diagonalDc = CDC::ForBitmap(diagonal);
  diagonalDc.SelectObject(pen);
  diagonalDc.SetBkMode(TRANSPARENT);
  diagonalDc.MoveTo(0, 0);
  diagonalDc.LineTo(100, 100);
  std::string along;
  for (int i = 0; i < 100; ++i)
    along += diagonal.GetPixel(i, i) == kBlack ? '#' : '.';
  EXPECT_EQ(along, Repeat(c.period, 100));
  // As many black pixels in the whole bitmap as on the diagonal means that none lies beside it.
  EXPECT_EQ(CountPixels(diagonal, {0, 0, 110, 110}, kBlack),
            static_cast<int>(std::count(along.begin(), along.end(), '#')));
}

// The dashed styles with 24-pixel cycles fit four times into the 100 pixels and begin a fifth, so
// the repeat is tested too. Dash, for instance, is 18 on and 6 off.
INSTANTIATE_TEST_SUITE_P(Table, CosmeticDash,
                         testing::Values(DashCase{"solid", PS_SOLID, false, "#"},
                                         DashCase{"dash", PS_DASH, false, std::string(18, '#') + std::string(6, '.')},
                                         DashCase{"dot", PS_DOT, false, "###..."},
                                         DashCase{"dashdot", PS_DASHDOT, false, "#########......###......"},
                                         DashCase{"dashdotdot", PS_DASHDOTDOT, false, "#########...###...###..."},
                                         DashCase{"alternate", PS_ALTERNATE, true, "#."}),
                         [](const testing::TestParamInfo<DashCase>& info) { return info.param.name; });

// The pixels of the top left `width` x `height` of the bitmap, rows joined by '/': '#' for black.
std::string Picture(const CBitmap& bitmap, int width, int height)
{
  // The slash goes in front of each row but the first, so a diagonal of two pixels reads "#./.#".
  std::string picture;
  for (int y = 0; y < height; ++y)
    picture += (y ? "/" : "") + RowPattern(bitmap, y, 0, width);
  return picture;
}

// `width` and `height` size both the bitmap and the picture, so a stray pixel anywhere on the
// surface breaks the comparison.
struct LineCase {
  const char* name;
  POINT from;
  POINT to;
  int width;
  int height;
  std::string picture;
};

class CosmeticLine : public testing::TestWithParam<LineCase> {};

// The start pixel is lit and the end pixel is not. The shallow line climbs 3 rows in 10 columns
// from (2, 1): x = 4 is at 1.6 and lights row 2, x = 7 is at 2.5 and, being a tie, stays in row 2,
// x = 8 is at 2.8 and lights row 3. Drawn backwards it differs at its two ends alone.
TEST_P(CosmeticLine, LightsOnePixelPerStepFirstInLastOut)
{
  const LineCase& c = GetParam();
  CBitmap bitmap = FilledBitmap(c.width, c.height);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.MoveTo(c.from.x, c.from.y);
  dc.LineTo(c.to.x, c.to.y);
  EXPECT_EQ(Picture(bitmap, c.width, c.height), c.picture);
}

// Where a line passes halfway between two pixels, the one above (or, on steep lines, to the left) is lit.
INSTANTIATE_TEST_SUITE_P(
    Table, CosmeticLine,
    testing::Values(LineCase{"down_right", {0, 0}, {5, 5}, 6, 6, "#...../.#..../..#.../...#../....#./......"},
                    LineCase{"up_left", {5, 5}, {0, 0}, 6, 6, "....../.#..../..#.../...#../....#./.....#"},
                    LineCase{"down_left", {5, 0}, {0, 5}, 6, 6, ".....#/....#./...#../..#.../.#..../......"},
                    LineCase{"up_right", {0, 5}, {5, 0}, 6, 6, "....../....#./...#../..#.../.#..../#....."},
                    LineCase{"shallow",
                             {2, 1},
                             {12, 4},
                             14,
                             6,
                             ".............."
                             "/..##.........."
                             "/....####......"
                             "/........###..."
                             "/...........#.."
                             "/.............."},
                    LineCase{"shallow_backwards",
                             {12, 4},
                             {2, 1},
                             14,
                             6,
                             ".............."
                             "/...#.........."
                             "/....####......"
                             "/........###..."
                             "/...........##."
                             "/.............."},
                    LineCase{
                        "steep",
                        {1, 2},
                        {4, 12},
                        6,
                        14,
                        "....../....../.#..../.#..../..#.../..#.../..#.../..#.../...#../...#../...#../....#./....../"
                        "......"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Most of each line lies off the surface, yet the dashes must be counted from its true start.
// 4000000 % 24 is 16, so a line from the left arrives at x = 0 with two dark pixels left before
// its gap; a rhythm begun anew at the edge would show 18.
TEST(Pen, LinesFromFarOutsideKeepTheirRhythmAcrossTheSurface)
{
  const std::string dash = std::string(18, '#') + std::string(6, '.');
  struct Case {
    const char* name;
    POINT from;
    POINT to;
    int phase;  // of the rhythm at x = 0
  } cases[] = {
      {"from the left", {-4000000, 5}, {100, 5}, 4000000 % 24},
      {"through and beyond", {-4000000, 5}, {4000000, 5}, 4000000 % 24},
      {"from the right, backwards", {4000000, 5}, {-4000000, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBitmap bitmap = FilledBitmap(120, 10);
    CDC dc = CDC::ForBitmap(bitmap);
    dc.SelectObject(CPen(PS_DASH, 0, kBlack));
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
    std::string expected;
    if (c.from.x < c.to.x) {
      // Builds the rhythm from its start and drops the pixels passed before x = 0, which keeps 100
      // characters whatever the phase.
      expected = Repeat(dash, 100 + c.phase).substr(c.phase);
    } else {
      // Drawn right to left: x lies (4000000 - x) pixels after the start.
      for (int x = 0; x < 100; ++x)
        expected += dash[(4000000 - x) % 24];
    }
    EXPECT_EQ(RowPattern(bitmap, 5, 0, 100), expected);
  }
}

// The line moves 2 columns in 8 million rows, so across these 40 rows x stays within a
// hundred-thousandth of 4. Coarse arithmetic on the long span would put it in a neighbouring
// column; the total of 40 excludes pixels elsewhere.
TEST(Pen, ASteepLineFromFarOutsideLightsItsColumn)
{
  CBitmap bitmap = FilledBitmap(10, 40);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.MoveTo(3, -4000000);
  dc.LineTo(5, 4000000);
  for (int y = 0; y < 40; ++y)
    EXPECT_EQ(bitmap.GetPixel(4, y), kBlack) << y;
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 10, 40}, kBlack), 40);
}

// The background mode is left at its opaque default, so the three pixels after each dot take the
// background colour instead of keeping the white of the bitmap.
TEST(Pen, OpaqueBackgroundFillsTheGapsOfStyledLines)
{
  CBitmap bitmap = FilledBitmap(40, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(CPen(PS_DOT, 0, kBlack));
  dc.SetBkColor(kRed);
  dc.MoveTo(0, 5);
  dc.LineTo(12, 5);
  EXPECT_EQ(RowPattern(bitmap, 5, 0, 12, kBlack), "###...###...");
  EXPECT_EQ(RowPattern(bitmap, 5, 0, 12, kRed), "...###...###");
}

// A pen made by CreatePen with a dash style and a width above one pixel draws solid. The row is
// read from 12 to 48 to keep clear of the line's ends; across, width 5 around y = 15 covers rows
// 13 to 17.
TEST(Pen, WidePensDrawSolidWithTheirWidth)
{
  CBitmap bitmap = FilledBitmap(60, 30);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(CPen(PS_DASH, 5, kBlack));
  dc.MoveTo(10, 15);
  dc.LineTo(50, 15);
  EXPECT_EQ(RowPattern(bitmap, 15, 12, 48), std::string(36, '#'));
  for (int y = 0; y < 30; ++y)
    EXPECT_EQ(bitmap.GetPixel(30, y) == kBlack, y >= 13 && y <= 17) << y;
}

// The mapping gives two pixels a unit, so the line at y = 15 lies at pixel row 30 and runs from x
// = 10 to 50. Column 30 cuts its middle, where the 3 units of width must count as 6 pixels.
TEST(Pen, GeometricPenScalesWithTheMapping)
{
  CBitmap bitmap = FilledBitmap(60, 60);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(10, 10);
  dc.SetViewportExt(20, 20);
  dc.SelectObject(CPen(PS_SOLID, 3, kBlack));  // six pixels wide
  dc.MoveTo(5, 15);
  dc.LineTo(25, 15);
  int inked = 0;
  for (int y = 0; y < 60; ++y)
    inked += bitmap.GetPixel(30, y) == kBlack;
  EXPECT_EQ(inked, 6);
}

struct FigurePixel {
  const char* name;
  bool nullPen;
  POINT at;
  COLORREF expected;
};

class RectangleFigure : public testing::TestWithParam<FigurePixel> {};

// Right and bottom edges are exclusive: with a pen the outline of 10..20 occupies pixels 10 and
// 19. Without one the fill takes up the outline's left and top but loses one more pixel at the
// right and bottom, ending at 18.
TEST_P(RectangleFigure, OutlineAndInteriorFollowThePixelRules)
{
  const FigurePixel& c = GetParam();
  CBitmap bitmap = FilledBitmap(40, 40);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(CBrush(kGreen));
  if (c.nullPen)
    dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(10, 10, 20, 20);
  EXPECT_EQ(bitmap.GetPixel(c.at.x, c.at.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RectangleFigure,
                         testing::Values(FigurePixel{"top_left_outline", false, {10, 10}, kBlack},
                                         FigurePixel{"bottom_right_outline", false, {19, 19}, kBlack},
                                         FigurePixel{"right_edge_excluded", false, {20, 15}, kWhite},
                                         FigurePixel{"interior", false, {15, 15}, kGreen},
                                         FigurePixel{"no_pen_fills_corner", true, {10, 10}, kGreen},
                                         FigurePixel{"no_pen_one_smaller", true, {18, 18}, kGreen},
                                         FigurePixel{"no_pen_last_row_empty", true, {19, 15}, kWhite}),
                         [](const testing::TestParamInfo<FigurePixel>& info) { return info.param.name; });

TEST(Brush, HollowBrushLeavesTheInteriorUntouched)
{
  CBitmap bitmap = FilledBitmap(60, 60);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.FillSolidRect(0, 0, 60, 60, kBlue);
  dc.SelectStockObject(HOLLOW_BRUSH);
  dc.SelectObject(CPen(PS_SOLID, 0, kRed));
  const struct {
    const char* figure;
    std::function<void()> draw;
  } figures[] = {
      {"rectangle", [&] { dc.Rectangle(10, 10, 50, 50); }},
      {"ellipse", [&] { dc.Ellipse(10, 10, 50, 50); }},
      {"polygon",
       [&] {
         // Polygon vertices are pixels on the outline, while the other figures exclude the right
         // and bottom edge; 49 here therefore matches their 50.
         const POINT points[] = {{10, 10}, {49, 10}, {49, 49}, {10, 49}};
         dc.Polygon(points);
       }},
      {"round rect", [&] { dc.RoundRect(10, 10, 50, 50, 8, 8); }},
  };
  for (const auto& f : figures) {
    // Each figure starts on fresh blue, so the outline of an earlier one cannot pass for its own.
    dc.FillSolidRect(0, 0, 60, 60, kBlue);
    f.draw();
    // The inner square fits within all four figures: its corner (18, 18) is about 17 pixels from
    // the centre, inside the ellipse's radius of nearly 20. The red count then proves that an
    // outline was drawn at all.
    EXPECT_EQ(CountPixels(bitmap, {18, 18, 42, 42}, kBlue), 24 * 24) << f.figure;
    EXPECT_GT(CountPixels(bitmap, {0, 0, 60, 60}, kRed), 100) << f.figure;
  }
}

TEST(Brush, HatchUsesBrushColourAndBackgroundColour)
{
  const struct {
    int bkMode;
    COLORREF gaps;
  } cases[] = {{OPAQUE, kBlue}, {TRANSPARENT, kWhite}};
  // The loop relies on the hatch styles being consecutive numbers from HS_HORIZONTAL to
  // HS_DIAGCROSS.
  for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch)
    for (const auto& c : cases) {
      CBitmap bitmap = FilledBitmap(32, 32);
      CDC dc = CDC::ForBitmap(bitmap);
      dc.SetBkColor(kBlue);
      dc.SetBkMode(c.bkMode);
      dc.FillRect({0, 0, 32, 32}, CBrush(hatch, kRed));
      const int lines = CountPixels(bitmap, {0, 0, 32, 32}, kRed);
      const int gaps = CountPixels(bitmap, {0, 0, 32, 32}, c.gaps);
      // Lines and gaps together must fill the bitmap, so no third colour may appear. In
      // transparent mode the gaps are the white that was there before.
      EXPECT_EQ(lines + gaps, 32 * 32) << hatch;
      // One line in eight; the crosses have two (the square one sharing a pixel).
      const int expected = hatch == HS_CROSS ? 15 * 16 : hatch == HS_DIAGCROSS ? 16 * 16 : 8 * 16;
      EXPECT_EQ(lines, expected) << hatch;
    }
  CBitmap bitmap = FilledBitmap(16, 16);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.FillRect({0, 0, 16, 16}, CBrush(HS_HORIZONTAL, kRed));
  // Pins down where the pattern sits: the line is the last row of each tile, so rows 7 and 15 are
  // red.
  for (int y = 0; y < 16; ++y)
    EXPECT_EQ(RowPattern(bitmap, y, 0, 16, kRed), y % 8 == 7 ? std::string(16, '#') : std::string(16, '.'));
}

// A set bit paints in the background colour and a clear one in the text colour. The first bit of
// 0xAA is set, so (0, 0) is magenta, and the colours alternate from there.
TEST(Brush, MonochromePatternUsesTextAndBackgroundColours)
{
  // A checkerboard: rows alternate 10101010 and 01010101, each row padded to 16 bits; set bits white.
  const BYTE bits[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  CBitmap pattern;
  ASSERT_TRUE(pattern.CreateMonochrome(8, 8, bits, sizeof bits));
  CBrush brush;
  ASSERT_TRUE(brush.CreatePatternBrush(pattern));
  CBitmap bitmap = FilledBitmap(24, 24);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetTextColor(kGreen);
  dc.SetBkColor(kMagenta);
  dc.SelectObject(brush);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(0, 0, 25, 25);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      ASSERT_EQ(bitmap.GetPixel(x, y), (x + y) % 2 == 0 ? kMagenta : kGreen) << x << "," << y;
  // An empty bitmap makes no pattern.
  EXPECT_FALSE(brush.CreatePatternBrush(CBitmap()));
}

TEST(Brush, OneBitDibPatternPaintsInItsOwnColoursOnAColourDevice)
{
  // Eight pixels, 00001111, with index 0 red and index 1 blue.
  BITMAPINFOHEADER header;
  header.biWidth = 8;
  header.biHeight = 1;
  header.biBitCount = 1;
  header.biClrUsed = 2;
  // Palette entries store blue, green, red in that order, so the first is red and the second blue.
  // The single row of pixels is padded to four bytes.
  const RGBQUAD colors[] = {{0, 0, 255, 0}, {255, 0, 0, 0}};
  const std::uint8_t bits[4] = {0x0F, 0, 0, 0};
  const auto dib = Dib::FromParts(header, colors, bits);
  ASSERT_TRUE(dib);
  CBrush brush;
  ASSERT_TRUE(brush.CreateDIBPatternBrush(*dib));
  const struct {
    const char* name;
    int depth;
    COLORREF ink;
    const char* row;
  } cases[] = {
      {"colour device, red", 24, kRed, "####....####...."},
      {"colour device, blue", 24, kBlue, "....####....####"},
      // A one-bit device paints index 0 in the text colour (white here), index 1 in the background
      // colour (black).
      {"one-bit device", 1, kBlack, "....####....####"},
  };
  // The same brush is used on both depths, so the choice between the palette's colours and the
  // context's is made when painting, not when the brush is created.
  for (const auto& c : cases) {
    CBitmap bitmap(16, 2, c.depth);
    CDC dc = CDC::ForBitmap(bitmap);
    dc.SetTextColor(kWhite);
    dc.SetBkColor(kBlack);
    dc.FillRect({0, 0, 16, 2}, brush);
    EXPECT_EQ(RowPattern(bitmap, 0, 0, 16, c.ink), c.row) << c.name;
  }
}

TEST(Brush, ColourPatternPaintsItsOwnColours)
{
  CBitmap pattern = FilledBitmap(2, 2, kRed);
  pattern.SetPixel(1, 1, kBlue);
  CBrush brush;
  ASSERT_TRUE(brush.CreatePatternBrush(pattern));
  pattern.SetPixel(0, 0, kGreen);  // the brush keeps the pattern as it was
  CBitmap bitmap = FilledBitmap(6, 6);
  CDC dc = CDC::ForBitmap(bitmap);
  // The text colour is set to show that a colour pattern ignores it: nine 2 by 2 tiles give 9 blue
  // and 27 red pixels, 36 in all, with no room for green.
  dc.SetTextColor(kGreen);
  dc.FillRect({0, 0, 6, 6}, brush);
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 6, 6}, kBlue), 9);
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 6, 6}, kRed), 27);
}

struct ArcCase {
  const char* name;
  int direction;
  POINT start;
  POINT end;
  bool quadrants[4];  // top-right, top-left, bottom-left, bottom-right (as seen on the device)
  bool yUp;           // MM_LOMETRIC: the points are the same device points in logical units
  bool pie;
};

class ArcDirection : public testing::TestWithParam<ArcCase> {};

// Draws an arc or pie in a fixed box and asks of each quadrant whether it holds black, so pieces
// that should be absent are checked as well as those that should be there.
TEST_P(ArcDirection, CoversTheQuadrantsBetweenItsRays)
{
  const ArcCase& c = GetParam();
  CBitmap bitmap = FilledBitmap(100, 100);
  CDC dc = CDC::ForBitmap(bitmap);
  if (c.yUp)
    dc.SetMapMode(MM_LOMETRIC);
  // The setter returns the previous direction, which on a new context is counterclockwise.
  EXPECT_EQ(dc.SetArcDirection(c.direction), AD_COUNTERCLOCKWISE);
  POINT p[4] = {{10, 10}, {90, 90}, c.start, c.end};
  // Turns the device points of the table into logical ones, so that under either mapping the
  // figure covers the same pixels and the direction is all that changes.
  dc.DPtoLP(p, 4);
  if (c.pie)
    dc.Pie(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
  else
    dc.Arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
  // Quadrants without a band around the axes, where the arc's ends (and a pie's radii) lie.
  const RECT quadrants[4] = {{53, 0, 100, 47}, {0, 0, 47, 47}, {0, 53, 47, 100}, {53, 53, 100, 100}};
  for (int q = 0; q < 4; ++q)
    EXPECT_EQ(CountPixels(bitmap, quadrants[q], kBlack) > 0, c.quadrants[q]) << q;
}

// The direction is taken in logical space, so with the y axis pointing up (MM_LOMETRIC) the same
// device rays are joined the other way round.
INSTANTIATE_TEST_SUITE_P(
    Table, ArcDirection,
    testing::Values(
        ArcCase{"ccw_right_to_top", AD_COUNTERCLOCKWISE, {90, 50}, {50, 10}, {true, false, false, false}, false, false},
        ArcCase{"cw_top_to_right", AD_CLOCKWISE, {50, 10}, {90, 50}, {true, false, false, false}, false, false},
        ArcCase{"cw_right_to_top", AD_CLOCKWISE, {90, 50}, {50, 10}, {false, true, true, true}, false, false},
        ArcCase{"ccw_top_to_right", AD_COUNTERCLOCKWISE, {50, 10}, {90, 50}, {false, true, true, true}, false, false},
        ArcCase{
            "same_ray_whole_ellipse", AD_COUNTERCLOCKWISE, {90, 50}, {90, 50}, {true, true, true, true}, false, false},
        ArcCase{
            "y_up_ccw_right_to_top", AD_COUNTERCLOCKWISE, {90, 50}, {50, 10}, {false, true, true, true}, true, false},
        ArcCase{"y_up_cw_right_to_top", AD_CLOCKWISE, {90, 50}, {50, 10}, {true, false, false, false}, true, false},
        ArcCase{"y_up_pie_ccw_right_to_top",
                AD_COUNTERCLOCKWISE,
                {90, 50},
                {50, 10},
                {false, true, true, true},
                true,
                true},
        ArcCase{"y_up_pie_cw_right_to_top", AD_CLOCKWISE, {90, 50}, {50, 10}, {true, false, false, false}, true, true}),
    [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

// Both figures span the top right quarter around (50, 50). The chord runs along x - y = 40: (75,
// 25) gives 50 and lies beyond it but within the radius of 40, while (60, 40) gives 20 and falls
// on the centre's side.
TEST(Figures, PieAndChordFillTheirSlice)
{
  CBitmap bitmap = FilledBitmap(100, 100);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(CBrush(kRed));
  dc.Pie(10, 10, 90, 90, 90, 50, 50, 10);
  EXPECT_EQ(bitmap.GetPixel(65, 35), kRed);
  EXPECT_EQ(bitmap.GetPixel(35, 35), kWhite);
  // Wipes the pie, whose red would otherwise cover the point that the chord must leave white.
  dc.FillSolidRect(0, 0, 100, 100, kWhite);
  dc.Chord(10, 10, 90, 90, 90, 50, 50, 10);
  EXPECT_EQ(bitmap.GetPixel(75, 25), kRed) << "beyond the chord, inside the arc";
  EXPECT_EQ(bitmap.GetPixel(60, 40), kWhite) << "inside the triangle the chord cuts off";
}

TEST(Figures, ArcToDrawsTheLineFromTheCurrentPositionAndMovesIt)
{
  CBitmap bitmap = FilledBitmap(100, 100);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.MoveTo(90, 95);
  dc.ArcTo(10, 10, 90, 90, 90, 50, 50, 10);
  // The connecting line rises from (90, 95) to the start of the arc, which lies in pixel column 89
  // because the box excludes its right edge.
  EXPECT_EQ(bitmap.GetPixel(89, 70), kBlack);
  const POINT position = dc.GetCurrentPosition();
  // The position moves to the arc's end, where the upward ray meets the ellipse; the tolerance
  // allows for rounding to whole units.
  EXPECT_NEAR(position.x, 50, 1);
  EXPECT_NEAR(position.y, 10, 1);
}

// Each of these modes is its own inverse: d ^ p ^ p is d, and inverting twice is no change. Dots
// and hatches are used because their gaps are painted as well and must be undone too.
TEST(DrawingMode, ExclusiveOrTwiceRestoresTheBitmap)
{
  CBitmap bitmap = FilledBitmap(60, 60, RGB(10, 200, 30));
  CDC dc = CDC::ForBitmap(bitmap);
  dc.FillSolidRect(20, 0, 20, 60, RGB(200, 100, 50));
  // A separate copy is needed, since the loop changes the bitmap itself. Each mode starts from the
  // picture the one before has restored.
  const CBitmap before = bitmap.Clone();
  for (int mode : {R2_XORPEN, R2_NOT, R2_NOTXORPEN}) {
    dc.SetROP2(mode);
    dc.SelectObject(CPen(PS_DOT, 0, RGB(255, 255, 255)));
    dc.SelectObject(CBrush(HS_DIAGCROSS, RGB(0, 255, 255)));
    for (int pass = 0; pass < 2; ++pass) {
      dc.Rectangle(5, 5, 55, 55);
      dc.MoveTo(0, 0);
      dc.LineTo(59, 40);
      // Without this check, a mode that drew nothing would pass as one that restored everything.
      if (pass == 0) {
        EXPECT_NE(CountPixels(bitmap, {0, 0, 60, 60}, RGB(10, 200, 30)),
                  CountPixels(before, {0, 0, 60, 60}, RGB(10, 200, 30)));
      }
    }
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        ASSERT_EQ(bitmap.GetPixel(x, y), before.GetPixel(x, y)) << mode << " at " << x << "," << y;
  }
}

// Each line leaves out its end point, so the joint at (10, 10) is lit just by the second line.
// Were both to light it, it would be inverted twice and vanish. Two legs of 10 pixels make 20, the
// last point (20, 0) staying unlit.
TEST(DrawingMode, ExclusiveOrLightsEachJointOnce)
{
  constexpr COLORREF kGround = RGB(10, 20, 30);
  constexpr COLORREF kInverted = RGB(245, 235, 225);
  CBitmap bitmap = FilledBitmap(30, 20, kGround);
  const CBitmap before = bitmap.Clone();
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetROP2(R2_XORPEN);
  dc.SelectObject(CPen(PS_SOLID, 0, RGB(255, 255, 255)));
  auto drawV = [&dc] {
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    dc.LineTo(20, 0);
  };
  drawV();
  EXPECT_EQ(bitmap.GetPixel(10, 10), kInverted) << "the joint is inverted once, not twice";
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 30, 20}, kInverted), 20);
  drawV();
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 30, 20}, kGround), 30 * 20);
}

// White has all bits set, so the exclusive or turns each channel v into 255 - v: 10, 20, 30 become
// 245, 235, 225.
TEST(DrawingMode, XorPenInvertsUnderAWhitePen)
{
  CBitmap bitmap = FilledBitmap(20, 20, RGB(10, 20, 30));
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetROP2(R2_XORPEN);
  dc.SelectObject(CPen(PS_SOLID, 0, RGB(255, 255, 255)));
  dc.MoveTo(0, 5);
  dc.LineTo(20, 5);
  EXPECT_EQ(bitmap.GetPixel(3, 5), RGB(245, 235, 225));
  EXPECT_EQ(bitmap.GetPixel(3, 6), RGB(10, 20, 30));
}

TEST(Clip, ClipPathLimitsAGradientFill)
{
  CBitmap bitmap = FilledBitmap(100, 100);
  CDC dc = CDC::ForBitmap(bitmap);
  // Between these calls the ellipse is gathered into the path instead of drawn; RGN_COPY then
  // makes its inside the clip.
  ASSERT_TRUE(dc.BeginPath());
  dc.Ellipse(20, 20, 80, 80);
  ASSERT_TRUE(dc.EndPath());
  ASSERT_TRUE(dc.SelectClipPath(RGN_COPY));
  const TRIVERTEX vertices[] = {{0, 0, 0xFF00, 0, 0, 0}, {100, 100, 0, 0, 0xFF00, 0}};
  const GRADIENT_RECT rect{0, 1};
  ASSERT_TRUE(dc.GradientFill(vertices, std::span(&rect, 1), GRADIENT_FILL_RECT_H));
  const struct {
    POINT at;
    bool painted;
  } cases[] = {{{5, 5}, false},  {{95, 95}, false}, {{24, 24}, false}, {{50, 10}, false},
               {{50, 50}, true}, {{25, 50}, true},  {{75, 50}, true},  {{50, 75}, true}};
  for (const auto& c : cases)
    EXPECT_EQ(bitmap.GetPixel(c.at.x, c.at.y) != kWhite, c.painted) << c.at.x << "," << c.at.y;
  // Red falls off from left to right.
  EXPECT_GT(GetRValue(bitmap.GetPixel(25, 50)), GetRValue(bitmap.GetPixel(75, 50)));
  EXPECT_LT(GetBValue(bitmap.GetPixel(25, 50)), GetBValue(bitmap.GetPixel(75, 50)));
  RECT box;
  EXPECT_EQ(dc.GetClipBox(box), COMPLEXREGION);
  // The path follows the outline through pixel centres, which ends one pixel inside the box.
  EXPECT_EQ(box, (RECT{20, 20, 79, 79}));
}

TEST(Clip, TriangleGradientBlendsItsCorners)
{
  CBitmap bitmap = FilledBitmap(100, 100);
  CDC dc = CDC::ForBitmap(bitmap);
  const TRIVERTEX vertices[] = {{0, 0, 0xFF00, 0, 0, 0}, {99, 0, 0, 0xFF00, 0, 0}, {0, 99, 0, 0, 0xFF00, 0}};
  const GRADIENT_TRIANGLE triangle{0, 1, 2};
  ASSERT_TRUE(dc.GradientFill(vertices, std::span(&triangle, 1)));
  // Colours are weighted by closeness to the corners: (2, 2) keeps about 96 percent of the red
  // corner, some 245 of 255. The point (90, 90) lies past the slanted side and is not painted.
  EXPECT_GT(GetRValue(bitmap.GetPixel(2, 2)), 235);
  EXPECT_GT(GetGValue(bitmap.GetPixel(95, 1)), 230);
  EXPECT_EQ(bitmap.GetPixel(90, 90), kWhite);
  // There are three vertices, so index 3 points past them and the call must refuse.
  const GRADIENT_TRIANGLE bad{0, 1, 3};
  EXPECT_FALSE(dc.GradientFill(vertices, std::span(&bad, 1)));
}

TEST(Clip, RectanglesIntersectAndExclude)
{
  CBitmap bitmap = FilledBitmap(50, 50);
  CDC dc = CDC::ForBitmap(bitmap);
  EXPECT_EQ(dc.IntersectClipRect(10, 10, 40, 40), SIMPLEREGION);
  EXPECT_EQ(dc.ExcludeClipRect(20, 20, 30, 30), COMPLEXREGION);
  dc.FillSolidRect(0, 0, 50, 50, kRed);
  // The clip is a 30 by 30 square with a 10 by 10 hole, so a fill of the whole bitmap reaches 800
  // pixels.
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 50, 50}, kRed), 30 * 30 - 10 * 10);
  EXPECT_TRUE(dc.PtVisible(15, 15));
  EXPECT_FALSE(dc.PtVisible(25, 25));
  // A null region removes the clip altogether, which brings the hole back into view.
  EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
  EXPECT_TRUE(dc.PtVisible(25, 25));
}

// The path is a triangle with its right angle at (40, 10): (35, 15) lies inside, (15, 35) on the
// far side of the slanted edge. Filling uses the path up, so a second fill fails until a new one
// is built.
TEST(Paths, FillPathFillsTheFigureAndConsumesThePath)
{
  CBitmap bitmap = FilledBitmap(50, 50);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SelectObject(CBrush(kRed));
  dc.BeginPath();
  dc.MoveTo(10, 10);
  dc.LineTo(40, 10);
  dc.LineTo(40, 40);
  dc.CloseFigure();
  dc.EndPath();
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 50, 50}, kWhite), 2500) << "nothing drawn while building";
  EXPECT_TRUE(dc.FillPath());
  EXPECT_EQ(bitmap.GetPixel(35, 15), kRed);
  EXPECT_EQ(bitmap.GetPixel(15, 35), kWhite);
  EXPECT_FALSE(dc.FillPath()) << "the path is gone";
  dc.BeginPath();
  dc.Rectangle(0, 0, 10, 10);
  dc.EndPath();
  // The region covers 0..10 with the right and bottom edges excluded, and the figure is not drawn
  // on the way.
  const CRgn region = dc.PathToRegion();
  EXPECT_TRUE(region.PtInRegion(5, 5));
  EXPECT_FALSE(region.PtInRegion(12, 5));
}

// SaveDC returns the depth of the stack. Level 3 was saved with blue text, so -1, the newest,
// brings blue back; restoring level 1 discards level 2 with it and returns to the state before the
// first change. The stack is then empty, so neither 1 nor -1 works, and 0 names no level.
TEST(State, SaveAndRestoreAreStacked)
{
  CBitmap bitmap = FilledBitmap(10, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  EXPECT_EQ(dc.SaveDC(), 1);
  dc.SetTextColor(kRed);
  dc.SetMapMode(MM_HIMETRIC);
  EXPECT_EQ(dc.SaveDC(), 2);
  dc.SetTextColor(kBlue);
  // The y axis points up under MM_HIMETRIC, hence the negative bottom. A hundredth of a millimetre
  // is less than a pixel, so (5, 5) is outside until the clip is restored.
  dc.IntersectClipRect(0, 0, 1, -1);
  EXPECT_EQ(dc.SaveDC(), 3);
  dc.SetTextColor(kGreen);
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetTextColor(), kBlue);
  EXPECT_TRUE(dc.RestoreDC(1));
  EXPECT_EQ(dc.GetTextColor(), kBlack);
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  EXPECT_TRUE(dc.PtVisible(5, 5)) << "the clip came back too";
  EXPECT_FALSE(dc.RestoreDC(1));
  EXPECT_FALSE(dc.RestoreDC(-1));
  EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(State, SelectObjectReturnsThePreviousObject)
{
  CBitmap bitmap = FilledBitmap(10, 10);
  CDC dc = CDC::ForBitmap(bitmap);
  const CPen red(PS_SOLID, 2, kRed);
  // Selection hands back the object it replaces, and keeping that one is how a caller restores the
  // context later.
  const CPen original = dc.SelectObject(red);
  EXPECT_EQ(original.Color(), kBlack);
  EXPECT_EQ(dc.SelectObject(original), red);
  EXPECT_EQ(dc.GetCurrentPen(), original);
  const CBrush previous = dc.SelectObject(CBrush(kBlue));
  EXPECT_EQ(previous.Color(), kWhite);
  EXPECT_EQ(dc.SelectObject(CPen()), original) << "an empty pen is not selected";
  EXPECT_EQ(dc.GetCurrentPen(), original);
  // A number that names no stock object, or a mode of 0, is refused and leaves the current state
  // as it was.
  EXPECT_FALSE(dc.SelectStockObject(9));
  EXPECT_EQ(dc.SetROP2(0), 0);
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

TEST(Objects, PensRefuseInvalidStyles)
{
  CPen pen;
  // CreatePen takes neither a user style, which needs a list of lengths, nor the type bits of
  // extended pens. Extended pens in turn refuse a cosmetic width other than 1 and a user style
  // with no lengths or with zeros throughout.
  EXPECT_FALSE(pen.CreatePen(PS_USERSTYLE, 1, 0));
  EXPECT_FALSE(pen.CreatePen(PS_GEOMETRIC | PS_SOLID, 1, 0));
  EXPECT_FALSE(pen.CreateExtPen(PS_COSMETIC | PS_SOLID, 3, 0));
  EXPECT_FALSE(pen.CreateExtPen(PS_GEOMETRIC | PS_USERSTYLE, 3, 0));
  const DWORD zeros[] = {0, 0};
  EXPECT_FALSE(pen.CreateExtPen(PS_GEOMETRIC | PS_USERSTYLE, 3, 0, zeros));
  // The refusals must leave the pen empty, not half made.
  EXPECT_FALSE(pen.IsValid());
  const DWORD rhythm[] = {2, 1};
  EXPECT_TRUE(pen.CreateExtPen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, kRed, rhythm));
  EXPECT_EQ(pen.EndCap(), PS_ENDCAP_FLAT);
  // The reported style is the line style by itself, without the bits for type and end cap.
  EXPECT_EQ(pen.GetLogPen().lopnStyle, PS_USERSTYLE);
  CBrush brush;
  EXPECT_FALSE(brush.CreateHatchBrush(6, kRed));
}

TEST(Pixels, SetAndGetRespectTheMappingAndClip)
{
  CBitmap bitmap = FilledBitmap(20, 20);
  CDC dc = CDC::ForBitmap(bitmap);
  // Logical (1, 1) now means pixel (6, 6). The clip set later is logical as well, so it covers
  // pixels 5 and 6, and (3, 3), pixel (8, 8), is refused and stays white.
  dc.SetViewportOrg(5, 5);
  EXPECT_EQ(dc.SetPixel(1, 1, kRed), kRed);
  EXPECT_EQ(bitmap.GetPixel(6, 6), kRed);
  EXPECT_EQ(dc.GetPixel(1, 1), kRed);
  EXPECT_EQ(dc.GetPixel(100, 1), CLR_INVALID);
  dc.IntersectClipRect(0, 0, 2, 2);
  EXPECT_EQ(dc.SetPixel(3, 3, kRed), CLR_INVALID);
  EXPECT_EQ(bitmap.GetPixel(8, 8), kWhite);
}

TEST(Pixels, MonochromeBitmapsHoldOnlyBlackAndWhite)
{
  CBitmap bitmap(8, 8, 1);
  CDC dc = CDC::ForBitmap(bitmap);
  // The call returns the colour that was stored, not the one asked for: a light colour becomes
  // white and a dark one black. Fills go through the same rounding.
  EXPECT_EQ(dc.SetPixel(1, 1, RGB(200, 200, 120)), kWhite);
  EXPECT_EQ(dc.SetPixel(2, 2, RGB(100, 20, 200)), kBlack);
  dc.FillSolidRect(4, 4, 2, 2, RGB(250, 240, 10));
  EXPECT_EQ(bitmap.GetPixel(4, 4), kWhite);
  EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 1);
  EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), 2);
}

TEST(Paths, TextAndFiguresJoinThePathAndStrokeThroughPixelCentres)
{
  CBitmap bitmap = FilledBitmap(120, 60);
  CDC dc = CDC::ForBitmap(bitmap);
  CFont font;
  font.CreateFont(-40, 0, 0, 0, FW_BOLD, false, false, false, "Arial");
  dc.SelectObject(font);
  dc.SelectObject(CBrush(kRed));
  dc.BeginPath();
  // Inside the path the letters add their outlines and paint nothing; filling then takes the
  // brush, so they come out red and not in the text colour.
  dc.TextOut(5, 5, "II");
  dc.EndPath();
  EXPECT_TRUE(dc.FillPath());
  EXPECT_GT(CountPixels(bitmap, {0, 0, 120, 60}, kRed), 100);
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 120, 60}, kBlack), 0) << "filling a path draws no outline";

  dc.FillSolidRect(0, 0, 120, 60, kWhite);
  dc.BeginPath();
  dc.MoveTo(10, 10);
  dc.LineTo(50, 10);
  dc.LineTo(50, 40);
  dc.EndPath();
  EXPECT_TRUE(dc.StrokePath());
  // From x = 10 to 50 there are 41 pixels: the first leg lights 10..49 and the second begins at
  // the corner 50. Its own end at y = 40 stays unlit, so 39 is the last dark row.
  EXPECT_EQ(RowPattern(bitmap, 10, 8, 53, kBlack), ".." + std::string(41, '#') + "..");
  EXPECT_EQ(bitmap.GetPixel(50, 39), kBlack);
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 120, 60}, kRed), 0) << "stroking a path fills nothing";
}

// A difference gives |d - s|, which for white is 255 - d, the same result as exclusive or: 10, 20,
// 30 become 245, 235, 225. The recording is played back on a bitmap because it has no pixels to
// read.
TEST(DrawingMode, OtherDevicesUseTheNearestOperator)
{
  // On a recording the exclusive-or pen becomes a difference, which inverts under white.
  CDC recorder = CDC::ForRecording(20, 20);
  recorder.FillSolidRect(0, 0, 20, 20, RGB(10, 20, 30));
  recorder.SetROP2(R2_XORPEN);
  recorder.SelectObject(CPen(PS_SOLID, 0, kWhite));
  recorder.MoveTo(0, 5);
  recorder.LineTo(20, 5);
  const Metafile metafile = recorder.CloseRecording();
  CBitmap bitmap = FilledBitmap(20, 20);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.PlayMetafile(metafile, {0, 0, 20, 20});
  EXPECT_EQ(bitmap.GetPixel(3, 5), RGB(245, 235, 225));
  EXPECT_EQ(bitmap.GetPixel(3, 6), RGB(10, 20, 30));
}

TEST(Text, ExtTextOutPlacesCharactersAndFillsTheOpaqueRectangle)
{
  CBitmap bitmap = FilledBitmap(200, 40);
  CDC dc = CDC::ForBitmap(bitmap);
  CFont font;
  font.CreateFont(-20, 0, 0, 0, FW_NORMAL, false, false, false, "Arial");
  dc.SelectObject(font);
  dc.SetBkColor(kBlue);
  // With a transparent background the blue can come from ETO_OPAQUE and its rectangle alone, not
  // from the boxes of the letters.
  dc.SetBkMode(TRANSPARENT);
  const RECT rect{0, 0, 200, 40};
  const int dx[] = {60, 60, 60};
  ASSERT_TRUE(dc.ExtTextOut(0, 10, ETO_OPAQUE, &rect, "iii", dx));
  // Each narrow letter stands at the start of its own 60-pixel cell.
  for (int cell = 0; cell < 3; ++cell) {
    // Ink within the first 20 columns lowers the blue count below 800, and the other 40 columns
    // must be blue throughout, so a letter placed by its natural width would be found out.
    EXPECT_LT(CountPixels(bitmap, {cell * 60, 0, cell * 60 + 20, 40}, kBlue), 20 * 40) << cell;
    EXPECT_EQ(CountPixels(bitmap, {cell * 60 + 20, 0, cell * 60 + 60, 40}, kBlue), 40 * 40) << cell;
  }
  // Four characters need four advances; the call refuses rather than read past the three given.
  EXPECT_FALSE(dc.ExtTextOut(0, 0, 0, nullptr, "iiii", dx)) << "fewer advances than characters";
}

}  // namespace
