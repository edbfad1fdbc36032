// Each case is timed through the device context and by direct Cairo (or Pango) calls that draw the
// same picture; the ratio of the two times is the device context's overhead:
// - 10,000 mixed primitives (dashed cosmetic lines, wide polylines, hatched polygons, short texts);
// - a 2000 x 1500 24-bit picture zoomed 2x into a 1024 x 768 bitmap;
// - 1,000 short texts drawn, and 1,000 measured.
// A 4 x 4 picture stretched to 8000 x 8000 around a 20 x 20 bitmap is timed alone.

#include "gdi/dc/CDC.h"
#include "gdi/objects/Dib.h"
#include "gdi/text/PangoFont.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cstdint>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace {

// Bitmap and Cairo surface share this size, and random positions are drawn from it. DirectCairo
// compares its two pictures pixel by pixel over the whole area, so both sides must keep the same
// dimensions.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPrimitives = 10000;

// The number of points follows from the kind: two for a line, five for a polyline or polygon, one
// for a text. The painters index points[0] and points[1] unchecked, so a list built elsewhere must
// keep to this.
struct Primitive {
  int kind;  // 0 dashed line, 1 polyline, 2 hatched polygon, 3 text
  std::vector<POINT> points;
  COLORREF color;
};

// The C library's recurrence, so the picture is the same on every run.
struct Sequence {
  std::uint32_t state = 12345;
  // The limit must be above zero; the result runs from 0 to limit - 1. The unsigned product wraps
  // at 32 bits, which is well defined. From the seed 12345 the state becomes 2644521496, its
  // shifted and masked bits give 7584, and with a limit of 256 the call returns 160.
  int Next(int limit)
  {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF) % limit;
  }
};

// Built on the first call and handed out by reference afterwards, so both painters walk the same
// list in the same order. That order matters, since later shapes cover earlier ones.
const std::vector<Primitive>& Primitives()
{
  static const std::vector<Primitive> primitives = [] {
    std::vector<Primitive> list;
    Sequence random;
    for (int i = 0; i < kPrimitives; ++i) {
      Primitive p;
      p.kind = i % 4;
      p.color = RGB(random.Next(256), random.Next(256), random.Next(256));
      // The corner stays 100 pixels short of the edges and each point adds at most 99, so x
      // reaches at most 923 + 99 = 1022 and y at most 667 + 99 = 766. Every point lies inside the
      // bitmap, though a text may run past the edge.
      const int x = random.Next(kWidth - 100);
      const int y = random.Next(kHeight - 100);
      const int count = p.kind == 0 ? 2 : p.kind == 3 ? 1 : 5;
      for (int k = 0; k < count; ++k)
        p.points.push_back({x + random.Next(100), y + random.Next(100)});
      list.push_back(std::move(p));
    }
    return list;
  }();
  return primitives;
}

// Expects a context from MakeDeviceContext, because the font and the background mode are not set
// here. The white fill covers the previous iteration's picture, so each pass starts from the same
// ground.
void PaintThroughDeviceContext(CDC& dc)
{
  dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
  for (const Primitive& p : Primitives()) {
    switch (p.kind) {
    case 0:
      // A pen of width 0 is one pixel wide whatever the scale; the direct side strokes with width
      // 1 to match.
      dc.SelectObject(CPen(PS_DASH, 0, p.color));
      dc.MoveTo(p.points[0].x, p.points[0].y);
      dc.LineTo(p.points[1].x, p.points[1].y);
      break;
    case 1:
      dc.SelectObject(CPen(PS_SOLID, 3, p.color));
      dc.Polyline(p.points);
      break;
    case 2:
      // The outline is black and the primitive's own colour goes to the hatch, so pen and brush
      // must both be selected before the polygon is drawn.
      dc.SelectObject(CPen(PS_SOLID, 0, RGB(0, 0, 0)));
      dc.SelectObject(CBrush(HS_DIAGCROSS, p.color));
      dc.Polygon(p.points);
      break;
    default:
      dc.SetTextColor(p.color);
      dc.TextOut(p.points[0].x, p.points[0].y, "Ab12");
      break;
    }
  }
}

// The negative height asks for a 12-pixel character height rather than a cell height, matching the
// absolute size in DirectLayout. Transparent mode leaves the gaps of dashes and hatches and the
// ground behind texts unpainted, as the direct calls do.
CDC MakeDeviceContext(const CBitmap& bitmap)
{
  CDC dc = CDC::ForBitmap(bitmap);
  CFont font;
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, false, false, false, "Arial");
  dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  return dc;
}

// The bitmap and the context are set up once outside the loop, so only painting and one pixel read
// are timed. The read keeps the result of the drawing in use.
void ThroughDeviceContext(benchmark::State& state)
{
  CBitmap bitmap(kWidth, kHeight, 24);
  CDC dc = MakeDeviceContext(bitmap);
  for (auto _ : state) {
    PaintThroughDeviceContext(dc);
    benchmark::DoNotOptimize(bitmap.GetPixel(0, 0));
  }
  state.counters["primitives"] = kPrimitives;
}

void SetColor(cairo_t* cr, COLORREF c)
{
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The diagonal-cross tile written pixel by pixel into an 8 x 8 image, as the device context makes
// its hatch tiles.
cairo_pattern_t* HatchPattern(COLORREF color)
{
  // The caller owns the returned pattern and must destroy it. The pattern holds its own reference
  // to the tile, which is why the tile can be released before returning.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
  // without the pair it may work from stale contents.
  cairo_surface_flush(tile);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  // COLORREF keeps red in its low byte while ARGB32 wants it above green and blue, so the channels
  // are repacked: RGB(0x10, 0x20, 0x30) becomes 0xFF102030. Full alpha means the premultiplied
  // format needs no scaling.
  const std::uint32_t ink = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  // Each row inks two pixels, one per diagonal: row 2 inks columns 2 and 5. The others stay fully
  // transparent and let the picture below show through.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = x == y || x == 7 - y ? ink : 0;
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_surface_destroy(tile);
  return pattern;
}

// The caller releases the layout with g_object_unref. The layout copies the font description, so
// that can be freed here.
PangoLayout* DirectLayout(cairo_t* cr)
{
  PangoLayout* layout = pango_cairo_create_layout(cr);
  ApplyFontOptions(pango_layout_get_context(layout));
  PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
  // An absolute size is in device units, not points, and Pango counts 1024 units to the pixel, so
  // 12 pixels are passed as 12288.
  pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  return layout;
}

// Repeats PaintThroughDeviceContext primitive by primitive with plain Cairo calls, then, once the
// timing is over, measures how far the two pictures differ. A change to a pen, brush or font on
// one side needs its counterpart on the other.
void DirectCairo(benchmark::State& state)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  PangoLayout* layout = DirectLayout(cr);
  const double dash[] = {18, 6};
  for (auto _ : state) {
    SetColor(cr, RGB(255, 255, 255));
    cairo_paint(cr);
    for (const Primitive& p : Primitives()) {
      switch (p.kind) {
      case 0:
        // Width, cap, join and dash stay in the Cairo context from one primitive to the next, so a
        // case must set whatever an earlier one may have changed.
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, dash, 2, 0);
        SetColor(cr, p.color);
        // Cairo coordinates fall on pixel corners, so the half moves the stroke to pixel centres:
        // a vertical line at x = 10 runs along 10.5 and covers 10 to 11, exactly one column.
        cairo_move_to(cr, p.points[0].x + 0.5, p.points[0].y + 0.5);
        cairo_line_to(cr, p.points[1].x + 0.5, p.points[1].y + 0.5);
        cairo_stroke(cr);
        break;
      case 1:
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Turns off the dash pattern a dashed line left behind.
        cairo_set_dash(cr, nullptr, 0, 0);
        SetColor(cr, p.color);
        cairo_move_to(cr, p.points[0].x + 0.5, p.points[0].y + 0.5);
        for (std::size_t k = 1; k < p.points.size(); ++k)
          cairo_line_to(cr, p.points[k].x + 0.5, p.points[k].y + 0.5);
        cairo_stroke(cr);
        break;
      case 2: {
        cairo_pattern_t* hatch = HatchPattern(p.color);
        // The fill uses the corner coordinates without the half-pixel shift; only the outline
        // below is centred on pixels.
        cairo_move_to(cr, p.points[0].x, p.points[0].y);
        for (std::size_t k = 1; k < p.points.size(); ++k)
          cairo_line_to(cr, p.points[k].x, p.points[k].y);
        cairo_close_path(cr);
        // Even-odd matches GDI's default alternate polygon mode, which matters because five random
        // points often make a shape that crosses itself.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source(cr, hatch);
        cairo_fill(cr);
        cairo_pattern_destroy(hatch);
        // The dash is not reset here. Kinds follow each other as 0, 1, 2, 3, so a polyline has
        // just cleared it; reordering the list would dash these outlines.
        cairo_set_line_width(cr, 1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        SetColor(cr, RGB(0, 0, 0));
        // The fill consumed the path, so the outline has to be built again.
        cairo_move_to(cr, p.points[0].x + 0.5, p.points[0].y + 0.5);
        for (std::size_t k = 1; k < p.points.size(); ++k)
          cairo_line_to(cr, p.points[k].x + 0.5, p.points[k].y + 0.5);
        cairo_close_path(cr);
        cairo_stroke(cr);
        break;
      }
      default:
        SetColor(cr, p.color);
        pango_layout_set_text(layout, "Ab12", -1);
        // The current point is the layout's top left corner, as the reference point is for
        // TextOut's default alignment.
        cairo_move_to(cr, p.points[0].x, p.points[0].y);
        pango_cairo_show_layout(cr, layout);
        break;
      }
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
  }
  state.counters["primitives"] = kPrimitives;
  // How far the two pictures differ, so the comparison is known to be between like and like.
  CBitmap reference(kWidth, kHeight, 24);
  CDC dc = MakeDeviceContext(reference);
  PaintThroughDeviceContext(dc);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  // The stride is in bytes and the pixels are read as 32-bit words, hence the division by 4.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  int different = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The top byte of an RGB24 word is unused, so only the three colour bytes are taken for the
      // comparison.
      const std::uint32_t p = pixels[y * stride + x];
      different += reference.GetPixel(x, y) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  // The area is 786,432 pixels, so 7,864 differing ones give about 1 percent. The leading 100.0
  // keeps the division in floating point.
  state.counters["differing_pixels_percent"] = 100.0 * different / (kWidth * kHeight);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

constexpr int kPictureWidth = 2000;
constexpr int kPictureHeight = 1500;

// A 24-bit bottom-up picture with a different colour in every pixel.
const Dib& Picture()
{
  static const Dib picture = [] {
    BITMAPINFOHEADER header;
    header.biWidth = kPictureWidth;
    header.biHeight = kPictureHeight;
    header.biBitCount = 24;
    // Rows of a DIB are padded to a multiple of four bytes; 2000 x 3 = 6000 already is one, but
    // rows are still addressed through the stride.
    const std::size_t stride = Dib::StrideFor(kPictureWidth, 24);
    std::vector<std::uint8_t> rows(stride * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) {
        std::uint8_t* pixel = rows.data() + stride * y + x * 3;
        // The bytes are in blue, green, red order. The casts keep the low eight bits, so x = 300
        // stores 44 and the pattern repeats every 256 pixels.
        pixel[0] = static_cast<std::uint8_t>(x);
        pixel[1] = static_cast<std::uint8_t>(y);
        pixel[2] = static_cast<std::uint8_t>(x ^ y);
      }
    return *Dib::FromParts(header, {}, rows);
  }();
  return picture;
}

// The picture's top left quarter, zoomed twice, fills the bitmap.
void ZoomedPictureThroughDeviceContext(benchmark::State& state)
{
  CBitmap bitmap(kWidth, kHeight, 24);
  CDC dc = CDC::ForBitmap(bitmap);
  // This mode drops or repeats pixels without blending them, which the nearest filter does on the
  // Cairo side.
  dc.SetStretchBltMode(COLORONCOLOR);
  const Dib& picture = Picture();
  for (auto _ : state) {
    // The target is 4000 x 3000, but the bitmap shows only its first 1024 x 768, that is the
    // source's top left 512 x 384 pixels.
    dc.StretchDIBits(0, 0, kPictureWidth * 2, kPictureHeight * 2, 0, 0, kPictureWidth, kPictureHeight, picture,
                     SRCCOPY);
    benchmark::DoNotOptimize(bitmap.GetPixel(0, 0));
  }
}

void ZoomedPictureDirectCairo(benchmark::State& state)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  // The picture as an image surface, made once as a program keeping its pictures would.
  const Dib& dib = Picture();
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
  cairo_surface_flush(picture);
  for (int y = 0; y < kPictureHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture) +
                                                 y * cairo_image_surface_get_stride(picture));
    // The DIB's first row is the bottom one and Cairo's is the top one, so y = 0 reads row 1499.
    const std::uint8_t* from = dib.Bits().data() + dib.Stride() * (kPictureHeight - 1 - y);
    for (int x = 0; x < kPictureWidth; ++x)
      row[x] = 0xFF000000u | (from[x * 3 + 2] << 16) | (from[x * 3 + 1] << 8) | from[x * 3];
  }
  cairo_surface_mark_dirty(picture);
  for (auto _ : state) {
    // Without the save and restore the scale would build up over the iterations: 2, then 4, then
    // 8.
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, picture, 0, 0);
    // Setting a source surface makes a new pattern with the default filter, so the filter has to
    // be set after it on every pass.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // Copies the source over the target without blending, as SRCCOPY does.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
  }
  cairo_surface_destroy(picture);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// A 4 x 4 picture stretched to 8000 x 8000 with a 20 x 20 bitmap in its middle.
void TinyPictureStretchedHuge(benchmark::State& state)
{
  BITMAPINFOHEADER header;
  header.biWidth = 4;
  header.biHeight = 4;
  header.biBitCount = 24;
  std::vector<std::uint8_t> rows(Dib::StrideFor(4, 24) * 4, 0x80);
  const Dib picture = *Dib::FromParts(header, {}, rows);
  CBitmap bitmap(20, 20, 24);
  CDC dc = CDC::ForBitmap(bitmap);
  for (auto _ : state) {
    // The target runs from -3990 to 4009, so the bitmap sees its pixels 3990 to 4009, around the
    // centre, where four source pixels meet. Scaling the whole target first would take 256 MB at
    // four bytes a pixel, so the time shows whether work is limited to the visible part.
    dc.StretchDIBits(-3990, -3990, 8000, 8000, 0, 0, 4, 4, picture, SRCCOPY);
    benchmark::DoNotOptimize(bitmap.GetPixel(0, 0));
  }
}

constexpr int kTexts = 1000;

// Short labels as a scene carries them, each at its own place.
const std::vector<std::pair<POINT, std::string>>& Labels()
{
  static const std::vector<std::pair<POINT, std::string>> labels = [] {
    std::vector<std::pair<POINT, std::string>> list;
    // A fresh sequence starts from the same seed, so the labels do not depend on whether
    // Primitives was built before.
    Sequence random;
    for (int i = 0; i < kTexts; ++i)
      list.push_back({{random.Next(kWidth - 100), random.Next(kHeight - 20)}, "Station " + std::to_string(i) + "+20"});
    return list;
  }();
  return labels;
}

// Nothing is cleared between iterations here or in the Pango case, so the same labels land on the
// same pixels and the time is that of the text alone.
void TextOutThroughDeviceContext(benchmark::State& state)
{
  CBitmap bitmap(kWidth, kHeight, 24);
  CDC dc = MakeDeviceContext(bitmap);
  for (auto _ : state) {
    for (const auto& [at, text] : Labels())
      dc.TextOut(at.x, at.y, text);
    benchmark::DoNotOptimize(bitmap.GetPixel(0, 0));
  }
  state.counters["texts"] = kTexts;
}

void TextOutDirectPango(benchmark::State& state)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  PangoLayout* layout = DirectLayout(cr);
  for (auto _ : state) {
    for (const auto& [at, text] : Labels()) {
      pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
      cairo_move_to(cr, at.x, at.y);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
  }
  state.counters["texts"] = kTexts;
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Nothing is drawn; the widths are summed so that no measurement can be dropped as unused.
void TextExtentThroughDeviceContext(benchmark::State& state)
{
  CBitmap bitmap(kWidth, kHeight, 24);
  CDC dc = MakeDeviceContext(bitmap);
  for (auto _ : state) {
    long total = 0;
    for (const auto& [at, text] : Labels())
      total += dc.GetTextExtent(text).cx;
    benchmark::DoNotOptimize(total);
  }
  state.counters["texts"] = kTexts;
}

void TextExtentDirectPango(benchmark::State& state)
{
  // The layout needs a Cairo context, but measuring paints nothing, so one pixel is enough.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = DirectLayout(cr);
  for (auto _ : state) {
    long total = 0;
    for (const auto& [at, text] : Labels()) {
      pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      // Extents come in Pango units and the division drops the fraction: 51,700 units count as 50
      // pixels.
      total += logical.width / PANGO_SCALE;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["texts"] = kTexts;
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

// Each device context case is followed by its direct counterpart. No counter holds their ratio, so
// it has to be worked out from the two reported times.
BENCHMARK(ThroughDeviceContext)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomedPictureThroughDeviceContext)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomedPictureDirectCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyPictureStretchedHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(TextOutThroughDeviceContext)->Unit(benchmark::kMillisecond);
BENCHMARK(TextOutDirectPango)->Unit(benchmark::kMillisecond);
BENCHMARK(TextExtentThroughDeviceContext)->Unit(benchmark::kMillisecond);
BENCHMARK(TextExtentDirectPango)->Unit(benchmark::kMillisecond);
