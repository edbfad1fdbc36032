// Strokes of thin (cosmetic) pens, lit pixel by pixel by the rules in CosmeticLine.h rather than
// stroked by Cairo, so lines meet, dash and combine under bitwise drawing modes as on a raster
// display.

#include "gdi/dc/CDCImpl.h"
#include "gdi/raster/CosmeticLine.h"
#include "gdi/raster/PixelAccess.h"
#include "gdi/raster/RasterOps.h"

#include <algorithm>

namespace {

// The figure's outline flattened into polylines through whole device pixels; a closed figure's
// polyline ends at its first point again.
std::vector<std::vector<POINT>> Polylines(cairo_t* cr, const FigureBuilder& build)
{
  cairo_new_path(cr);
  build(cr, true);
  cairo_path_t* flat = cairo_copy_path_flat(cr);
  cairo_new_path(cr);
  std::vector<std::vector<POINT>> lines;
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t* data = &flat->data[i];
    if (data->header.type == CAIRO_PATH_MOVE_TO || lines.empty())
      lines.emplace_back();
    if (data->header.type == CAIRO_PATH_MOVE_TO || data->header.type == CAIRO_PATH_LINE_TO)
      lines.back().push_back({RoundNearest(data[1].point.x), RoundNearest(data[1].point.y)});
    else if (data->header.type == CAIRO_PATH_CLOSE_PATH && !lines.back().empty())
      lines.back().push_back(lines.back().front());
  }
  cairo_path_destroy(flat);
  return lines;
}

}  // namespace

void CDC::Impl::StrokeCosmetic(const FigureBuilder& build)
{
  std::vector<int> lengths;
  for (double length : PenRhythm())
    lengths.push_back(std::max(0, RoundNearest(length)));
  LineRhythm rhythm(lengths);
  const bool gapsShown = !lengths.empty() && state.bkMode == OPAQUE;
  std::vector<POINT> dashes;
  std::vector<POINT> gaps;
  const auto light = [&](int x, int y) {
    if (rhythm.Next())
      dashes.push_back({x, y});
    else if (gapsShown)
      gaps.push_back({x, y});
  };
  // Lines are walked across the surface and a pixel beyond its edges only: one reaching far outside
  // (a stored figure at a high zoom) would otherwise cost a step and a point per pixel of its length.
  const bool sized = width > 0 && height > 0;
  const RECT area{-1, -1, width + 1, height + 1};
  for (const std::vector<POINT>& line : Polylines(cr, build))
    for (std::size_t k = 1; k < line.size(); ++k) {
      if (sized)
        WalkCosmeticLineWithin(line[k - 1], line[k], area, light, [&](std::int64_t n) { rhythm.Skip(n); });
      else
        WalkCosmeticLine(line[k - 1], line[k], light);
    }
  PlotPixels(gaps, state.bkColor);
  PlotPixels(dashes, state.pen.Color());
}

void CDC::Impl::PlotPixels(std::vector<POINT>& pixels, COLORREF color)
{
  if (pixels.empty())
    return;
  if (boundsEnabled) {
    RECT box{pixels[0].x, pixels[0].y, pixels[0].x, pixels[0].y};
    for (const POINT& p : pixels)
      box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    AddBounds(box.left, box.top, box.right + 1, box.bottom + 1);
  }
  const COLORREF shown = DeviceColor(color);
  if (PixelExact()) {
    const std::uint32_t pen = PixelAccess::FromColorRef(shown);
    PixelAccess access(surface);
    for (const POINT& p : pixels)
      if (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height &&
          (!state.clip.IsValid() || state.clip.PtInRegion(p.x, p.y))) {
        std::uint32_t& to = access.Row(p.y)[p.x];
        to = ApplyRop2(state.rop2, pen, to);
      }
    access.Commit();
    return;
  }
  // Elsewhere each row's runs of pixels become rectangles filled at once, so a bitwise mode's
  // operator meets every pixel once.
  std::sort(pixels.begin(), pixels.end(), [](POINT a, POINT b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  cairo_new_path(cr);
  for (std::size_t start = 0, end = 0; start < pixels.size(); start = end) {
    end = start + 1;
    while (end < pixels.size() && pixels[end].y == pixels[start].y && pixels[end].x == pixels[end - 1].x + 1)
      ++end;
    cairo_rectangle(cr, pixels[start].x, pixels[start].y, static_cast<double>(end - start), 1);
  }
  SetSourceColor(cr, ApplyRop2Operator(cr, shown));
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}
