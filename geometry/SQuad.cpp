/*
 * Treats four corners as a closed polygon, with each corner joined to the next and the last to the
 * first. Moves and rotations are passed on to the points one by one, and the bounding rectangle
 * supplies the centre. The crossing tests compare edges pairwise, so corner order matters to them
 * as it does to drawing.
 */
#include "geometry/SQuad.h"

#include "core/base/MathUtil.h"
#include "geometry/DrawContext.h"
#include "geometry/PointMath.h"

#include <algorithm>

SQuad::SQuad(const SRect& r)
    : corners{SPoint(r.left, r.top), SPoint(r.left, r.bottom), SPoint(r.right, r.bottom), SPoint(r.right, r.top)}
{}

bool SQuad::IsDegenerate() const
{
  return std::all_of(corners.begin(), corners.end(), [this](const SPoint& p) { return p == corners[0]; });
}

bool SQuad::Contains(const SPoint& p) const
{
  return IsPointInPolygon(p, corners.data(), 4);
}

SRect SQuad::Qry_BoundingRect() const
{
  // Starts from a corner rather than a default SRect, which would pull the origin into the bounds.
  SRect r(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const SPoint& p : corners)
    r.IncludePoint(p);
  return r;
}

SPoint SQuad::Qry_Center() const
{
  return Qry_BoundingRect().Qry_Center();
}

void SQuad::Offset(std::int32_t dx, std::int32_t dy)
{
  for (SPoint& p : corners)
    p.Offset(dx, dy);
}

void SQuad::Rotate(double angle, const SPoint& centre)
{
  // Each corner is rounded on its own, so side lengths can change slightly.
  for (SPoint& p : corners)
    p.RotateAbout(angle, centre);
}

bool SQuad::CrossesQuad(const SQuad& q) const
{
  for (std::size_t j = 0; j < 4; ++j)
    if (CrossesSegment(q.corners[j], q.corners[(j + 1) % 4]))
      return true;
  return false;
}

bool SQuad::CrossesSegment(const SPoint& a, const SPoint& b) const
{
  // The modulo supplies the closing edge from corner 3 to corner 0.
  for (std::size_t i = 0; i < 4; ++i)
    if (SegmentsCross(corners[i], corners[(i + 1) % 4], a, b))
      return true;
  return false;
}

void SQuad::DrawOutline(DrawContext& dc) const
{
  dc.MoveTo(corners[0]);
  for (std::size_t i = 1; i < 4; ++i)
    dc.LineTo(corners[i]);
  dc.LineTo(corners[0]);
}

void SQuad::DrawFilled(DrawContext& dc) const
{
  dc.Polygon(corners.data(), corners.size());
}

SIZE FitSizeInto(const SIZE& size, int maxWidth, int maxHeight)
{
  const SIZE box{maxWidth, maxHeight};
  if (size.cx <= 0 || size.cy <= 0)
    return box;
  const double cx = size.cx;
  const double cy = size.cy;
  SIZE fitted;
  // The side with the smaller ratio limits the size: 200 x 100 into 50 x 50 compares 0.5 with
  // 0.25, so the width fills the box and the height becomes 25.
  if (static_cast<double>(maxHeight) / cy > static_cast<double>(maxWidth) / cx)
    fitted = SIZE{maxWidth, RoundToInt(cy * maxWidth / cx)};
  else
    fitted = SIZE{RoundToInt(cx * maxHeight / cy), maxHeight};
  return fitted.cx > 0 && fitted.cy > 0 ? fitted : box;
}
