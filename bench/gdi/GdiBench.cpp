// The same 10,000 mixed primitives (dashed cosmetic lines, wide polylines, hatched polygons, short
// texts) painted once through the device context and once by direct Cairo calls on a surface of
// the same size; the ratio of the two times is the device context's overhead.

#include "gdi/CDC.h"
#include "gdi/PangoFont.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cstdint>
#include <pango/pangocairo.h>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPrimitives = 10000;

struct Primitive {
  int kind;  // 0 dashed line, 1 polyline, 2 hatched polygon, 3 text
  std::vector<POINT> points;
  COLORREF color;
};

// The C library's recurrence, so the picture is the same on every run.
struct Sequence {
  std::uint32_t state = 12345;
  int Next(int limit)
  {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF) % limit;
  }
};

const std::vector<Primitive>& Primitives()
{
  static const std::vector<Primitive> primitives = [] {
    std::vector<Primitive> list;
    Sequence random;
    for (int i = 0; i < kPrimitives; ++i) {
      Primitive p;
      p.kind = i % 4;
      p.color = RGB(random.Next(256), random.Next(256), random.Next(256));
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

void PaintThroughDeviceContext(CDC& dc)
{
  dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
  for (const Primitive& p : Primitives()) {
    switch (p.kind) {
    case 0:
      dc.SelectObject(CPen(PS_DASH, 0, p.color));
      dc.MoveTo(p.points[0].x, p.points[0].y);
      dc.LineTo(p.points[1].x, p.points[1].y);
      break;
    case 1:
      dc.SelectObject(CPen(PS_SOLID, 3, p.color));
      dc.Polyline(p.points);
      break;
    case 2:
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

CDC MakeDeviceContext(const CBitmap& bitmap)
{
  CDC dc = CDC::ForBitmap(bitmap);
  CFont font;
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, false, false, false, "Arial");
  dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  return dc;
}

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

cairo_pattern_t* HatchPattern(COLORREF color)
{
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(tile);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetColor(cr, color);
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, i, i, 1, 1);
    cairo_rectangle(cr, 7 - i, i, 1, 1);
  }
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_surface_destroy(tile);
  return pattern;
}

void DirectCairo(benchmark::State& state)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  ApplyFontOptions(pango_layout_get_context(layout));
  PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
  pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  const double dash[] = {18, 6};
  for (auto _ : state) {
    SetColor(cr, RGB(255, 255, 255));
    cairo_paint(cr);
    for (const Primitive& p : Primitives()) {
      switch (p.kind) {
      case 0:
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, dash, 2, 0);
        SetColor(cr, p.color);
        cairo_move_to(cr, p.points[0].x + 0.5, p.points[0].y + 0.5);
        cairo_line_to(cr, p.points[1].x + 0.5, p.points[1].y + 0.5);
        cairo_stroke(cr);
        break;
      case 1:
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_dash(cr, nullptr, 0, 0);
        SetColor(cr, p.color);
        cairo_move_to(cr, p.points[0].x + 0.5, p.points[0].y + 0.5);
        for (std::size_t k = 1; k < p.points.size(); ++k)
          cairo_line_to(cr, p.points[k].x + 0.5, p.points[k].y + 0.5);
        cairo_stroke(cr);
        break;
      case 2: {
        cairo_pattern_t* hatch = HatchPattern(p.color);
        cairo_move_to(cr, p.points[0].x, p.points[0].y);
        for (std::size_t k = 1; k < p.points.size(); ++k)
          cairo_line_to(cr, p.points[k].x, p.points[k].y);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source(cr, hatch);
        cairo_fill(cr);
        cairo_pattern_destroy(hatch);
        cairo_set_line_width(cr, 1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        SetColor(cr, RGB(0, 0, 0));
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
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  int different = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t p = pixels[y * stride + x];
      different += reference.GetPixel(x, y) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  state.counters["differing_pixels_percent"] = 100.0 * different / (kWidth * kHeight);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

BENCHMARK(ThroughDeviceContext)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectCairo)->Unit(benchmark::kMillisecond);
