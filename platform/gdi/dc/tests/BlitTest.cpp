/*
 * Checks copies, pattern fills and DIB transfers of a CDC by reading pixels back. A test fills a
 * bitmap with a known colour, opens a context on it, draws, and compares pixels or counts them
 * with the support helpers. The last test sends the same operations through DrawOn to a bitmap, a
 * window context, a recording and a PDF, which should all show the same picture. The PDF case runs
 * pdftoppm, so that program must be installed.
 */
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/Dib.h"
#include "gdi/tests/GdiTestSupport.h"

#include <cairo.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The red bytes 0xAA, 0xCC and 0xF0 run through all eight combinations of destination, source and
// brush bits. The red byte of a result therefore equals bits 16 to 23 of the operation code:
// SRCPAINT gives 0xCC | 0xAA = 0xEE, as in 0x00EE0086.
constexpr COLORREF kDest = RGB(0xAA, 0x0F, 0x33);
constexpr COLORREF kSource = RGB(0xCC, 0xF0, 0x55);
constexpr COLORREF kBrush = RGB(0xF0, 0x3C, 0x99);

// Inverting a colour also sets its unused top byte, which a pixel read back does not have:
// ~0x0055F0CC is 0xFFAA0F33 and becomes 0xAA0F33.
COLORREF Bits(std::uint32_t v)
{
  return v & 0xFFFFFF;
}

TEST(Blit, RasterOperationsOnBitmapPixels)
{
  const struct {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, kSource},
      {SRCPAINT, kSource | kDest},
      {SRCAND, kSource & kDest},
      {SRCINVERT, kSource ^ kDest},
      {NOTSRCCOPY, Bits(~kSource)},
      {DSTINVERT, Bits(~kDest)},
      {PATCOPY, kBrush},
      {BLACKNESS, kBlack},
      {WHITENESS, kWhite},
  };
  CBitmap sourceBitmap = FilledBitmap(8, 8, kSource);
  CDC source = CDC::ForBitmap(sourceBitmap);
  for (const auto& c : cases) {
    // A fresh destination for each operation, so one result does not feed the next.
    CBitmap bitmap = FilledBitmap(20, 20, kDest);
    CDC dc = CDC::ForBitmap(bitmap);
    // The brush is a temporary that is gone after this statement, so the context has to keep what
    // it needs of it for the blit.
    dc.SelectObject(CBrush(kBrush));
    ASSERT_TRUE(dc.BitBlt(5, 5, 8, 8, &source, 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(bitmap.GetPixel(6, 6), c.expected) << std::hex << c.rop;
    // The block covers 5 to 12 on both axes, so (13, 13) and (4, 4) are the nearest diagonal
    // pixels outside it and must stay untouched.
    EXPECT_EQ(bitmap.GetPixel(13, 13), kDest) << std::hex << c.rop;
    EXPECT_EQ(bitmap.GetPixel(4, 4), kDest) << std::hex << c.rop;
  }
}

TEST(Blit, SourceInvertTwiceRestoresTheDestination)
{
  CBitmap bitmap(40, 30, 24);
  CBitmap sourceBitmap(40, 30, 24);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Both pictures vary from pixel to pixel, so a blit shifted by even one pixel between the
      // two passes would show.
      bitmap.SetPixel(x, y, RGB(x * 6, y * 8, (x * y) % 256));
      sourceBitmap.SetPixel(x, y, RGB((x * 13) % 256, 255 - y * 5, x + y));
    }
  const CBitmap before = bitmap.Clone();
  CDC dc = CDC::ForBitmap(bitmap);
  CDC source = CDC::ForBitmap(sourceBitmap);
  dc.BitBlt(3, 2, 30, 25, &source, 5, 1, SRCINVERT);
  // Guards against a blit that does nothing, which would pass the comparison below. Destination
  // (10, 10) takes source (12, 9), which is RGB(156, 210, 21) and so must change the pixel.
  EXPECT_NE(bitmap.GetPixel(10, 10), before.GetPixel(10, 10));
  dc.BitBlt(3, 2, 30, 25, &source, 5, 1, SRCINVERT);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(bitmap.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
}

TEST(Blit, StretchScalesAndMirrors)
{
  CBitmap sourceBitmap = FilledBitmap(2, 1, RGB(255, 0, 0));
  sourceBitmap.SetPixel(1, 0, RGB(0, 0, 255));
  CDC source = CDC::ForBitmap(sourceBitmap);
  CBitmap bitmap = FilledBitmap(8, 4);
  CDC dc = CDC::ForBitmap(bitmap);
  // This mode picks source pixels without blending, so the edge between red and blue stays sharp
  // at x = 4.
  dc.SetStretchBltMode(COLORONCOLOR);
  ASSERT_TRUE(dc.StretchBlt(0, 0, 8, 2, &source, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(RowPattern(bitmap, 1, 0, 8, RGB(255, 0, 0)), "####....");
  // A negative destination width mirrors.
  ASSERT_TRUE(dc.StretchBlt(8, 2, -8, 2, &source, 0, 0, 2, 1, SRCCOPY));
  // The destination runs from x = 8 back to 0, so the red source pixel lands on the right half.
  // Row 3 lies in the second blit only, which covers rows 2 and 3.
  EXPECT_EQ(RowPattern(bitmap, 3, 0, 8, RGB(255, 0, 0)), "....####");
  // SRCCOPY reads a source and must fail without one.
  EXPECT_FALSE(dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, BLACKNESS)) << "no source needed";
}

TEST(Blit, MonochromeSourceTakesTextAndBackgroundColours)
{
  // One row takes two bytes because monochrome rows are padded to 16 bits.
  const BYTE bits[2] = {0x40, 0};  // 01000000: only the second pixel set (white)
  CBitmap mask;
  ASSERT_TRUE(mask.CreateMonochrome(2, 1, bits, sizeof bits));
  CDC source = CDC::ForBitmap(mask);
  CBitmap bitmap = FilledBitmap(2, 1);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetTextColor(RGB(255, 0, 0));
  dc.SetBkColor(RGB(0, 0, 255));
  dc.BitBlt(0, 0, 2, 1, &source, 0, 0, SRCCOPY);
  // A clear bit takes the text colour and a set bit the background colour.
  EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(bitmap.GetPixel(1, 0), RGB(0, 0, 255));
}

TEST(Blit, ClipLimitsBlits)
{
  CBitmap sourceBitmap = FilledBitmap(10, 10, kSource);
  CDC source = CDC::ForBitmap(sourceBitmap);
  CBitmap bitmap = FilledBitmap(10, 10, kDest);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.IntersectClipRect(0, 0, 5, 10);
  dc.BitBlt(0, 0, 10, 10, &source, 0, 0, SRCINVERT);
  // The clip leaves 5 of 10 columns, 5 * 10 = 50 pixels. Inversion and plain copy are both tried,
  // since each has to honour the clip.
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 10, 10}, kSource ^ kDest), 50);
  dc.BitBlt(0, 0, 10, 10, &source, 0, 0, SRCCOPY);
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 10, 10}, kSource), 50);
}

// A 3 x 2 DIB at 8 bits: the top row red, green, blue; the bottom row white.
Dib SmallDib(bool topDown)
{
  BITMAPINFOHEADER header;
  header.biWidth = 3;
  // A negative height marks rows stored from the top down.
  header.biHeight = topDown ? -2 : 2;
  header.biBitCount = 8;
  header.biClrUsed = 4;
  // RGBQUAD stores blue first, so {0, 0, 255, 0} is red.
  const RGBQUAD colors[] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
  // Rows are padded to a multiple of four bytes: three pixels and one unused byte.
  const std::uint8_t top[4] = {0, 1, 2, 0};
  const std::uint8_t bottom[4] = {3, 3, 3, 0};
  std::vector<std::uint8_t> rows;
  // Appends the rows in storage order, so both variants describe the same picture.
  for (const std::uint8_t* row : topDown ? std::vector{top, bottom} : std::vector{bottom, top})
    rows.insert(rows.end(), row, row + 4);
  return *Dib::FromParts(header, colors, rows);
}

TEST(Blit, StretchDIBitsKeepsThePictureUprightInBothRowOrders)
{
  for (bool topDown : {false, true}) {
    CBitmap bitmap = FilledBitmap(6, 4, kBlack);
    CDC dc = CDC::ForBitmap(bitmap);
    // The result counts source rows, 2, not the 4 destination rows. Each source pixel covers 2 x 2
    // device pixels, so (3, 1) shows source pixel (1, 0), green.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 6, 4, 0, 0, 3, 2, SmallDib(topDown), SRCCOPY), 2);
    EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(255, 0, 0)) << topDown;
    EXPECT_EQ(bitmap.GetPixel(3, 1), RGB(0, 255, 0)) << topDown;
    EXPECT_EQ(bitmap.GetPixel(5, 0), RGB(0, 0, 255)) << topDown;
    EXPECT_EQ(bitmap.GetPixel(2, 3), kWhite) << topDown;
  }
  // For a bottom-up DIB the source y counts from the bottom row: y = 1, height 1 is the top row.
  CBitmap bitmap = FilledBitmap(3, 1, kBlack);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.StretchDIBits(0, 0, 3, 1, 0, 1, 3, 1, SmallDib(false), SRCCOPY);
  EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(255, 0, 0));
}

TEST(Blit, SetDIBitsToDeviceDrawsTheScanBand)
{
  // Scans count from the bottom row of this bottom-up DIB. Rows outside the band leave the black
  // background, and asking for 9 lines of a two-row picture returns 2.
  const struct {
    int startScan, lines;
    int returned;
    COLORREF top, bottom;
  } cases[] = {
      {0, 2, 2, RGB(255, 0, 0), kWhite},
      {0, 1, 1, kBlack, kWhite},          // only the bottom row
      {1, 1, 1, RGB(255, 0, 0), kBlack},  // only the top row
      {0, 9, 2, RGB(255, 0, 0), kWhite},
  };
  for (const auto& c : cases) {
    CBitmap bitmap = FilledBitmap(3, 2, kBlack);
    CDC dc = CDC::ForBitmap(bitmap);
    EXPECT_EQ(dc.SetDIBitsToDevice(0, 0, 3, 2, 0, 0, c.startScan, c.lines, SmallDib(false)), c.returned);
    EXPECT_EQ(bitmap.GetPixel(0, 0), c.top) << c.startScan << "+" << c.lines;
    EXPECT_EQ(bitmap.GetPixel(0, 1), c.bottom) << c.startScan << "+" << c.lines;
  }
}

TEST(Blit, GetDIBitsReadsTheDevice)
{
  CBitmap bitmap = FilledBitmap(4, 2);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetPixel(0, 0, RGB(255, 0, 0));
  // A row is 4 * 3 = 12 bytes, so the top row starts at byte 12 of the bits. Pixels are stored
  // blue, green, red, which puts the red of pixel (0, 0) at offset 2 within that row.
  const Dib dib = dc.GetDIBits(24);
  EXPECT_FALSE(dib.TopDown());
  EXPECT_EQ(dib.Pixel(0, 0), RGB(255, 0, 0));
  // Bottom-up: the top row is stored last.
  EXPECT_EQ(dib.Bits()[dib.Stride() + 2], 255);
  // White has to survive the conversion to an 8-bit palette exactly.
  EXPECT_EQ(dc.GetDIBits(8).Pixel(1, 1), kWhite);
}

TEST(Blit, InvertRectAndPatBlt)
{
  CBitmap bitmap = FilledBitmap(10, 10, RGB(0, 255, 0));
  CDC dc = CDC::ForBitmap(bitmap);
  dc.InvertRect({0, 0, 5, 10});
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 10, 10}, RGB(255, 0, 255)), 50);
  dc.SelectObject(CBrush(RGB(1, 2, 3)));
  EXPECT_TRUE(dc.PatBlt(0, 0, 10, 1, PATCOPY));
  EXPECT_EQ(CountPixels(bitmap, {0, 0, 10, 10}, RGB(1, 2, 3)), 10);
  // PatBlt has no source to give, so an operation that reads one is refused.
  EXPECT_FALSE(dc.PatBlt(0, 0, 10, 1, SRCCOPY));
}

enum class Target { Bitmap, Window, Recording, Pdf };

// Draws with `draw` on a fresh white device of the given kind, `width` x `height` pixels at 96 dpi,
// and returns what the device shows (a recording replayed, a document rendered by pdftoppm).
CBitmap DrawOn(Target target, int width, int height, const std::function<void(CDC&)>& draw)
{
  // The bitmap, window and recording cases draw into this picture; the PDF case replaces it with
  // the rendered page.
  CBitmap picture = FilledBitmap(width, height);
  switch (target) {
  case Target::Bitmap: {
    CDC dc = CDC::ForBitmap(picture);
    draw(dc);
    break;
  }
  case Target::Window: {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    {
      // The inner scope ends the device context before its surface is read and its Cairo context
      // destroyed.
      CDC dc = CDC::ForWindow(cr, width, height);
      draw(dc);
    }
    cairo_t* copy = cairo_create(picture.Surface());
    cairo_set_source_surface(copy, surface, 0, 0);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    break;
  }
  case Target::Recording: {
    CDC recorder = CDC::ForRecording(width, height);
    // The white background is recorded too, as the first drawing.
    recorder.FillSolidRect(0, 0, width, height, kWhite);
    draw(recorder);
    const Metafile metafile = recorder.CloseRecording();
    CDC dc = CDC::ForBitmap(picture);
    EXPECT_TRUE(dc.PlayMetafile(metafile, {0, 0, width, height}));
    break;
  }
  case Target::Pdf: {
    const std::string folder = TestOutputFolder("gdi-blit-pdf");
    {
      // The page size is in inches: 100 pixels become 100 / 96 inch, and rendering at 96 dpi gives
      // 100 pixels again.
      CDC dc = CDC::ForDocument(DeviceKind::Pdf, folder + "/page.pdf", width / 96.0, height / 96.0, 96);
      dc.FillSolidRect(0, 0, width, height, kWhite);
      draw(dc);
      // Finishes the document before pdftoppm opens it.
      EXPECT_TRUE(dc.EndDoc());
    }
    // With -singlefile the output is page.png, without a page number in the name.
    const std::string command =
        "pdftoppm -r 96 -png -singlefile '" + folder + "/page.pdf' '" + folder + "/page' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    picture = CBitmap::ReadPng(folder + "/page.png");
    break;
  }
  }
  return picture;
}

// Compares each channel on its own; in the packed value a difference of 1 in blue would count as
// 65536.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Destinations far wider than any surface Cairo can make: only the part on the device is drawn, and
// the device keeps drawing afterwards.
TEST(Blit, HugeDestinationsDrawTheirVisiblePartOnEveryTarget)
{
  constexpr COLORREF kLeft = RGB(200, 30, 30);
  constexpr COLORREF kRight = RGB(30, 30, 200);
  constexpr COLORREF kLater = RGB(0, 160, 0);
  // The two black pixels would start at x = 10050, beyond the 100-pixel device, so black in the
  // result means that the visible part was computed wrongly.
  CBitmap sourceBitmap = FilledBitmap(4, 1, kLeft);
  sourceBitmap.SetPixel(1, 0, kRight);
  sourceBitmap.SetPixel(2, 0, kBlack);
  sourceBitmap.SetPixel(3, 0, kBlack);
  CDC source = CDC::ForBitmap(sourceBitmap);
  // Each source pixel covers 10,000 device pixels; the first boundary falls at x = 50.
  const struct {
    const char* name;
    std::function<bool(CDC&)> blit;
    COLORREF left, right;
  } operations[] = {
      {"stretched copy", [&](CDC& dc) { return dc.StretchBlt(-9950, 0, 40000, 10, &source, 0, 0, 4, 1, SRCCOPY); },
       kLeft, kRight},
      {"stretched invert", [&](CDC& dc) { return dc.StretchBlt(-9950, 0, 40000, 10, &source, 0, 0, 4, 1, SRCINVERT); },
       kLeft ^ kWhite, kRight ^ kWhite},
      {"pattern fill",
       [](CDC& dc) {
         // The fill spans -20000 to 20000, so the brush colour covers both halves of the device.
         dc.SelectObject(CBrush(kRight));
         return dc.PatBlt(-20000, 0, 40000, 10, PATCOPY);
       },
       kRight, kRight},
  };
  const struct {
    const char* name;
    Target target;
    // Zero selects exact pixel counts below; otherwise single pixels are compared within this
    // tolerance.
    int tolerance;  // a PDF viewer smooths the edges between colours
  } targets[] = {
      {"bitmap", Target::Bitmap, 0},
      {"window", Target::Window, 0},
      {"recording", Target::Recording, 0},
      {"pdf", Target::Pdf, 8},
  };
  for (const auto& t : targets)
    for (const auto& op : operations) {
      SCOPED_TRACE(std::string(t.name) + ", " + op.name);
      const CBitmap picture = DrawOn(t.target, 100, 20, [&](CDC& dc) {
        EXPECT_TRUE(op.blit(dc));
        // A Cairo context that has run into an error ignores later drawing, so this fill shows
        // that the huge blit left the device usable.
        dc.FillSolidRect(0, 12, 100, 8, kLater);
      });
      // Stops here if the picture has another width, as the coordinates below assume 100 pixels.
      ASSERT_EQ(picture.Width(), 100);
      if (t.tolerance == 0) {
        EXPECT_EQ(CountPixels(picture, {0, 0, 50, 10}, op.left), 500);
        EXPECT_EQ(CountPixels(picture, {50, 0, 100, 10}, op.right), 500);
        // Rows 10 and 11 lie between the blit and the later fill, so they show that neither
        // spilled over: 100 * 2 = 200 white pixels.
        EXPECT_EQ(CountPixels(picture, {0, 10, 100, 12}, kWhite), 200);
        EXPECT_EQ(CountPixels(picture, {0, 12, 100, 20}, kLater), 800);
      } else {
        // The samples lie inside their areas, away from the smoothed colour boundary at x = 50.
        EXPECT_TRUE(Near(picture.GetPixel(25, 5), op.left, t.tolerance)) << std::hex << picture.GetPixel(25, 5);
        EXPECT_TRUE(Near(picture.GetPixel(75, 5), op.right, t.tolerance)) << std::hex << picture.GetPixel(75, 5);
        EXPECT_TRUE(Near(picture.GetPixel(50, 11), kWhite, t.tolerance)) << std::hex << picture.GetPixel(50, 11);
        EXPECT_TRUE(Near(picture.GetPixel(50, 16), kLater, t.tolerance)) << std::hex << picture.GetPixel(50, 16);
      }
    }
}

}  // namespace
