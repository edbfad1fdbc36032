// How the device context turns its selected objects and drawing mode into Cairo sources, line styles
// and operators, and how bitwise drawing modes are applied to a bitmap's pixels.

#include "gdi/dc/CDCImpl.h"
#include "gdi/raster/PixelAccess.h"
#include "gdi/raster/RasterOps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Paint sends a figure down one of several routes. With a path open, the outline is appended to
// the stored operations, which ReplayPath and FlattenedPath turn back into a Cairo path or
// polygons. Otherwise the brush fills first and the pen strokes on top. On a bitmap, fills and
// Cairo strokes in a mode other than plain copying go to a scratch surface between BeginScratch
// and EndScratch, which combines them pixel by pixel; elsewhere ApplyRop2Operator picks a Cairo
// operator close to the mode. Hatch and bitmap brushes become repeating patterns held in two
// caches.
constexpr std::size_t kMaxCachedPatterns = 64;

// Dash rhythms of thin styled pens, in device pixels.
constexpr std::array<double, 2> kDash{18, 6};
constexpr std::array<double, 2> kDot{3, 3};
// Lengths alternate lit and unlit, starting lit: 9 on, 6 off, 3 on, 6 off, repeating after 24
// pixels.
constexpr std::array<double, 4> kDashDot{9, 6, 3, 6};
constexpr std::array<double, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
constexpr std::array<double, 2> kAlternate{1, 1};

// Uses the colour as it stands, without DeviceColor, for callers that have already mapped it and
// perhaps inverted it for a drawing mode.
void SetRgb(cairo_t* target, COLORREF color)
{
  cairo_set_source_rgb(target, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// Tells whether a hatch line crosses a pixel of the 8 by 8 tile, with `x` and `y` from 0 to 7. The
// lines lie so that they join when the tile repeats: the pixel (2, 2) is on the HS_FDIAGONAL line
// and (2, 5) on the HS_BDIAGONAL one.
bool HatchPixel(int hatch, int x, int y)
{
  switch (hatch) {
  case HS_HORIZONTAL:
    return y == 7;
  case HS_VERTICAL:
    return x == 7;
  case HS_FDIAGONAL:
    return x == y;
  case HS_BDIAGONAL:
    return x == 7 - y;
  case HS_CROSS:
    return x == 7 || y == 7;
  case HS_DIAGCROSS:
    return x == y || x == 7 - y;
  default:
    return false;
  }
}

// The pattern holds its own reference to `tile`, so the caller still has to release its own. The
// nearest filter keeps tile pixels from being blended.
cairo_pattern_t* RepeatingPattern(cairo_surface_t* tile)
{
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  return pattern;
}

// Called just before an insertion, so a cache holds at most 64 patterns. The whole cache goes at
// once, which invalidates iterators into it; callers take a new one from emplace. A pattern still
// set as a source survives, since the Cairo context holds a reference.
template <typename Cache>
void Trim(Cache& cache)
{
  if (cache.size() < kMaxCachedPatterns)
    return;
  for (auto& [key, pattern] : cache)
    cairo_pattern_destroy(pattern);
  cache.clear();
}

}  // namespace

// Maps the colour for the device first, unlike SetRgb. Paint calls this for plain sources and
// SetRgb for colours that come out of ApplyRop2Operator.
void CDC::Impl::SetSourceColor(cairo_t* target, COLORREF color) const
{
  SetRgb(target, DeviceColor(color));
}

bool CDC::Impl::SetBrushSource(cairo_t* target, const CBrush& brush)
{
  cairo_pattern_t* pattern = nullptr;
  switch (brush.Style()) {
  case BS_SOLID:
    SetSourceColor(target, brush.Color());
    return true;
  case BS_HATCHED: {
    const bool opaque = state.bkMode == OPAQUE;
    // Everything that shapes the tile is in the key, so a change of background colour or mode
    // selects another entry rather than reusing a tile with the wrong gaps.
    const auto key = std::make_tuple(brush.Hatch(), DeviceColor(brush.Color()), DeviceColor(state.bkColor), opaque);
    auto found = hatchPatterns.find(key);
    if (found == hatchPatterns.end()) {
      Trim(hatchPatterns);
      cairo_surface_t* tile = NewImageSurface(8, 8, CAIRO_FORMAT_ARGB32);
      PixelAccess pixels(tile);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          // In transparent mode the pixels between the lines get zero alpha, so what lies beneath
          // shows through and EndScratch passes over them.
          if (HatchPixel(brush.Hatch(), x, y))
            pixels.Set(x, y, std::get<1>(key));
          else if (opaque)
            pixels.Set(x, y, std::get<2>(key));
          else
            pixels.Row(y)[x] = 0;
        }
      pixels.Commit();
      found = hatchPatterns.emplace(key, RepeatingPattern(tile)).first;
      cairo_surface_destroy(tile);
    }
    pattern = found->second;
    break;
  }
  case BS_PATTERN: {
    const CBitmap& bitmap = brush.Pattern();
    const bool mono = bitmap.BitsPixel() == 1;
    const bool monoDevice = kind == DeviceKind::Bitmap && this->bitmap.BitsPixel() == 1;
    // A one-bit DIB pattern keeps its own colours except on a one-bit device.
    const bool ownColors = brush.PatternColors() && !monoDevice;
    const COLORREF black = ownColors ? (*brush.PatternColors())[0] : state.textColor;
    const COLORREF white = ownColors ? (*brush.PatternColors())[1] : state.bkColor;
    // A colour bitmap does not depend on the text and background colours, so its key holds zeros
    // there and colour changes add no entries.
    const auto key = std::make_tuple(bitmap.Surface(), mono ? DeviceColor(black) : 0, mono ? DeviceColor(white) : 0);
    auto found = brushPatterns.find(key);
    if (found == brushPatterns.end()) {
      Trim(brushPatterns);
      cairo_surface_t* tile = nullptr;
      if (mono) {
        // Black pattern pixels take the text colour (or the DIB's first colour), white ones the
        // background colour (or its second).
        tile = NewImageSurface(bitmap.Width(), bitmap.Height(), CAIRO_FORMAT_RGB24);
        PixelAccess source(bitmap.Surface());
        PixelAccess pixels(tile);
        for (int y = 0; y < pixels.Height(); ++y)
          for (int x = 0; x < pixels.Width(); ++x)
            pixels.Set(x, y, (source.Row(y)[x] & 0xFFFFFF) == 0 ? std::get<1>(key) : std::get<2>(key));
        pixels.Commit();
      } else {
        // A colour bitmap serves as its own tile. Taking a reference here balances the destroy
        // below, which both branches share.
        tile = cairo_surface_reference(bitmap.Surface());
      }
      cairo_pattern_t* created = RepeatingPattern(tile);
      cairo_surface_destroy(tile);
      // The brush's own surface stays referenced by the cache entry, so its address (the key)
      // cannot be reused by another bitmap while the entry lives.
      cairo_pattern_set_user_data(created, reinterpret_cast<const cairo_user_data_key_t*>(&brushPatterns),
                                  cairo_surface_reference(bitmap.Surface()),
                                  [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); });
      found = brushPatterns.emplace(key, created).first;
    }
    pattern = found->second;
    break;
  }
  default:
    return false;
  }
  // A pattern matrix maps drawing coordinates to tile coordinates, hence the minus signs: with a
  // brush origin of x = 3, drawing column 3 shows tile column 0. It is set on each use because a
  // cached pattern may carry the origin of an earlier call.
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, -state.brushOrg.x, -state.brushOrg.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_set_source(target, pattern);
  return true;
}

// Width 0 is thin at any scale; other widths are judged after scaling, so zooming can turn the
// same pen from thin to wide and change how Paint strokes it.
bool CDC::Impl::PenIsThin() const
{
  const CPen& pen = state.pen;
  return pen.Width() == 0 || DeviceWidth(pen.Width()) <= 1.0;
}

std::vector<double> CDC::Impl::PenRhythm() const
{
  const CPen& pen = state.pen;
  const bool thin = PenIsThin();
  std::vector<double> dashes;
  // Wide pens made by CreatePen draw solid whatever their style.
  if (thin || pen.IsExtended()) {
    // Wide pens scale their rhythm with their width.
    const double unit = thin ? 1.0 : DeviceWidth(pen.Width());
    auto use = [&](const auto& rhythm) { dashes.assign(rhythm.begin(), rhythm.end()); };
    switch (pen.Style()) {
    case PS_DASH:
      // A wide extended pen of 4 device pixels gets dashes of 12 and gaps of 4.
      thin ? use(kDash) : dashes.assign({3 * unit, unit});
      break;
    case PS_DOT:
      thin ? use(kDot) : dashes.assign({unit, unit});
      break;
    case PS_DASHDOT:
      thin ? use(kDashDot) : dashes.assign({3 * unit, unit, unit, unit});
      break;
    case PS_DASHDOTDOT:
      thin ? use(kDashDotDot) : dashes.assign({3 * unit, unit, unit, unit, unit, unit});
      break;
    case PS_ALTERNATE:
      use(kAlternate);
      break;
    case PS_USERSTYLE:
      // Extended pens give these lengths in logical units, which are scaled to the device; for
      // other pens they are already pixels.
      for (DWORD d : pen.UserStyle())
        dashes.push_back(pen.IsExtended() ? DeviceWidth(static_cast<int>(d)) : static_cast<double>(d));
      break;
    default:
      break;
    }
  }
  return dashes;
}

// Sets width, caps, joins, dashes and colour for the next stroke on `target`. The colour is the
// plain one, so a caller that emulates a drawing mode has to replace the source afterwards.
bool CDC::Impl::SetPenSource(cairo_t* target, bool gapsInBackground)
{
  const CPen& pen = state.pen;
  if (!pen.IsValid() || pen.Style() == PS_NULL)
    return false;
  const bool thin = PenIsThin();
  if (thin) {
    cairo_set_line_width(target, 1.0);
    cairo_set_line_cap(target, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(target, CAIRO_LINE_JOIN_MITER);
  } else {
    cairo_set_line_width(target, DeviceWidth(pen.Width()));
    const UINT cap = pen.IsExtended() ? pen.EndCap() : PS_ENDCAP_ROUND;
    const UINT join = pen.IsExtended() ? pen.Join() : PS_JOIN_ROUND;
    cairo_set_line_cap(target, cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                               : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(target, join == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                                : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                        : CAIRO_LINE_JOIN_ROUND);
  }
  // The gaps are made by drawing the whole line solid in the background colour; the dashes are
  // stroked over it in a second pass.
  if (gapsInBackground) {
    cairo_set_dash(target, nullptr, 0, 0);
    SetSourceColor(target, state.bkColor);
    return true;
  }
  const std::vector<double> dashes = PenRhythm();
  // An empty rhythm passes a count of zero, which turns off any dashing left from an earlier
  // stroke.
  cairo_set_dash(target, dashes.data(), static_cast<int>(dashes.size()), 0);
  SetSourceColor(target, pen.Color());
  return true;
}

// `color` must already be mapped for the device. The operator stays set on `target`, so the caller
// puts CAIRO_OPERATOR_OVER back after drawing.
COLORREF CDC::Impl::ApplyRop2Operator(cairo_t* target, COLORREF color) const
{
  cairo_operator_t op = CAIRO_OPERATOR_OVER;
  switch (state.rop2) {
  case R2_BLACK:
    color = 0;
    break;
  case R2_WHITE:
    color = 0xFFFFFF;
    break;
  case R2_NOTCOPYPEN:
    color = ~color & 0xFFFFFF;
    break;
  case R2_NOT:
    // Difference with white inverts the target: a channel of 200 becomes 255 - 200 = 55.
    op = CAIRO_OPERATOR_DIFFERENCE;
    color = 0xFFFFFF;
    break;
  case R2_NOTXORPEN:
    op = CAIRO_OPERATOR_DIFFERENCE;
    color = ~color & 0xFFFFFF;
    break;
  case R2_MASKPEN:
    op = CAIRO_OPERATOR_MULTIPLY;
    break;
  case R2_MASKNOTPEN:
    op = CAIRO_OPERATOR_MULTIPLY;
    color = ~color & 0xFFFFFF;
    break;
  case R2_MERGEPEN:
    op = CAIRO_OPERATOR_LIGHTEN;
    break;
  case R2_MERGENOTPEN:
    op = CAIRO_OPERATOR_LIGHTEN;
    color = ~color & 0xFFFFFF;
    break;
  case R2_COPYPEN:
    break;
  default:
    // Difference equals exclusive-or where the pen's channel is 0 or 255 but not in between: 100
    // over 200 gives 100, where the bitwise result is 172.
    op = CAIRO_OPERATOR_DIFFERENCE;
    break;  // the exclusive-or family
  }
  cairo_set_operator(target, op);
  return color;
}

// The surface is kept for later figures, while the returned context belongs to the caller until
// EndScratch destroys it. The clip is applied here, so pixels outside it are not drawn and later
// not combined.
cairo_t* CDC::Impl::BeginScratch()
{
  if (!scratch)
    scratch = NewImageSurface(width, height, CAIRO_FORMAT_ARGB32);
  cairo_t* s = cairo_create(scratch);
  cairo_set_antialias(s, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  ApplyClip(s);
  return s;
}

void CDC::Impl::EndScratch(cairo_t* s, int rop2)
{
  // Only the area the figure can have touched is combined and cleared.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The extents have to be read before the context is destroyed.
  cairo_clip_extents(s, &x0, &y0, &x1, &y1);
  cairo_destroy(s);
  // The area is the overlap of the clip, the noted figure extents and the device, widened to whole
  // pixels: 2.3 to 5.1 covers columns 2 to 5. If nothing was noted, the inverted start values
  // leave the loops with nothing to do.
  const int left = std::max(0, static_cast<int>(std::floor(std::max(x0, scratchArea[0]))));
  const int top = std::max(0, static_cast<int>(std::floor(std::max(y0, scratchArea[1]))));
  const int right = std::min(width, static_cast<int>(std::ceil(std::min(x1, scratchArea[2]))));
  const int bottom = std::min(height, static_cast<int>(std::ceil(std::min(y1, scratchArea[3]))));
  PixelAccess drawn(scratch);
  PixelAccess pixels(surface);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* from = drawn.Row(y);
    std::uint32_t* to = pixels.Row(y);
    for (int x = left; x < right; ++x) {
      // Fully opaque pixels alone are combined; the others leave the bitmap as it was.
      if ((from[x] >> 24) == 0xFF)
        to[x] = ApplyRop2(rop2, from[x], to[x]);
      // Clearing while combining leaves this area empty for the next figure, which would otherwise
      // combine these pixels again.
      from[x] = 0;
    }
  }
  pixels.Commit();
  drawn.Commit();
}

void CDC::Impl::Paint(const FigureBuilder& build, bool fill, bool stroke)
{
  // While a path is open the figure is just collected, whatever `fill` and `stroke` say.
  if (pathOpen) {
    AddToPath(build);
    return;
  }
  if (!cr || finished || state.rop2 == R2_NOP)
    return;
  const bool doFill = fill && state.brush.IsValid() && state.brush.Style() != BS_NULL;
  const bool doStroke = stroke && state.pen.IsValid() && state.pen.Style() != PS_NULL;
  if (!doFill && !doStroke)
    return;
  // Thin pens light exact pixels unless smooth edges were asked for; Cairo strokes the rest.
  const bool cosmetic = doStroke && PenIsThin() && !antialias;
  const bool cairoStroke = doStroke && !cosmetic;
  // A cosmetic stroke needs no scratch surface, since PlotPixels applies the drawing mode to the
  // bitmap itself.
  const bool bitwise = PixelExact() && state.rop2 != R2_COPYPEN && (doFill || cairoStroke);
  cairo_t* target = cr;
  if (bitwise) {
    target = BeginScratch();
    // The inverted rectangle makes the first noted extents replace it through min and max.
    scratchArea = {1e9, 1e9, -1e9, -1e9};
  }
  // Has to run while the path is still there, before cairo_fill or cairo_stroke consumes it. It
  // widens both the scratch area and the accumulated drawing bounds.
  auto noteArea = [&](bool stroked) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stroked)
      cairo_stroke_extents(target, &x0, &y0, &x1, &y1);
    else
      cairo_fill_extents(target, &x0, &y0, &x1, &y1);
    if (bitwise)
      scratchArea = {std::min({scratchArea[0], x0, x1}), std::min({scratchArea[1], y0, y1}),
                     std::max({scratchArea[2], x0, x1}), std::max({scratchArea[3], y0, y1})};
    AddBounds(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  };
  if (doFill) {
    cairo_new_path(target);
    build(target, false);
    cairo_set_fill_rule(target, state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    SetBrushSource(target, state.brush);
    if (!bitwise) {
      const COLORREF color = ApplyRop2Operator(target, DeviceColor(state.brush.Color()));
      if (state.brush.Style() == BS_SOLID)
        SetRgb(target, color);
    }
    if (bitwise || boundsEnabled)
      noteArea(false);
    cairo_fill(target);
  }
  if (cairoStroke) {
    cairo_new_path(target);
    // The half pixel puts the outline on pixel centres: a line at x = 10 with width 1 then covers
    // 10 to 11 exactly. Restoring drops the shift but not the path, whose points Cairo has already
    // transformed.
    cairo_save(target);
    cairo_translate(target, 0.5, 0.5);
    build(target, true);
    cairo_restore(target);
    const bool styled = state.pen.Style() != PS_SOLID && state.pen.Style() != PS_INSIDEFRAME;
    // Thin pens get here only when antialiasing is on, because StrokeCosmetic takes them otherwise
    // and fills their gaps itself.
    if (styled && state.bkMode == OPAQUE && PenIsThin()) {
      SetPenSource(target, true);
      if (!bitwise)
        SetRgb(target, ApplyRop2Operator(target, DeviceColor(state.bkColor)));
      // Preserving the path lets the dash pass below follow the same outline. On the scratch
      // surface the dashes overwrite this colour before the drawing mode is applied.
      cairo_stroke_preserve(target);
    }
    SetPenSource(target, false);
    if (!bitwise)
      SetRgb(target, ApplyRop2Operator(target, DeviceColor(state.pen.Color())));
    // Stroke extents depend on the line width and dashes, so they are taken after SetPenSource.
    if (bitwise || boundsEnabled)
      noteArea(true);
    cairo_stroke(target);
  }
  if (bitwise)
    EndScratch(target, state.rop2);
  else
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Comes after EndScratch, so that the outline is combined with the finished fill.
  if (cosmetic)
    StrokeCosmetic(build);
}

// Uses the device's own context to collect the outline, clearing its current path before and
// after. The points are stored without the half-pixel shift that Paint gives strokes.
void CDC::Impl::AddToPath(const FigureBuilder& build)
{
  cairo_new_path(cr);
  build(cr, true);
  cairo_path_t* piece = cairo_copy_path(cr);
  cairo_new_path(cr);
  // An element is a header followed by its points, and `length` counts them all, so points start
  // at index 1.
  for (int i = 0; i < piece->num_data; i += piece->data[i].header.length) {
    const cairo_path_data_t* data = &piece->data[i];
    auto point = [&](int k) { return DPoint{data[k].point.x, data[k].point.y}; };
    switch (data->header.type) {
    case CAIRO_PATH_MOVE_TO: {
      const DPoint p = point(1);
      // A figure drawn on from where the previous one ended continues it.
      if (figureOpen && p.x == pathCurrent.x && p.y == pathCurrent.y)
        break;
      path.push_back({PathOp::Move, {p}});
      figureStart = pathCurrent = p;
      figureOpen = true;
      break;
    }
    case CAIRO_PATH_LINE_TO:
      path.push_back({PathOp::Line, {point(1)}});
      pathCurrent = point(1);
      break;
    case CAIRO_PATH_CURVE_TO:
      path.push_back({PathOp::Curve, {point(1), point(2), point(3)}});
      pathCurrent = point(3);
      break;
    case CAIRO_PATH_CLOSE_PATH:
      path.push_back({PathOp::Close, {}});
      // Closing returns the current point to the figure's start. With `figureOpen` false, the next
      // move is stored even if it goes to that same point.
      pathCurrent = figureStart;
      figureOpen = false;
      break;
    }
  }
  cairo_path_destroy(piece);
}

// Appends to whatever path `target` already has, under its current transform; a caller wanting
// this path alone clears the old one first, as FlattenedPath does.
void CDC::Impl::ReplayPath(cairo_t* target) const
{
  for (const PathOp& op : path) {
    switch (op.kind) {
    case PathOp::Move:
      cairo_move_to(target, op.points[0].x, op.points[0].y);
      break;
    case PathOp::Line:
      cairo_line_to(target, op.points[0].x, op.points[0].y);
      break;
    case PathOp::Curve:
      cairo_curve_to(target, op.points[0].x, op.points[0].y, op.points[1].x, op.points[1].y, op.points[2].x,
                     op.points[2].y);
      break;
    case PathOp::Close:
      cairo_close_path(target);
      break;
    }
  }
}

// Replays the stored path on the device's own context, whose current path is lost, and lets Cairo
// turn curves into line segments. The stored operations stay as they are.
std::vector<DPolygon> CDC::Impl::FlattenedPath() const
{
  std::vector<DPolygon> polygons;
  cairo_new_path(cr);
  ReplayPath(cr);
  cairo_path_t* flat = cairo_copy_path_flat(cr);
  cairo_new_path(cr);
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t* data = &flat->data[i];
    if (data->header.type == CAIRO_PATH_MOVE_TO)
      polygons.emplace_back();
    // A close adds no point, so a polygon's last point is joined to its first by implication.
    if (data->header.type == CAIRO_PATH_MOVE_TO || data->header.type == CAIRO_PATH_LINE_TO) {
      if (polygons.empty())
        polygons.emplace_back();
      polygons.back().push_back({data[1].point.x, data[1].point.y});
    }
  }
  cairo_path_destroy(flat);
  // Fewer than three points enclose no area, which drops single lines and lone moves.
  std::erase_if(polygons, [](const DPolygon& p) { return p.size() < 3; });
  return polygons;
}
