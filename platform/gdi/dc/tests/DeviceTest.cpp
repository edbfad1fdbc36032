/*
 * Draws through CDC on bitmaps, recordings, PDF and PostScript documents, a borrowed cairo context
 * and the buffers of an overlay, and checks that they agree or answer as their kind should. One
 * reference page serves as the common picture: it goes straight to a bitmap, into a recording that
 * is replayed, and into PDF files that an external pdftoppm turns back into pixels, so that tool
 * must be installed. Drawing has to be ended first, by closing the recording or the document,
 * before its output is compared. Files land in folders named by TestOutputFolder.
 */
#include "gdi/dc/FeedbackOverlay.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/tests/GdiTestSupport.h"
#include "tests/support/PdfFileFacts.h"

#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Page size in device units. At 96 units an inch it is 400 / 96 by 300 / 96 inches, so a PDF
// rendered at 96 dpi comes back at exactly 400 by 300 pixels.
constexpr int kPageWidth = 400;
constexpr int kPageHeight = 300;

// A page of primitives in logical units: lines and dashes, figures with every kind of brush, arcs,
// a gradient and text.
void DrawReferencePage(CDC& dc)
{
  // The comparison visits each pixel of the page, so the ground is painted here rather than left
  // to what a new device happens to hold.
  dc.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
  dc.SelectObject(CPen(PS_DASH, 0, RGB(0, 0, 160)));
  dc.SetBkMode(TRANSPARENT);
  // The lines grow steeper one by one: the first stays at y = 10, the last falls from 42 to 54,
  // which puts the dashes on level and sloping lines alike.
  for (int i = 0; i < 5; ++i) {
    dc.MoveTo(10, 10 + i * 8);
    dc.LineTo(190, 10 + i * 8 + i * 3);
  }
  dc.SelectObject(CPen(PS_SOLID, 4, RGB(200, 0, 0)));
  const POINT zigzag[] = {{210, 20}, {250, 50}, {290, 20}, {330, 50}, {370, 20}};
  dc.Polyline(zigzag);
  dc.SelectObject(CPen(PS_SOLID, 0, RGB(0, 0, 0)));
  // Opaque mode gives the gaps of the hatch below the pale yellow background colour; left
  // transparent, they would show the white page.
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(RGB(255, 255, 200));
  dc.SelectObject(CBrush(HS_DIAGCROSS, RGB(0, 128, 0)));
  dc.Rectangle(10, 70, 110, 150);
  dc.SelectObject(CBrush(RGB(255, 160, 0)));
  dc.Ellipse(130, 70, 250, 150);
  dc.SelectObject(CBrush(RGB(120, 0, 160)));
  // The outline crosses itself, so the fill mode decides about the middle: WINDING fills it, while
  // ALTERNATE would leave a hole there.
  const POINT star[] = {{320, 65}, {345, 150}, {275, 95}, {365, 95}, {295, 150}};
  dc.SetPolyFillMode(WINDING);
  dc.Polygon(star);
  dc.SelectStockObject(NULL_BRUSH);
  dc.RoundRect(10, 170, 110, 230, 20, 20);
  // The box is centred on (190, 230), the start ray points right and the end ray up. Joined
  // counterclockwise, the default direction, they give the top right quarter; the hollow brush has
  // no part in an arc.
  dc.Arc(130, 170, 250, 290, 250, 230, 190, 170);
  dc.SelectObject(CBrush(RGB(0, 160, 160)));
  dc.Pie(270, 170, 390, 290, 390, 230, 330, 170);
  // Vertex colours have 16 bits a channel, 0xFF00 being full strength: red at x = 10 runs to blue
  // at x = 110.
  const TRIVERTEX vertices[] = {{10, 240, 0xFF00, 0, 0, 0}, {110, 290, 0, 0, 0xFF00, 0}};
  const GRADIENT_RECT rect{0, 1};
  dc.GradientFill(vertices, std::span(&rect, 1), GRADIENT_FILL_RECT_H);
  CFont font;
  font.CreateFont(-18, 0, 0, 0, FW_BOLD, false, true, false, "Arial");
  dc.SelectObject(font);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_LEFT | TA_BASELINE);
  dc.TextOut(140, 160, "Scene 1: Main St");
}

// Fraction of pixels whose colour differs in some channel by more than `tolerance`.
double DifferentFraction(const CBitmap& a, const CBitmap& b, int tolerance)
{
  // The size is taken from `a`, so `b` must be at least as large. An empty `a` gives 0 / 0, which
  // is not a number and fails a comparison in the caller.
  int different = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const COLORREF p = a.GetPixel(x, y);
      const COLORREF q = b.GetPixel(x, y);
      if (std::abs(GetRValue(p) - GetRValue(q)) > tolerance || std::abs(GetGValue(p) - GetGValue(q)) > tolerance ||
          std::abs(GetBValue(p) - GetBValue(q)) > tolerance)
        ++different;
    }
  return static_cast<double>(different) / (a.Width() * a.Height());
}

// The directly drawn bitmap is the yardstick, and the allowance grows with the distance of the
// route: none for the PNG round trip, 240 of the 120000 pixels for the replay, 7200 for a PDF
// rendered by another program.
TEST(Devices, ReferencePageAgreesAcrossBitmapRecordingAndPdf)
{
  const std::string folder = TestOutputFolder("gdi-reference");
  CBitmap direct(kPageWidth, kPageHeight, 24);
  {
    CDC dc = CDC::ForBitmap(direct);
    DrawReferencePage(dc);
  }
  const std::string png = folder + "/page.png";
  ASSERT_TRUE(direct.WritePng(png));
  const CBitmap read = CBitmap::ReadPng(png);
  ASSERT_TRUE(read.IsValid());
  EXPECT_EQ(DifferentFraction(direct, read, 0), 0.0);

  CDC recorder = CDC::ForRecording(kPageWidth, kPageHeight, 96);
  DrawReferencePage(recorder);
  // Closing hands the picture over to the metafile and ends the recorder, which is why the
  // recorder must answer invalid from here on.
  const Metafile metafile = recorder.CloseRecording();
  ASSERT_TRUE(metafile.IsValid());
  EXPECT_FALSE(recorder.IsValid());
  CBitmap replayed(kPageWidth, kPageHeight, 24);
  {
    CDC dc = CDC::ForBitmap(replayed);
    // The destination is as large as the recording, so the replay is not scaled and can be
    // compared pixel by pixel.
    ASSERT_TRUE(dc.PlayMetafile(metafile, {0, 0, kPageWidth, kPageHeight}));
  }
  ASSERT_TRUE(replayed.WritePng(folder + "/replayed.png"));
  EXPECT_LT(DifferentFraction(direct, replayed, 24), 0.002);

  const std::string pdf = folder + "/page.pdf";
  {
    CDC dc = CDC::ForDocument(DeviceKind::Pdf, pdf, kPageWidth / 96.0, kPageHeight / 96.0, 96);
    ASSERT_TRUE(dc.IsValid());
    DrawReferencePage(dc);
    // The document must be ended before pdftoppm opens it, since a PDF is complete only once its
    // closing tables are written.
    ASSERT_TRUE(dc.EndDoc());
  }
  ASSERT_TRUE(metafile.WritePdf(folder + "/metafile.pdf"));
  ASSERT_TRUE(metafile.WriteSvg(folder + "/metafile.svg"));
  for (const char* name : {"page", "metafile"}) {
    // With -singlefile the output name gets no page number, so "page" yields "page-pdf.png". Error
    // output is dropped, and a missing tool shows up as a nonzero status just like a failed
    // rendering.
    const std::string command = "pdftoppm -r 96 -png -singlefile '" + folder + "/" + name + ".pdf' '" + folder + "/" +
                                name + "-pdf' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << name;
    const CBitmap rendered = CBitmap::ReadPng(folder + "/" + name + "-pdf.png");
    ASSERT_EQ(rendered.Width(), kPageWidth) << name;
    ASSERT_EQ(rendered.Height(), kPageHeight) << name;
    // A PDF viewer smooths edges, so only the picture's placement is compared.
    EXPECT_LT(DifferentFraction(direct, rendered, 96), 0.06) << name;
  }
}

// Cairo's SVG backend keeps a reference to the recording it draws from; an export must not leave the
// recording with an owner more, or it is never freed.
TEST(Devices, MetafileExportsLeaveTheRecordingWithItsOwners)
{
  const std::string folder = TestOutputFolder("gdi-export");
  CDC recorder = CDC::ForRecording(kPageWidth, kPageHeight, 96);
  DrawReferencePage(recorder);
  const Metafile metafile = recorder.CloseRecording();
  ASSERT_TRUE(metafile.IsValid());
  // Counted before the first export and compared after each one; the repeated SVG export also
  // covers a reference left behind by an earlier run.
  const unsigned owners = cairo_surface_get_reference_count(metafile.Surface());
  const struct {
    const char* name;
    bool (Metafile::*write)(const std::string&) const;
  } exports[] = {
      {"svg", &Metafile::WriteSvg},
      {"svg again", &Metafile::WriteSvg},
      {"pdf", &Metafile::WritePdf},
  };
  for (const auto& e : exports) {
    ASSERT_TRUE((metafile.*e.write)(folder + "/" + e.name)) << e.name;
    // A backend can report success and still write a nearly empty file, so the size has to show
    // that the drawing is in it.
    EXPECT_GT(std::filesystem::file_size(folder + "/" + e.name), 1000u) << e.name;
    EXPECT_EQ(cairo_surface_get_reference_count(metafile.Surface()), owners) << e.name;
  }
}

// The expected sizes follow from pixels and resolution: 100 pixels at 120 dpi are 21.2 mm,
// answered as 21; 8.5 inches at 600 dpi are 5100 units and 215.9 mm, answered as 216. Above 8 bits
// a pixel the number of colours is -1.
TEST(Devices, CapabilitiesFollowTheDevice)
{
  const std::string folder = TestOutputFolder("gdi-caps");
  CBitmap mono(100, 50, 1);
  CBitmap colour(100, 50, 24);
  CDC monoDc = CDC::ForBitmap(mono);
  CDC colourDc = CDC::ForBitmap(colour, 120);
  CDC printer = CDC::ForDocument(DeviceKind::PostScript, folder + "/page.ps", 8.5, 11, 600);
  CDC recording = CDC::ForRecording(640, 480, 96);
  const struct {
    const char* name;
    const CDC* dc;
    int index;
    int value;
  } cases[] = {
      {"mono bits", &monoDc, BITSPIXEL, 1},
      {"mono colours", &monoDc, NUMCOLORS, 2},
      {"colour bits", &colourDc, BITSPIXEL, 24},
      {"colour colours", &colourDc, NUMCOLORS, -1},
      {"colour dpi", &colourDc, LOGPIXELSY, 120},
      {"colour width", &colourDc, HORZRES, 100},
      {"colour mm", &colourDc, HORZSIZE, 21},
      {"display", &colourDc, TECHNOLOGY, DT_RASDISPLAY},
      {"printer", &printer, TECHNOLOGY, DT_RASPRINTER},
      {"printer dpi", &printer, LOGPIXELSX, 600},
      {"printer width", &printer, HORZRES, 5100},
      {"printer height", &printer, VERTRES, 6600},
      {"printer mm", &printer, HORZSIZE, 216},
      {"metafile", &recording, TECHNOLOGY, DT_METAFILE},
      {"metafile height", &recording, VERTRES, 480},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.dc->GetDeviceCaps(c.index), c.value) << c.name;
  EXPECT_TRUE(colourDc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHDIB);
  // A bitmap is no document kind, and a path whose folder is missing cannot be opened; both give
  // an invalid context instead of an exception.
  EXPECT_FALSE(CDC::ForDocument(DeviceKind::Bitmap, folder + "/x", 1, 1).IsValid());
  EXPECT_FALSE(CDC::ForDocument(DeviceKind::Pdf, "/nonexistent-folder/x.pdf", 1, 1).IsValid());
}

TEST(Devices, EachDocumentPageTakesTheSizeSetBeforeIt)
{
  const std::string pdf = TestOutputFolder("gdi-page-sizes") + "/pages.pdf";
  // At 600 dpi the margins of 0.25 inch take 150 units on either side, hence the 300 missing from
  // HORZRES below, and the 0.2 inch at the top is the offset of 120.
  CDC dc = CDC::ForDocument(DeviceKind::Pdf, pdf, 8.5, 11, 600, DeviceMargins{0.25, 0.2, 0.25, 0.2});
  dc.Rectangle(0, 0, 600, 600);
  ASSERT_TRUE(dc.EndPage());
  // The second page turned: the device answers its size, the border stays.
  ASSERT_TRUE(dc.SetNextPageSize(11, 8.5));
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 6600);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 5100);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 6600 - 300);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 120);
  dc.Rectangle(0, 0, 600, 600);
  ASSERT_TRUE(dc.EndDoc());
  const std::vector<PdfPageSize> sizes = PdfInfoPageSizes(pdf);
  ASSERT_EQ(sizes.size(), 2u);
  // PDF sizes are in points, 72 to the inch: 8.5 by 11 inches are 612 by 792, and the turned page
  // swaps them. The first page keeps its size although the next was changed before the document
  // ended.
  EXPECT_DOUBLE_EQ(sizes[0].widthPoints, 612);
  EXPECT_DOUBLE_EQ(sizes[0].heightPoints, 792);
  EXPECT_DOUBLE_EQ(sizes[1].widthPoints, 792);
  EXPECT_DOUBLE_EQ(sizes[1].heightPoints, 612);

  CBitmap bitmap(10, 10, 24);
  CDC screen = CDC::ForBitmap(bitmap);
  EXPECT_FALSE(screen.SetNextPageSize(11, 8.5)) << "only documents have pages";
  CDC other = CDC::ForDocument(DeviceKind::PostScript, TestOutputFolder("gdi-page-sizes") + "/p.ps", 8.5, 11);
  EXPECT_FALSE(other.SetNextPageSize(0, 8.5)) << "no empty page";
}

// A leading byte of 0x02 marks a colour as palette-relative and is dropped from the answer, so
// 0x02123456 comes back as 0x123456. A one-bit device has just black and white to choose from.
TEST(Devices, NearestColourAndPaletteRelativeColours)
{
  CBitmap mono(4, 4, 1);
  CBitmap colour(4, 4, 32);
  CDC monoDc = CDC::ForBitmap(mono);
  CDC colourDc = CDC::ForBitmap(colour);
  const struct {
    const char* name;
    const CDC* dc;
    COLORREF asked;
    COLORREF nearest;
  } cases[] = {
      {"colour grey", &colourDc, 0xE2E2E2, 0xE2E2E2},
      {"colour palette-relative", &colourDc, 0x02123456, 0x123456},
      {"mono light", &monoDc, 0xC0C0C0, 0xFFFFFF},
      {"mono dark", &monoDc, 0x404040, 0x000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.dc->GetNearestColor(c.asked), c.nearest) << c.name;

  // Palette-relative white (what transparent becomes on its way to the device) is white, not
  // "no colour".
  colourDc.SetBkColor(0x02FFFFFF);
  EXPECT_EQ(colourDc.GetBkColor(), 0xFFFFFFu);
  // The black ground makes a white brush that was taken for "no colour" visible as pixels that
  // stay black.
  colourDc.FillSolidRect(0, 0, 4, 4, 0x000000);
  colourDc.SelectObject(CBrush(0x02FFFFFF));
  colourDc.SelectStockObject(NULL_PEN);
  // Without a pen the fill ends one pixel short of the right and bottom edges, so 5 covers the
  // four columns and rows.
  colourDc.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(colourDc.GetPixel(1, 1), 0xFFFFFFu);
}

TEST(Devices, DocumentPagesUseTheDeviceResolution)
{
  const std::string folder = TestOutputFolder("gdi-pages");
  const std::string pdf = folder + "/two.pdf";
  {
    CDC dc = CDC::ForDocument(DeviceKind::Pdf, pdf, 2, 1, 600);
    dc.SelectObject(CBrush(RGB(0, 0, 0)));
    // Two inches by one at 600 dpi are 1200 by 600 units. Rendered at 10 dpi the page is 20 by 10
    // pixels, where x = 5 samples the left half and x = 15 the right. The brush selected here
    // still serves the second page.
    dc.Rectangle(0, 0, 600, 600);  // the left half of the page
    ASSERT_TRUE(dc.EndPage());
    dc.Rectangle(600, 0, 1200, 600);  // the right half
    ASSERT_TRUE(dc.EndPage());
    ASSERT_TRUE(dc.EndDoc());
  }
  const std::string command = "pdftoppm -r 10 -png '" + pdf + "' '" + folder + "/p' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const CBitmap first = CBitmap::ReadPng(folder + "/p-1.png");
  const CBitmap second = CBitmap::ReadPng(folder + "/p-2.png");
  ASSERT_EQ(first.Width(), 20);
  EXPECT_EQ(first.GetPixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(first.GetPixel(15, 5), RGB(255, 255, 255));
  EXPECT_EQ(second.GetPixel(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(second.GetPixel(15, 5), RGB(0, 0, 0));
  EXPECT_FALSE(std::filesystem::exists(folder + "/p-3.png")) << "ending the document adds no blank page";
}

TEST(Devices, EndDocReportsAContextThatFellIntoError)
{
  const std::string folder = TestOutputFolder("gdi-error");
  CDC dc = CDC::ForDocument(DeviceKind::Pdf, folder + "/lost.pdf", 1, 1, 96);
  ASSERT_TRUE(dc.IsValid());
  // A transform that cannot be inverted puts the context in error for good; nothing drawn after reaches
  // the file. (Not a refused surface as source: cairo 1.16 leaks the pattern it makes for one.)
  cairo_scale(dc.CairoContext(), 0, 0);
  ASSERT_NE(cairo_status(dc.CairoContext()), CAIRO_STATUS_SUCCESS);
  dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 0));
  // Cairo calls on a failed context do nothing and report nothing themselves, so ending the
  // document is where the loss has to surface.
  EXPECT_FALSE(dc.EndDoc());
}

TEST(Devices, WindowContextIsLeftAsItWasHandedIn)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 50, 50);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The clip and the odd line width are marks the caller would miss if the device context did not
  // put them back.
  cairo_rectangle(cr, 0, 0, 40, 40);
  cairo_clip(cr);
  cairo_set_line_width(cr, 7);
  {
    CDC dc = CDC::ForWindow(cr, 50, 50);
    ASSERT_TRUE(dc.IsValid());
    dc.SelectObject(CBrush(RGB(255, 0, 0)));
    dc.SelectStockObject(NULL_PEN);
    // The device's clip narrows the window's: 10..50 within 0..40 leaves 10..40 to be painted,
    // though the rectangle covers the whole surface.
    dc.IntersectClipRect(10, 10, 50, 50);
    dc.Rectangle(0, 0, 51, 51);
    EXPECT_EQ(dc.GetPixel(20, 20), CLR_INVALID) << "window pixels are not read back";
  }
  EXPECT_EQ(cairo_get_line_width(cr), 7);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x1, 40);
  // Pixels read straight from the surface's memory are reliable only after a flush. The stride is
  // in bytes, so it is divided by four to index 32-bit pixels.
  cairo_surface_flush(surface);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  // The top byte of this format is undefined and masked off. Red is the high colour byte here, the
  // reverse of COLORREF.
  EXPECT_EQ(pixels[20 * stride + 20] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels[5 * stride + 5] & 0xFFFFFF, 0xFFFFFFu) << "outside the device's own clip";
  EXPECT_EQ(pixels[45 * stride + 45] & 0xFFFFFF, 0xFFFFFFu) << "outside the window's clip";
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(Overlay, FeedbackIsErasedFromTheBackBuffer)
{
  FeedbackOverlay overlay(80, 60);
  overlay.Scene().FillSolidRect(0, 0, 80, 60, RGB(240, 240, 240));
  overlay.Scene().SelectObject(CBrush(RGB(0, 90, 200)));
  overlay.Scene().Rectangle(20, 10, 60, 50);
  overlay.CommitScene();
  // Front holds the scene with feedback on it, Back the scene alone, so equality means that no
  // feedback is left.
  auto sameAsScene = [&] {
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x)
        if (overlay.Front().GetPixel(x, y) != overlay.Back().GetPixel(x, y))
          return false;
    return true;
  };
  ASSERT_TRUE(sameAsScene());
  CDC& feedback = overlay.Feedback();
  // R2_NOT inverts what is there whatever the pen's colour, so drawing the same figure again
  // undoes it.
  feedback.SetROP2(R2_NOT);
  feedback.SelectStockObject(NULL_BRUSH);
  feedback.SelectObject(CPen(PS_DOT, 0, 0));
  // A rubber band drawn, erased by drawing it again, drawn elsewhere, then erased from the buffer.
  feedback.Rectangle(5, 5, 70, 40);
  EXPECT_FALSE(sameAsScene());
  feedback.Rectangle(5, 5, 70, 40);
  EXPECT_TRUE(sameAsScene());
  feedback.Rectangle(10, 20, 75, 55);
  // A copying pen overwrites the pixels, so redrawing cannot remove this line; the scene has to
  // come from the back buffer.
  feedback.SetROP2(R2_COPYPEN);
  feedback.SelectObject(CPen(PS_SOLID, 3, RGB(255, 0, 0)));
  feedback.MoveTo(0, 0);
  feedback.LineTo(79, 59);
  EXPECT_FALSE(sameAsScene());
  overlay.Erase();
  EXPECT_TRUE(sameAsScene());

  cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 60);
  cairo_t* cr = cairo_create(window);
  overlay.Present(cr);
  cairo_surface_flush(window);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(window));
  // Pixel (40, 30) lies inside the scene's rectangle and on the path of the erased red line, so
  // the blue of the brush proves both the scene and the erasure.
  EXPECT_EQ(pixels[30 * (cairo_image_surface_get_stride(window) / 4) + 40] & 0xFFFFFF, 0x005AC8u);
  cairo_destroy(cr);
  cairo_surface_destroy(window);
}

TEST(Devices, BoundsCollectWhatWasDrawn)
{
  CBitmap bitmap = FilledBitmap(100, 100);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetBoundsRect(nullptr, DCB_ENABLE | DCB_RESET);
  RECT bounds;
  EXPECT_EQ(dc.GetBoundsRect(bounds, 0), DCB_RESET);
  dc.Rectangle(10, 20, 30, 40);
  dc.SetPixel(70, 5, 0);
  EXPECT_EQ(dc.GetBoundsRect(bounds, DCB_RESET), DCB_SET);
  // The box joins the rectangle with the pixel at (70, 5), which counts as 70..71 by 5..6; right
  // and bottom are exclusive. The DCB_RESET in the call before empties the collection after it is
  // read, as the next call shows.
  EXPECT_EQ(bounds, (RECT{10, 5, 71, 40}));
  EXPECT_EQ(dc.GetBoundsRect(bounds, 0), DCB_RESET);
}

}  // namespace
