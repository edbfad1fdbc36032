/*
 * Keeps a rotated rectangle as centre, size and angle, and treats the four corners as values
 * derived from them. Public changes either end in RecomputeCorners or, for a plain offset, move
 * the stored corners along with the centre. Transform and Scale go the other way: they map copies
 * of the corners, measure size and angle from the result, then rebuild the corners so that they
 * form an exact rectangle again up to rounding. Loading reads the centre, size and angle and
 * rebuilds the corners as well.
 */
#include "geometry/kRect.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"

#include <cmath>

IMPLEMENT_SERIAL(kRect, CObject, SerialSchemaOf("kRect"))

namespace {
// Rotations this close to 0 or to the full turn are taken as none.
constexpr double kHalfDegree = 0.0087266465;
// One degree in radians; Scale treats a smaller rotation as none.
constexpr double kExactDegree = 0.017453292519943295;

double NormaliseRotation(double rotation)
{
  return NormalizeAngle(rotation, kHalfDegree);
}

double SideLength(const SPoint& a, const SPoint& b)
{
  return SPoint::Distance(a, b);
}
}  // namespace

// The rotation is stored as given, without the normalising that SetRotation does. Two rectangles
// at the same angle, one built with a full turn more, therefore compare as unequal.
kRect::kRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation)
    : m_centre(centre), m_width(width), m_height(height), m_rotation(rotation)
{
  RecomputeCorners();
}

kRect::kRect(const SRect& r)
{
  SetFromRect(r);
}

kRect::kRect(const kRect& other)
    : CObject(other),
      m_centre(other.m_centre),
      m_width(other.m_width),
      m_height(other.m_height),
      m_rotation(other.m_rotation)
{
  RecomputeCorners();
}

kRect& kRect::operator=(const kRect& other)
{
  m_centre = other.m_centre;
  m_width = other.m_width;
  m_height = other.m_height;
  m_rotation = other.m_rotation;
  RecomputeCorners();
  return *this;
}

void kRect::RecomputeCorners()
{
  // Half sizes and centre in 64 bits: a stored centre and size may each lie anywhere in the int32 range,
  // so the corners saturate as SPoint arithmetic does.
  const std::int64_t hw = m_width / 2;
  // Halving drops the odd unit: a width of 5 gives 2 on each side, so the corners span 4 while
  // Qry_Width still returns 5.
  const std::int64_t hh = m_height / 2;
  const std::int64_t cx = m_centre.x;
  const std::int64_t cy = m_centre.y;
  const std::int32_t left = SaturateCoordinate(cx - hw), right = SaturateCoordinate(cx + hw);
  const std::int32_t bottom = SaturateCoordinate(cy - hh), top = SaturateCoordinate(cy + hh);
  m_corners = {SPoint(left, top), SPoint(left, bottom), SPoint(right, bottom), SPoint(right, top)};
  // Without rotation the corners stay exact integers and skip the trigonometry.
  if (m_rotation != 0.0)
    for (SPoint& corner : m_corners)
      corner.RotateAbout(m_rotation, m_centre);
}

void kRect::SetFromRect(const SRect& r)
{
  m_centre = r.Qry_Center();
  m_width = r.Width();
  m_height = r.Height();
  m_rotation = 0.0;
  RecomputeCorners();
}

void kRect::Reset()
{
  // Rotation is left alone, so a size set later appears at the old angle.
  m_centre = SPoint();
  m_width = 0;
  m_height = 0;
  RecomputeCorners();
}

void kRect::SetWidth(std::int32_t width)
{
  m_width = width;
  RecomputeCorners();
}

void kRect::SetHeight(std::int32_t height)
{
  m_height = height;
  RecomputeCorners();
}

void kRect::SetCentre(const SPoint& centre)
{
  m_centre = centre;
  RecomputeCorners();
}

void kRect::SetSizeAndCentre(std::int32_t width, std::int32_t height, const SPoint& centre)
{
  m_width = width;
  m_height = height;
  m_centre = centre;
  RecomputeCorners();
}

void kRect::Inflate(std::int32_t a)
{
  // Computed in 64 bits because doubling a large value can leave the int32 range. Both results are
  // checked before either is stored: a width of 10 with a = -5 would reach 0, so the height does
  // not change either.
  const std::int64_t width = std::int64_t{m_width} + 2 * std::int64_t{a};
  const std::int64_t height = std::int64_t{m_height} + 2 * std::int64_t{a};
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
    return;
  m_width = static_cast<std::int32_t>(width);
  m_height = static_cast<std::int32_t>(height);
  RecomputeCorners();
}

void kRect::Offset(std::int32_t dx, std::int32_t dy)
{
  // Size and angle do not change, so the corners can be shifted directly.
  m_centre.Offset(dx, dy);
  for (SPoint& corner : m_corners)
    corner.Offset(dx, dy);
}

void kRect::SetRotation(double rotation)
{
  m_rotation = NormaliseRotation(rotation);
  RecomputeCorners();
}

void kRect::RotateAround(double angle, const SPoint& pivot)
{
  // The centre must move before SetRotation, which rebuilds the corners around it. Turning about
  // the centre itself only changes the angle.
  if (!(pivot == m_centre))
    m_centre.RotateAbout(angle, pivot);
  SetRotation(m_rotation + angle);
}

// Averages opposite sides, since a mapping may leave them unequal: a bottom of 100 and a top of
// 104 give width 102. The stored corners are not refreshed here, so callers finish with
// RecomputeCorners.
void kRect::SizeFromCorners(const std::array<SPoint, 4>& c)
{
  m_width = RoundToInt((SideLength(c[1], c[2]) + SideLength(c[0], c[3])) / 2.0);
  m_height = RoundToInt((SideLength(c[2], c[3]) + SideLength(c[0], c[1])) / 2.0);
}

void kRect::Transform(const SMatrix& matrix)
{
  // Works on copies because the reference point below still needs the old centre, size and
  // rotation.
  std::array<SPoint, 4> corners = m_corners;
  for (SPoint& corner : corners)
    corner.Transform(matrix);
  SPoint centre = m_centre;
  centre.Transform(matrix);
  // A point to the right of the centre, turned with the rectangle, shows where its x axis goes; 64
  // bits, saturated, so that a rectangle near the end of the range still points right.
  SPoint reference(SaturateCoordinate(std::int64_t{m_centre.x} + m_width + m_height), m_centre.y);
  reference.RotateAbout(m_rotation, m_centre);
  reference.Transform(matrix);

  SizeFromCorners(corners);
  m_centre = centre;
  // LineAngle runs opposite to the counter-clockwise m_rotation, hence the subtraction from a full
  // turn.
  m_rotation = NormaliseRotation(kFullTurnExact - LineAngle(centre, reference));
  RecomputeCorners();
}

void kRect::Scale(double factor)
{
  std::array<SPoint, 4> corners = m_corners;
  for (SPoint& corner : corners)
    corner.Scale(factor);
  m_centre.Scale(factor);
  SizeFromCorners(corners);
  // The angle is taken from the longer side, where rounding of the corners to integers turns the
  // line least. Without rotation, the bottom side gives a full turn minus 0, which normalises to
  // 0, and the left side, running downward, gives a quarter turn minus a quarter turn.
  const bool bottomLonger =
      SPoint::DistanceSquared(corners[1], corners[2]) > SPoint::DistanceSquared(corners[2], corners[3]);
  const double angle =
      bottomLonger ? kFullTurn - LineAngle(corners[1], corners[2]) : kPi / 2 - LineAngle(corners[0], corners[1]);
  const double rotation = NormaliseRotation(angle);
  m_rotation = std::fabs(rotation) < kExactDegree ? 0.0 : rotation;
  RecomputeCorners();
}

SRect kRect::Qry_BoundingRect() const
{
  // Starts at a real corner, so the origin is not drawn into the result.
  SRect r(m_corners[0].x, m_corners[0].y, m_corners[0].x, m_corners[0].y);
  for (const SPoint& corner : m_corners)
    r.IncludePoint(corner);
  return r;
}

SPoint kRect::Qry_SideMid(int i) const
{
  // The mask wraps the index, so side 3 joins the last corner to the first. Sides 0 to 3 are left,
  // bottom, right and top before rotation.
  return MidPoint(m_corners[static_cast<std::size_t>(i & 3)], m_corners[static_cast<std::size_t>((i + 1) & 3)]);
}

bool kRect::Qry_CircumscribedEllipseSize(std::int32_t& width, std::int32_t& height) const
{
  if (m_width <= 0 || m_height <= 0)
    return false;
  const bool wide = m_width > m_height;
  // The ellipse has its foci at the midpoints of the two short sides, l apart. A corner is a away
  // from the near focus and sqrt(a * a + l * l) from the far one, and their sum is the full long
  // axis. For 12 by 10, a = 5 and l = 12, so the long axis is 5 + 13 = 18 and the short one
  // sqrt(324 - 144), rounded to 13.
  const double a = (wide ? m_height : m_width) / 2.0;
  const double l =
      wide ? SPoint::Distance(Qry_SideMid(0), Qry_SideMid(2)) : SPoint::Distance(Qry_SideMid(1), Qry_SideMid(3));
  const double longAxis = a + std::sqrt(a * a + l * l);
  const double shortAxis = std::sqrt(longAxis * longAxis - l * l);
  const std::int32_t longSide = RoundToInt(longAxis);
  const std::int32_t shortSide = RoundToInt(shortAxis);
  if (longSide < 1 || shortSide < 1)
    return false;
  width = wide ? longSide : shortSide;
  height = wide ? shortSide : longSide;
  return true;
}

void kRect::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // The write order must match the read order below. The rotation is also read back as stored,
    // without normalising.
    ar << BYTE{1} << m_centre << m_width << m_height << m_rotation;
    return;
  }
  BYTE schema = 0;
  ar >> schema >> m_centre >> m_width >> m_height >> m_rotation;
  RecomputeCorners();
}
