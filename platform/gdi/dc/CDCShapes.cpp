// Lines, figures, rectangle fills and gradients of the device context.

#include "gdi/dc/CDCImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A figure's box in device pixels with the pixel-centre outline a pen follows.
struct Box {
  double left, top, right, bottom;      // filled area: [left, right) x [top, bottom)
  double sLeft, sTop, sRight, sBottom;  // outline through pixel centres (before the half-pixel shift)
};

// Adds a unit circle stretched to the box. The transform is restored before anything is stroked,
// so the stretch shapes the path but not the pen.
void AddEllipse(cairo_t* cr, double left, double top, double right, double bottom)
{
  // A radius of zero would make the scale singular and put the cairo context in error, hence the
  // small lower limit.
  const double rx = std::max((right - left) / 2, 0.01);
  const double ry = std::max((bottom - top) / 2, 0.01);
  cairo_save(cr);
  cairo_translate(cr, (left + right) / 2, (top + bottom) / 2);
  cairo_scale(cr, rx, ry);
  // Starts a fresh subpath; otherwise cairo_arc would draw a line from the current point to the
  // start of the circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Builds the outline from four quarter ellipses. Cairo joins the end of one arc to the start of
// the next with a straight line, which gives the sides without separate calls.
void AddRoundRect(cairo_t* cr, double left, double top, double right, double bottom, double rx, double ry)
{
  // A corner radius is held to half the box: in a box 20 wide, an rx of 15 becomes 10. The inner
  // max keeps the upper limit from falling below 0.01, as std::clamp requires ordered limits.
  rx = std::clamp(rx, 0.01, std::max((right - left) / 2, 0.01));
  ry = std::clamp(ry, 0.01, std::max((bottom - top) / 2, 0.01));
  const double pi = std::numbers::pi;
  // Adds a quarter turn starting at the angle `from`. With y growing downwards, -pi/2 points to
  // the top, so the calls below run clockwise from the top right corner.
  auto corner = [&](double cx, double cy, double from) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, from, from + pi / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(right - rx, top + ry, -pi / 2);
  corner(right - rx, bottom - ry, 0);
  corner(left + rx, bottom - ry, pi / 2);
  corner(left + rx, top + ry, pi);
  cairo_close_path(cr);
}

// Keeps the high byte of a 16-bit channel and maps it to 0..1: 0xFF00 gives 1.0, and 0x8000 gives
// 128/255, about 0.502. The low byte has no effect.
double ColorChannel(COLOR16 value)
{
  return (value >> 8) / 255.0;
}

// Open leaves the arc unclosed and unfilled, Chord joins its two ends, and Pie runs through the
// centre.
enum class ArcKind { Open, Chord, Pie };

}  // namespace

// Shared by the box figures: the device box, shrunk one pixel without a pen, and the outline moved
// inside for an inside-frame pen.
static Box MakeBox(const CDC::Impl& d, int left, int top, int right, int bottom)
{
  const RECT r = d.ToDeviceRect(left, top, right, bottom);
  Box box{};
  // A missing pen counts the same as a PS_NULL pen: the filled area then ends one pixel earlier at
  // the right and bottom.
  const bool noPen = !d.state.pen.IsValid() || d.state.pen.Style() == PS_NULL;
  box.left = r.left;
  box.top = r.top;
  box.right = noPen ? r.right - 1 : r.right;
  box.bottom = noPen ? r.bottom - 1 : r.bottom;
  double inset = 0;
  // A wide inside-frame pen is centred on its outline, so the outline moves in by half the width
  // beyond one pixel. A device width of 5 gives an inset of 2.
  if (d.state.pen.Style() == PS_INSIDEFRAME && !d.PenIsThin())
    inset = (d.DeviceWidth(d.state.pen.Width()) - 1) / 2;
  box.sLeft = r.left + inset;
  box.sTop = r.top + inset;
  // The right and bottom edges are exclusive, so the last pixel is one less: a box from 0 to 10
  // without inset has its outline from 0 to 9.
  box.sRight = r.right - 1 - inset;
  box.sBottom = r.bottom - 1 - inset;
  return box;
}

// Sets the position in logical units and returns the old one. In an open path it also ends the
// current figure without closing it, so later lines do not continue from the old point.
POINT CDC::MoveTo(int x, int y)
{
  const POINT previous = impl_->state.position;
  impl_->state.position = {x, y};
  if (impl_->pathOpen)
    impl_->figureOpen = false;
  return previous;
}

// Draws through Polyline, which also does the recording and path handling, and then moves the
// position to the end point.
bool CDC::LineTo(int x, int y)
{
  const POINT points[2] = {impl_->state.position, {x, y}};
  const bool drawn = Polyline(points);
  impl_->state.position = {x, y};
  return drawn;
}

bool CDC::Polyline(std::span<const POINT> points)
{
  if (points.size() < 2)
    return false;
  Impl& d = *impl_;
  // The record takes the logical points, before the copy below is converted to device pixels.
  if (MetaRecords* r = d.Record())
    r->Polyline(points);
  std::vector<POINT> device(points.begin(), points.end());
  LPtoDP(device.data(), static_cast<int>(device.size()));
  d.Paint(
      [&device](cairo_t* cr, bool) {
        cairo_move_to(cr, device[0].x, device[0].y);
        for (std::size_t i = 1; i < device.size(); ++i)
          cairo_line_to(cr, device[i].x, device[i].y);
      },
      false, true);
  return true;
}

// Draws from the current position through the given points, so a single point is enough, and
// leaves the position at the last one. The position is logical, like the points, and the joined
// list is converted once in Polyline.
bool CDC::PolylineTo(std::span<const POINT> points)
{
  if (points.empty())
    return false;
  std::vector<POINT> all{impl_->state.position};
  all.insert(all.end(), points.begin(), points.end());
  Polyline(all);
  impl_->state.position = points.back();
  return true;
}

bool CDC::PolyPolyline(std::span<const POINT> points, std::span<const DWORD> counts)
{
  std::size_t used = 0;
  // All counts are checked before anything is drawn, so a bad list leaves no partial output.
  // Comparing with the points left avoids an overflowing sum: with 5 points, counts 3 and 2 pass,
  // while 3 and 3 fail because only 2 remain.
  for (DWORD count : counts)
    if (count < 2 || count > points.size() - used)
      return false;
    else
      used += count;
  used = 0;
  for (DWORD count : counts) {
    Polyline(points.subspan(used, count));
    used += count;
  }
  return true;
}

// A polygon is a PolyPolygon with one count, so it shares the checks there and fails with fewer
// than two points.
bool CDC::Polygon(std::span<const POINT> points)
{
  const int count = static_cast<int>(points.size());
  return PolyPolygon(points, std::span<const int>(&count, 1));
}

bool CDC::PolyPolygon(std::span<const POINT> points, std::span<const int> counts)
{
  std::size_t used = 0;
  for (int count : counts) {
    // The test for less than 2 comes first and also rejects negative counts, which would turn into
    // huge values in the cast.
    if (count < 2 || static_cast<std::size_t>(count) > points.size() - used)
      return false;
    used += count;
  }
  if (counts.empty())
    return false;
  if (MetaRecords* r = impl_->Record()) {
    // A single figure is recorded as a plain polygon. Both records get only the points the counts
    // cover; surplus points are ignored here and in the drawing.
    if (counts.size() == 1)
      r->Polygon(points.first(used));
    else
      r->PolyPolygon(points.first(used), counts);
  }
  std::vector<POINT> device(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(used));
  LPtoDP(device.data(), static_cast<int>(device.size()));
  // All figures go into one Paint call, so they are filled together as one shape and not one on
  // top of another.
  impl_->Paint(
      [&](cairo_t* cr, bool) {
        std::size_t at = 0;
        for (int count : counts) {
          cairo_move_to(cr, device[at].x, device[at].y);
          for (int i = 1; i < count; ++i)
            cairo_line_to(cr, device[at + i].x, device[at + i].y);
          cairo_close_path(cr);
          at += count;
        }
      },
      true, true);
  return true;
}

bool CDC::PolyBezier(std::span<const POINT> points)
{
  // One start point and then three points for each curve: 4 points make one curve, 7 make two, and
  // 5 or 6 are rejected.
  if (points.size() < 4 || (points.size() - 1) % 3 != 0)
    return false;
  std::vector<POINT> device(points.begin(), points.end());
  LPtoDP(device.data(), static_cast<int>(device.size()));
  impl_->Paint(
      [&device](cairo_t* cr, bool) {
        cairo_move_to(cr, device[0].x, device[0].y);
        // Points i and i + 1 are the control points and i + 2 is the end, from which the next
        // curve starts.
        for (std::size_t i = 1; i + 2 < device.size(); i += 3)
          cairo_curve_to(cr, device[i].x, device[i].y, device[i + 1].x, device[i + 1].y, device[i + 2].x,
                         device[i + 2].y);
      },
      false, true);
  return true;
}

// Takes three points for each curve; the current position put in front supplies the start, which
// gives the 3n + 1 points PolyBezier asks for. The position then moves to the last end point.
bool CDC::PolyBezierTo(std::span<const POINT> points)
{
  if (points.empty() || points.size() % 3 != 0)
    return false;
  std::vector<POINT> all{impl_->state.position};
  all.insert(all.end(), points.begin(), points.end());
  PolyBezier(all);
  impl_->state.position = points.back();
  return true;
}

// Paints a figure described by its box: `outline` adds it for a box given by its four edges, once
// for the filled area and once for the pen's pixel-centre outline.
template <typename Outline>
static void PaintBoxFigure(CDC::Impl& d, int left, int top, int right, int bottom, Outline outline)
{
  const Box box = MakeBox(d, left, top, right, bottom);
  // A box with no pixels in one direction has its outline end before it starts and is skipped. A
  // box one pixel wide has equal edges and is still drawn.
  if (box.sRight < box.sLeft || box.sBottom < box.sTop)
    return;
  d.Paint(
      [&box, &outline](cairo_t* cr, bool forStroke) {
        if (forStroke)
          outline(cr, box.sLeft, box.sTop, box.sRight, box.sBottom);
        else
          outline(cr, box.left, box.top, box.right, box.bottom);
      },
      true, true);
}

bool CDC::Rectangle(int left, int top, int right, int bottom)
{
  if (MetaRecords* r = impl_->Record())
    r->Rectangle(left, top, right, bottom);
  // The callback gets four edges while cairo wants a width and height, so they are subtracted
  // here.
  PaintBoxFigure(*impl_, left, top, right, bottom,
                 [](cairo_t* cr, double l, double t, double r, double b) { cairo_rectangle(cr, l, t, r - l, b - t); });
  return true;
}

bool CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
  if (MetaRecords* r = impl_->Record())
    r->RoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight);
  // The ellipse size is a logical diameter, and halving it gives the device radius: a width of 20
  // at a scale of 1.5 gives 15. The absolute value covers mappings that flip an axis.
  const double rx = std::abs(ellipseWidth * impl_->state.map.ScaleX()) / 2;
  const double ry = std::abs(ellipseHeight * impl_->state.map.ScaleY()) / 2;
  PaintBoxFigure(*impl_, left, top, right, bottom, [rx, ry](cairo_t* cr, double l, double t, double r, double b) {
    AddRoundRect(cr, l, t, r, b, rx, ry);
  });
  return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom)
{
  if (MetaRecords* r = impl_->Record())
    r->Ellipse(left, top, right, bottom);
  PaintBoxFigure(*impl_, left, top, right, bottom, AddEllipse);
  return true;
}

// The arc of the box's ellipse between the rays through the two points, in the arc direction; `kind` closes it as a
// chord or a pie. Returns the arc's end point (device).
static DPoint PaintArc(CDC::Impl& d, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                       int yEnd, ArcKind kind, const POINT* lineFrom)
{
  const Box box = MakeBox(d, left, top, right, bottom);
  // Pixel index p has its centre at p + 0.5. For a box from 0 to 10 the outline runs from 0 to 9,
  // and its centre is 4.5 + 0.5 = 5.
  const double cx = (box.sLeft + box.sRight) / 2 + 0.5;
  const double cy = (box.sTop + box.sBottom) / 2 + 0.5;
  const double rx = std::max((box.sRight - box.sLeft) / 2, 0.01);
  const double ry = std::max((box.sBottom - box.sTop) / 2, 0.01);
  const POINT start = d.ToDeviceInt({xStart, yStart});
  const POINT end = d.ToDeviceInt({xEnd, yEnd});
  // Dividing by the radii turns the ellipse into a unit circle, so the angles fit the scaled arc
  // drawn below. The two points only set directions and need not lie on the ellipse.
  const double a1 = std::atan2((start.y - cy) / ry, (start.x - cx) / rx);
  double a2 = std::atan2((end.y - cy) / ry, (end.x - cx) / rx);
  // The direction is taken in logical space: a mapping that flips one axis reverses it on the device.
  const bool flipped = (d.state.map.ScaleX() < 0) != (d.state.map.ScaleY() < 0);
  const bool clockwise = (d.state.arcDirection == AD_CLOCKWISE) != flipped;
  // Equal rays mean the whole ellipse. A full turn is added in the drawing direction, since an arc
  // between equal angles would be empty.
  if (a2 == a1)
    a2 = clockwise ? a1 + 2 * std::numbers::pi : a1 - 2 * std::numbers::pi;
  const DPoint from = lineFrom ? DPoint{static_cast<double>(lineFrom->x), static_cast<double>(lineFrom->y)} : DPoint{};
  const bool fill = kind != ArcKind::Open;
  d.Paint(
      [&](cairo_t* cr, bool forStroke) {
        // The stroke outline is drawn shifted by half a pixel, so its centre is too.
        const double ox = forStroke ? -0.5 : 0;
        // The fill spans the full box while the stroke follows the pixel-centre outline, so the
        // two passes use different radii around the same centre.
        const double fx = forStroke ? rx : std::max((box.right - box.left) / 2, 0.01);
        const double fy = forStroke ? ry : std::max((box.bottom - box.top) / 2, 0.01);
        // With a current point cairo_arc first draws a line to the start of the arc. ArcTo wants
        // that line from the old position; other arcs start a new subpath to avoid it.
        if (lineFrom)
          cairo_move_to(cr, from.x, from.y);
        else
          cairo_new_sub_path(cr);
        // Starting at the centre makes cairo draw the first radius on the way to the arc, and
        // closing the path adds the second.
        if (kind == ArcKind::Pie)
          cairo_move_to(cr, cx + ox, cy + ox);
        cairo_save(cr);
        cairo_translate(cr, cx + ox, cy + ox);
        cairo_scale(cr, fx, fy);
        // Angles grow clockwise on the device because y points down, so cairo_arc runs clockwise
        // and cairo_arc_negative the other way.
        if (clockwise)
          cairo_arc(cr, 0, 0, 1, a1, a2);
        else
          cairo_arc_negative(cr, 0, 0, 1, a1, a2);
        cairo_restore(cr);
        if (kind != ArcKind::Open)
          cairo_close_path(cr);
      },
      fill, true);
  return {cx + rx * std::cos(a2), cy + ry * std::sin(a2)};
}

bool CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
  if (MetaRecords* r = impl_->Record())
    r->ArcFigure(MetaRecords::ArcKind::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  PaintArc(*impl_, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Open, nullptr);
  return true;
}

bool CDC::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
  if (MetaRecords* r = impl_->Record())
    r->ArcFigure(MetaRecords::ArcKind::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  const POINT from = impl_->ToDeviceInt(impl_->state.position);
  const DPoint end = PaintArc(*impl_, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Open, &from);
  // Takes off the half pixel that PaintArc adds to its centre, so the rounding gives a pixel
  // index, which is then converted to a logical position for the next drawing call.
  POINT position{RoundNearest(end.x - 0.5), RoundNearest(end.y - 0.5)};
  DPtoLP(&position);
  impl_->state.position = position;
  return true;
}

bool CDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
  if (MetaRecords* r = impl_->Record())
    r->ArcFigure(MetaRecords::ArcKind::Chord, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  PaintArc(*impl_, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Chord, nullptr);
  return true;
}

bool CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
  if (MetaRecords* r = impl_->Record())
    r->ArcFigure(MetaRecords::ArcKind::Pie, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  PaintArc(*impl_, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Pie, nullptr);
  return true;
}

// Fills device rectangles with a brush, untouched by the drawing mode.
static void FillDeviceRects(CDC::Impl& d, std::span<const RECT> rects, const CBrush& brush)
{
  if (!d.cr || d.finished || !brush.IsValid() || brush.Style() == BS_NULL)
    return;
  // Clears leftovers from the context, as the rectangles are gathered in its path and filled in
  // one go. This goes straight to cairo, so an open path does not collect it.
  cairo_new_path(d.cr);
  for (const RECT& r : rects) {
    // Empty or reversed rectangles are dropped, so they add neither area nor bounds.
    if (r.right <= r.left || r.bottom <= r.top)
      continue;
    cairo_rectangle(d.cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    d.AddBounds(r.left, r.top, r.right, r.bottom);
  }
  d.SetBrushSource(d.cr, brush);
  cairo_fill(d.cr);
}

void CDC::FillRect(const RECT& rect, const CBrush& brush)
{
  // The record holds one plain colour taken from the brush. An invalid or null brush paints
  // nothing, so it is not recorded either.
  if (MetaRecords* r = impl_->Record(); r && brush.IsValid() && brush.Style() != BS_NULL)
    r->FillSolidRect(rect, brush.Color());
  const RECT r = impl_->ToDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
  FillDeviceRects(*impl_, std::span<const RECT>(&r, 1), brush);
}

void CDC::FrameRect(const RECT& rect, const CBrush& brush)
{
  const RECT r = impl_->ToDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
  // One logical unit wide, at least one pixel.
  const LONG w = std::max(1, RoundNearest(impl_->ScaleX()));
  const LONG h = std::max(1, RoundNearest(impl_->ScaleY()));
  if (r.right - r.left <= 0 || r.bottom - r.top <= 0)
    return;
  // The top and bottom strips take the corners and the side strips fit between them. On a 10 by 10
  // box with one-pixel edges, the sides cover rows 1 to 8.
  const RECT sides[4] = {{r.left, r.top, r.right, r.top + h},
                         {r.left, r.bottom - h, r.right, r.bottom},
                         {r.left, r.top + h, r.left + w, r.bottom - h},
                         {r.right - w, r.top + h, r.right, r.bottom - h}};
  FillDeviceRects(*impl_, sides, brush);
}

void CDC::InvertRect(const RECT& rect)
{
  // DSTINVERT uses the destination alone, so the selected brush plays no part. PatBlt takes a
  // size, hence the subtractions.
  PatBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, DSTINVERT);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
  // The temporary brush lives until FillRect returns, which also does the recording and the
  // conversion to pixels.
  FillRect(rect, CBrush(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
  FillSolidRect(RECT{x, y, x + cx, y + cy}, color);
}

bool CDC::GradientFill(std::span<const TRIVERTEX> vertices, std::span<const GRADIENT_TRIANGLE> triangles)
{
  Impl& d = *impl_;
  // Every index is checked before drawing, so a bad triangle leaves no partial gradient.
  for (const GRADIENT_TRIANGLE& t : triangles)
    if (t.Vertex1 >= vertices.size() || t.Vertex2 >= vertices.size() || t.Vertex3 >= vertices.size())
      return false;
  // An empty list is a failure, while valid triangles on a context that cannot draw still count as
  // success.
  if (!d.cr || d.finished || triangles.empty())
    return !triangles.empty();
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  cairo_new_path(d.cr);
  for (const GRADIENT_TRIANGLE& t : triangles) {
    const ULONG corners[3] = {t.Vertex1, t.Vertex2, t.Vertex3};
    cairo_mesh_pattern_begin_patch(mesh);
    for (int i = 0; i < 3; ++i) {
      const TRIVERTEX& v = vertices[corners[i]];
      const POINT p = d.ToDeviceInt({v.x, v.y});
      if (i == 0) {
        // Each corner goes into both the mesh, which holds the colours, and the context's path,
        // which limits the fill to the triangles.
        cairo_mesh_pattern_move_to(mesh, p.x, p.y);
        cairo_move_to(d.cr, p.x, p.y);
      } else {
        cairo_mesh_pattern_line_to(mesh, p.x, p.y);
        cairo_line_to(d.cr, p.x, p.y);
      }
      // The added pixel gives each corner a box with some area; together the corner boxes span the
      // triangle.
      d.AddBounds(p.x, p.y, p.x + 1, p.y + 1);
    }
    cairo_close_path(d.cr);
    for (int i = 0; i < 3; ++i) {
      const TRIVERTEX& v = vertices[corners[i]];
      // Colours belong to corners by number, in the order the corners were added, and must be set
      // before the patch ends. Cairo blends between them across the triangle.
      cairo_mesh_pattern_set_corner_color_rgb(mesh, i, ColorChannel(v.Red), ColorChannel(v.Green),
                                              ColorChannel(v.Blue));
    }
    cairo_mesh_pattern_end_patch(mesh);
  }
  cairo_set_source(d.cr, mesh);
  // The even-odd rule would leave a hole where two triangles overlap.
  cairo_set_fill_rule(d.cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(d.cr);
  // The context holds its own reference to the source, so only the local one is dropped here.
  cairo_pattern_destroy(mesh);
  return true;
}

bool CDC::GradientFill(std::span<const TRIVERTEX> vertices, std::span<const GRADIENT_RECT> rects, ULONG mode)
{
  Impl& d = *impl_;
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)
    return false;
  for (const GRADIENT_RECT& r : rects)
    if (r.UpperLeft >= vertices.size() || r.LowerRight >= vertices.size())
      return false;
  if (!d.cr || d.finished)
    return true;
  for (const GRADIENT_RECT& r : rects) {
    const TRIVERTEX& a = vertices[r.UpperLeft];
    const TRIVERTEX& b = vertices[r.LowerRight];
    const POINT pa = d.ToDeviceInt({a.x, a.y});
    const POINT pb = d.ToDeviceInt({b.x, b.y});
    // The colour runs along one axis only, so the other coordinate can stay 0. It goes from the
    // first vertex to the second even when the mapping flips the axis.
    cairo_pattern_t* linear = mode == GRADIENT_FILL_RECT_H ? cairo_pattern_create_linear(pa.x, 0, pb.x, 0)
                                                           : cairo_pattern_create_linear(0, pa.y, 0, pb.y);
    cairo_pattern_add_color_stop_rgb(linear, 0, ColorChannel(a.Red), ColorChannel(a.Green), ColorChannel(a.Blue));
    cairo_pattern_add_color_stop_rgb(linear, 1, ColorChannel(b.Red), ColorChannel(b.Green), ColorChannel(b.Blue));
    // The box needs ordered edges, but the gradient keeps its direction: with pa.x at 90 and pb.x
    // at 10 the box spans 10 to 90 and the first colour stays at 90.
    const RECT box{std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::max(pa.x, pb.x), std::max(pa.y, pb.y)};
    cairo_new_path(d.cr);
    cairo_rectangle(d.cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_set_source(d.cr, linear);
    cairo_fill(d.cr);
    cairo_pattern_destroy(linear);
    d.AddBounds(box.left, box.top, box.right, box.bottom);
  }
  return true;
}
