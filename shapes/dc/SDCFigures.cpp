// Rectangles, ellipses, circles and pies in world units.

#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "shapes/dc/SDC.h"

namespace {
// Ten device pixels of outline between traced points.
constexpr double kCircleTracePixels = 10.0;
}  // namespace

BOOL SDC::Rectangle(int left, int top, int right, int bottom)
{
  return m_output && m_output->Rectangle(left, top, right, bottom) ? 1 : 0;
}

BOOL SDC::RoundRect(int left, int top, int right, int bottom, int corner)
{
  return m_output && m_output->RoundRect(left, top, right, bottom, corner, corner) ? 1 : 0;
}

BOOL SDC::Ellipse(int left, int top, int right, int bottom)
{
  return m_output && m_output->Ellipse(left, top, right, bottom) ? 1 : 0;
}

BOOL SDC::Pie(const SRect& r, const SPoint& start, const SPoint& end)
{
  return m_output && m_output->Pie(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y) ? 1 : 0;
}

void SDC::Circle(const cfCirc& circle)
{
  PenRecord pen;
  Qry_Pen(pen);
  if (pen.pen.lopnWidth.x == 0 || pen.pattern == 0) {
    const SRect box = circle.Qry_BoundingRect();
    Ellipse(box.left, box.top, box.right, box.bottom);
    return;
  }
  // A wide patterned pen: the context strokes the pattern along the traced rim.
  const double radius = circle.Qry_Radius();
  if (radius <= 0)
    return;
  SPointArray outline;
  // The angle of ten pixels of rim.
  circle.TraceOutline(outline, kCircleTracePixels * m_unitsPerPixel / radius);
  Exec_Polygon(outline.GetData(), static_cast<std::size_t>(outline.GetSize()));
}

void SDC::Ellipse(const cfEllip& ellipse)
{
  PenRecord pen;
  Qry_Pen(pen);
  if (ellipse.Qry_Rotation() == 0.0 && !(pen.pen.lopnWidth.x != 0 && pen.pattern != 0)) {
    const SRect box = ellipse.Qry_BoundingRect();
    Ellipse(box.left, box.top, box.right, box.bottom);
    return;
  }
  ellipse.Exec_Retrace(*this);
  const SPointArray& outline = ellipse.Qry_OutlinePoints();
  if (outline.GetSize() > 0)
    Exec_Polygon(outline.GetData(), static_cast<std::size_t>(outline.GetSize()));
}
