// Text output and measurement of the device context.

#include "gdi/dc/CDCImpl.h"
#include "gdi/text/FontFace.h"
#include "gdi/text/PangoFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

// Turns the selected logical font into a pixel-sized one, draws text with it through Pango and
// cairo, and measures text in logical units. Realise is the base of the drawing and measuring
// code, and its result is cached with the metrics that belong to it. Text output passes through
// ExtTextOut, which settles the position, background, clipping and recording, to ShowText, which
// aligns, rotates and draws in device pixels. Measuring works in device pixels too, then divides
// by the scale and rounds.
FontSpec CDC::Impl::Realise() const
{
  const LOGFONT& lf = state.font.GetLogFont();
  const double sx = ScaleX();
  const double sy = ScaleY();
  // The cached font holds only for the same logical font at the same scales, because its pixel
  // sizes depend on both.
  if (realised && std::get<0>(*realised) == lf && std::get<1>(*realised) == sx && std::get<2>(*realised) == sy)
    return std::get<3>(*realised);
  FontSpec font;
  font.family = ResolveFontFamily(state.font.FaceName(), lf.lfPitchAndFamily);
  // FW_DONTCARE becomes normal weight; other values are held to 100..1000.
  font.weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
  font.italic = lf.lfItalic != 0;
  font.underline = lf.lfUnderline != 0;
  font.strikeOut = lf.lfStrikeOut != 0;
  font.emPixels = 1;
  if (lf.lfHeight < 0) {
    // A negative height gives the em size itself: -12 at a scale of 1.5 is 18 pixels.
    font.emPixels = -static_cast<double>(lf.lfHeight) * sy;
  } else if (lf.lfHeight > 0) {
    // A cell height: the em is the part of the cell the font's ascent and descent leave.
    FontSpec unit = font;
    // Measuring at 100 pixels gives the ratio of cell to em: an ascent and descent of 120 together
    // make 1.2, so a cell height of 24 at scale 1 needs an em of 20.
    unit.emPixels = 100;
    const FontMetrics m = Measurer().Metrics(unit);
    const double cellPerEm = (m.ascent + m.descent) / 100;
    font.emPixels = lf.lfHeight * sy / (cellPerEm > 0 ? cellPerEm : 1);
  } else {
    font.emPixels = dpiY / 6.0;  // twelve points
  }
  if (lf.lfWidth != 0) {
    // The natural width is measured at the final em size, so the em must be settled first. A
    // wanted width of 6 against a natural 8 gives a factor of 0.75.
    const double natural = Measurer().Metrics(font).averageCharWidth;
    if (natural > 0)
      font.widthScale = std::abs(lf.lfWidth) * sx / natural;
  }
  realised = std::make_tuple(lf, sx, sy, font);
  // The stored metrics belong to the previous font and are measured again on demand.
  realisedMetrics.reset();
  return font;
}

const FontMetrics& CDC::Impl::RealisedMetrics() const
{
  // Realise must run first, since it drops metrics that no longer fit the font.
  const FontSpec font = Realise();
  if (!realisedMetrics)
    realisedMetrics = Measurer().Metrics(font);
  return *realisedMetrics;
}

double CDC::Impl::ShowText(DPoint at, std::string_view text, UINT align, std::span<const double> advances,
                           bool wantWidth)
{
  const FontSpec font = Realise();
  // The layout is made once and kept between calls; its font and matrix are updated only on a
  // change, so repeated output with the same settings skips that work.
  if (!layout) {
    layout = pango_cairo_create_layout(cr);
    ApplyFontOptions(pango_layout_get_context(layout));
    pango_layout_context_changed(layout);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  }
  if (layoutFont != font) {
    SetLayoutFont(layout, font);
    layoutFont = font;
  }
  // The escapement is in tenths of a degree, counterclockwise, while cairo turns clockwise for
  // positive angles: 900 becomes -pi/2.
  const double angle = -state.font.GetLogFont().lfEscapement * std::numbers::pi / 1800;
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  if (angle != 0)
    cairo_rotate(cr, angle);
  // The layout follows the transform before it gets its text: updating it afterwards would lay the
  // text out a second time.
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  // The translation is left out, so drawing the same text elsewhere does not force a layout
  // update.
  const std::array<double, 4> linear{matrix.xx, matrix.yx, matrix.xy, matrix.yy};
  if (layoutMatrix != linear) {
    pango_cairo_update_layout(cr, layout);
    layoutMatrix = linear;
  }
  const std::string safe = PangoSafeText(text);
  pango_layout_set_text(layout, safe.data(), static_cast<int>(safe.size()));
  // These constants double as masks: TA_CENTER contains the TA_RIGHT bit and TA_BASELINE the
  // TA_BOTTOM bit, so the values must be compared whole.
  const UINT horizontal = align & TA_CENTER;
  const UINT vertical = align & TA_BASELINE;
  // Measuring costs a pass over the laid-out line, so it is done only where the width is used.
  double width = 0;
  if (!advances.empty()) {
    for (double a : advances)
      width += a;
  } else if (wantWidth || horizontal != TA_LEFT || boundsEnabled || pathOpen || state.bkMode == OPAQUE) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    width = static_cast<double>(logical.width) / PANGO_SCALE * font.widthScale;
  }
  // The character cell is as high as the text metrics say (ascent and descent, each rounded).
  const FontMetrics& metrics = RealisedMetrics();
  const double height = RoundNearest(metrics.ascent) + RoundNearest(metrics.descent);
  const double baseline =
      vertical == TA_BASELINE ? static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE : 0;
  // Shifts the text's top left corner so that the chosen anchor falls on the given point: centred
  // text 50 wide starts at -25, right-aligned text at -50.
  const double dx = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0;
  const double dy = vertical == TA_BASELINE ? -baseline : vertical == TA_BOTTOM ? -height : 0;

  if (boundsEnabled) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    // Rotated text is bounded by turning all four corners of its cell and taking the extremes.
    for (const auto& [x, y] :
         {std::pair{dx, dy}, std::pair{dx + width, dy}, std::pair{dx, dy + height}, std::pair{dx + width, dy + height}})
    {
      minX = std::min(minX, at.x + x * c - y * s);
      maxX = std::max(maxX, at.x + x * c - y * s);
      minY = std::min(minY, at.y + x * s + y * c);
      maxY = std::max(maxY, at.y + x * s + y * c);
    }
    AddBounds(minX, minY, maxX, maxY);
  }
  // Cairo keeps coordinates in 24.8 fixed point: text placed beyond that range lies off every surface,
  // and drawing it only puts cairo's text path in error (which loses the fonts it makes).
  constexpr double kFarOff = 1 << 22;
  if (std::fabs(at.x) > kFarOff || std::fabs(at.y) > kFarOff || std::fabs(dx) > kFarOff || std::fabs(dy) > kFarOff ||
      !std::isfinite(width) || width > kFarOff)
  {
    // The save above must be undone on each way out. The width is still returned, so the caller
    // can move its position.
    cairo_restore(cr);
    return width;
  }
  // An open path collects only the glyph outlines, so no background is painted.
  if (state.bkMode == OPAQUE && !pathOpen) {
    cairo_rectangle(cr, dx, dy, width, height);
    SetSourceColor(cr, state.bkColor);
    cairo_fill(cr);
  }
  SetSourceColor(cr, state.textColor);
  // Moves to the text's start before stretching, so the width factor affects the glyphs and not
  // their position.
  auto place = [&](double x) {
    cairo_translate(cr, x, dy);
    if (font.widthScale != 1.0)
      cairo_scale(cr, font.widthScale, 1.0);
    cairo_move_to(cr, 0, 0);
  };
  if (pathOpen) {
    cairo_new_path(cr);
    place(dx);
    pango_cairo_layout_path(cr, layout);
    // Cairo keeps the path across the restore, so copying it afterwards reads it without the
    // text's own shift, rotation and stretch.
    cairo_restore(cr);
    // The outline, read back in device pixels, joins the open path.
    cairo_path_t* devicePath = cairo_copy_path(cr);
    cairo_new_path(cr);
    AddToPath([devicePath](cairo_t* target, bool) { cairo_append_path(target, devicePath); });
    cairo_path_destroy(devicePath);
    return width;
  }
  if (advances.empty()) {
    place(dx);
    pango_cairo_show_layout(cr, layout);
  } else {
    // Each character at its own advance.
    double x = dx;
    std::size_t from = 0;
    for (double advance : advances) {
      // Stops at the end of the text if there are more advances than characters.
      if (from >= safe.size())
        break;
      const std::size_t to = Utf8Next(safe, from);
      pango_layout_set_text(layout, safe.data() + from, static_cast<int>(to - from));
      // Each character starts from the unshifted transform, since place adds to the current one;
      // without the save, the offsets would pile up.
      cairo_save(cr);
      place(x);
      pango_cairo_show_layout(cr, layout);
      cairo_restore(cr);
      x += advance;
      from = to;
    }
  }
  cairo_restore(cr);
  return width;
}

// The advance of each character in logical units, as metafile text records carry them.
static std::vector<int> LogicalAdvances(const CDC::Impl& d, std::string_view text)
{
  const std::vector<double> offsets = d.Measurer().CaretOffsets(d.Realise(), text);
  const double scale = std::abs(d.ScaleX());
  std::vector<int> advances;
  double previous = 0;
  for (const double offset : offsets) {
    // Offsets run from the start of the text, so each advance is a difference: 7.4 and 15.1 at
    // scale 1 give 7 and 8.
    advances.push_back(RoundNearest((offset - previous) / (scale > 0 ? scale : 1)));
    previous = offset;
  }
  return advances;
}

bool CDC::TextOut(int x, int y, std::string_view text)
{
  return ExtTextOut(x, y, 0, nullptr, text);
}

bool CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text, std::span<const int> dx)
{
  Impl& d = *impl_;
  if (!d.cr || d.finished)
    return false;
  const bool updateCp = (d.state.textAlign & TA_UPDATECP) != 0;
  // With TA_UPDATECP the current position replaces the x and y passed in.
  const POINT reference = updateCp ? d.state.position : POINT{x, y};
  bool clipped = false;
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    const RECT r = d.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (options & ETO_OPAQUE) {
      cairo_rectangle(d.cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      d.SetSourceColor(d.cr, d.state.bkColor);
      cairo_fill(d.cr);
      d.AddBounds(r.left, r.top, r.right, r.bottom);
    }
    if (options & ETO_CLIPPED) {
      // The clip applies to this call only, so this save must be matched by a restore on each
      // return below.
      cairo_save(d.cr);
      cairo_rectangle(d.cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_clip(d.cr);
      clipped = true;
    }
  }
  std::vector<double> advances;
  const std::size_t characters = Utf8Length(text);
  if (!dx.empty()) {
    // There must be an advance for each character, not each byte; surplus entries are ignored.
    if (dx.size() < characters) {
      if (clipped)
        cairo_restore(d.cr);
      return false;
    }
    for (std::size_t i = 0; i < characters; ++i)
      advances.push_back(dx[i] * d.state.map.ScaleX());
  }
  // The reference point is already resolved, so the record drops TA_UPDATECP. Without given
  // advances the measured ones are stored; that temporary list lives until the call ends.
  if (MetaRecords* r = d.Record())
    r->ExtTextOut(reference.x, reference.y, d.state.textAlign & ~TA_UPDATECP, options, rect, text,
                  dx.empty() ? std::span<const int>(LogicalAdvances(d, text)) : dx);
  const POINT device = d.ToDeviceInt(reference);
  const double width = d.ShowText({static_cast<double>(device.x), static_cast<double>(device.y)}, text,
                                  d.state.textAlign, advances, updateCp);
  if (clipped)
    cairo_restore(d.cr);
  if (updateCp) {
    // The position moves past the text along its baseline (back for right-aligned text).
    const UINT horizontal = d.state.textAlign & TA_CENTER;
    // Centred text leaves the position where it was; right-aligned text 50 wide moves it back by
    // 50.
    const double advance = horizontal == TA_LEFT ? width : horizontal == TA_RIGHT ? -width : 0;
    const double angle = d.state.font.GetLogFont().lfEscapement * std::numbers::pi / 1800;
    // Device y points down, so a counterclockwise angle takes the sine away from y.
    POINT moved{RoundNearest(device.x + advance * std::cos(angle)), RoundNearest(device.y - advance * std::sin(angle))};
    DPtoLP(&moved);
    d.state.position = moved;
  }
  return true;
}

SIZE CDC::GetTextExtent(std::string_view text) const
{
  SIZE size;
  GetTextExtentPoint32(text, size);
  return size;
}

int CDC::Impl::LogicalTextWidth(std::string_view text) const
{
  return RoundNearest(Measurer().Width(Realise(), text) / ScaleX());
}

bool CDC::GetTextExtentPoint32(std::string_view text, SIZE& size) const
{
  const Impl& d = *impl_;
  const FontMetrics& m = d.RealisedMetrics();
  size.cx = d.LogicalTextWidth(text);
  // Ascent and descent are rounded separately, which keeps the height equal to tmHeight in
  // GetTextMetrics: 9.5 and 2.5 may differ from a rounded 12.
  size.cy = RoundNearest(m.ascent / d.ScaleY()) + RoundNearest(m.descent / d.ScaleY());
  return true;
}

bool CDC::GetTextExtentExPoint(std::string_view text, int maxExtent, int* fit, std::vector<int>* dx, SIZE* size) const
{
  const Impl& d = *impl_;
  const FontSpec font = d.Realise();
  const std::vector<double> offsets = d.Measurer().CaretOffsets(font, text);
  std::vector<int> extents;
  extents.reserve(offsets.size());
  for (double offset : offsets)
    extents.push_back(RoundNearest(offset / d.ScaleX()));
  // The count is the longest prefix whose own extent (as GetTextExtent measures it) fits; offsets
  // in context only give the first guess, as shaping may differ for a prefix alone.
  auto prefixExtent = [&](std::size_t count) {
    // Counts are in characters, so the prefix is cut at the matching byte offset.
    return count == 0 ? 0 : d.LogicalTextWidth(text.substr(0, Utf8Offset(text, count)));
  };
  std::size_t count = 0;
  while (count < extents.size() && extents[count] <= maxExtent)
    ++count;
  while (count > 0 && prefixExtent(count) > maxExtent)
    --count;
  while (count < extents.size() && prefixExtent(count + 1) <= maxExtent)
    ++count;
  // The last fitting entry takes the exact prefix extent, so it agrees with the fit just reported;
  // the others keep their offsets in context.
  if (count > 0)
    extents[count - 1] = prefixExtent(count);
  if (fit)
    *fit = static_cast<int>(count);
  if (dx)
    *dx = extents;
  if (size)
    GetTextExtentPoint32(text, *size);
  return true;
}

bool CDC::GetTextMetrics(TEXTMETRIC& metrics) const
{
  const Impl& d = *impl_;
  const FontSpec font = d.Realise();
  const FontMetrics& m = d.RealisedMetrics();
  const LOGFONT& lf = d.state.font.GetLogFont();
  metrics = TEXTMETRIC();
  metrics.tmAscent = RoundNearest(m.ascent / d.ScaleY());
  metrics.tmDescent = RoundNearest(m.descent / d.ScaleY());
  // Sums and differences in 64 bits, clamped: a stored font may be as large as the int range.
  const auto clamped = [](std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  metrics.tmHeight = clamped(std::int64_t{metrics.tmAscent} + metrics.tmDescent);
  // The part of the cell beyond the em, not below zero: a height of 24 with an em of 20 gives 4.
  metrics.tmInternalLeading =
      std::max(0, clamped(std::int64_t{metrics.tmHeight} - RoundNearest(font.emPixels / d.ScaleY())));
  metrics.tmExternalLeading = RoundNearest(m.externalLeading / d.ScaleY());
  metrics.tmAveCharWidth = RoundNearest(m.averageCharWidth / d.ScaleX());
  metrics.tmMaxCharWidth = RoundNearest(m.maxCharWidth / d.ScaleX());
  metrics.tmWeight = font.weight;
  metrics.tmDigitizedAspectX = d.dpiX;
  metrics.tmDigitizedAspectY = d.dpiY;
  metrics.tmFirstChar = 0x20;
  metrics.tmLastChar = 0xFF;
  metrics.tmDefaultChar = 0x1F;
  metrics.tmBreakChar = 0x20;
  metrics.tmItalic = font.italic;
  metrics.tmUnderlined = font.underline;
  metrics.tmStruckOut = font.strikeOut;
  // Variable pitch, outline font, TrueType (the low bit set means variable pitch).
  metrics.tmPitchAndFamily = 0x07;
  metrics.tmCharSet = lf.lfCharSet;
  return true;
}

std::string CDC::GetTextFace() const
{
  // Gives the name held by the selected font, not the family that Realise resolves it to.
  return impl_->state.font.FaceName();
}

FontSpec CDC::GetRealisedFont() const
{
  return impl_->Realise();
}
