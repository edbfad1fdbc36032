/*
 * Moves, rotates, measures, edits and archives integer points, working in doubles or 64-bit
 * integers between reading and writing the coordinates. Offsets, moves and rotations finish in
 * SaturateCoordinate, while Scale and Transform store what RoundToInt returns. The rotation cache
 * is shared by all points of a thread, not held per point. Serialize and the stream operators all
 * end in Store and Load, which have to agree on the tags and field widths.
 */
#include "geometry/SPoint.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "geometry/MatrixEx.h"
#include "geometry/PointEditor.h"
#include "geometry/SMatrix.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
// Tags of the archive form.
constexpr BYTE kTagLong = 0;
constexpr BYTE kTagShort = 1;

// The defaults are the exact values for angle 0. The three fields are replaced together, so cosine
// and sine always belong to the angle beside them.
struct RotationCache {
  double angle = 0.0;
  double cosine = 1.0;
  double sine = 0.0;
};

// Icons are drawn on a loader thread as well as the user-interface thread, so each thread keeps
// its own (angle, cos, sin).
thread_local RotationCache tRotation;

bool FitsShort(std::int32_t v)
{
  return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}
}  // namespace

void SPoint::OffsetBy(double dx, double dy)
{
  x = SaturateCoordinate(std::int64_t{x} + RoundToInt(dx));
  y = SaturateCoordinate(std::int64_t{y} + RoundToInt(dy));
}

void SPoint::Scale(double factor)
{
  x = RoundToInt(x * factor);
  y = RoundToInt(y * factor);
}

void SPoint::MoveToward(const SPoint& target, double distance)
{
  // Equal points would otherwise take the shared-y branch below and be shifted left by the
  // distance.
  if (*this == target)
    return;
  if (y == target.y) {
    // The step is widened before negating: -INT_MIN is outside int.
    const std::int64_t step = RoundToInt(distance);
    x = SaturateCoordinate(x + (x < target.x ? step : -step));
    return;
  }
  if (x == target.x) {
    const std::int64_t step = RoundToInt(distance);
    y = SaturateCoordinate(y + (y < target.y ? step : -step));
    return;
  }
  const double dx = static_cast<double>(target.x) - x;
  const double dy = static_cast<double>(target.y) - y;
  // Both differences are non-zero here, so the root cannot be 0. From (0, 0) toward (3, 4) by 10
  // the factor is 10 / 5 = 2, and the point lands on (6, 8), past the target.
  const double factor = distance / std::sqrt(dx * dx + dy * dy);
  OffsetBy(dx * factor, dy * factor);
}

void SPoint::RotateAbout(double angle, const SPoint& centre)
{
  if (*this == centre)
    return;
  // An angle of 0 is always recomputed, so a fresh cache can never answer for it.
  if (angle != tRotation.angle || angle == 0.0)
    tRotation = RotationCache{angle, std::cos(angle), std::sin(angle)};
  // Both offsets are taken before x is overwritten, because the new y depends on the old x too.
  const double dx = static_cast<double>(x) - centre.x;
  const double dy = static_cast<double>(y) - centre.y;
  x = SaturateCoordinate(std::int64_t{centre.x} + RoundToInt(tRotation.cosine * dx - tRotation.sine * dy));
  y = SaturateCoordinate(std::int64_t{centre.y} + RoundToInt(tRotation.sine * dx + tRotation.cosine * dy));
}

void SPoint::Transform(const SMatrix& matrix)
{
  if (matrix.Rows() != 3)
    throw MatrixEx(MatrixEx::kDimensions);
  const double row[3] = {static_cast<double>(x), static_cast<double>(y), 1.0};
  double result[2];
  for (std::uint32_t j = 0; j < 2; ++j) {
    double sum = 0.0;
    for (std::uint32_t k = 0; k < 3; ++k)
      sum += matrix.At(k, j) * row[k];
    result[j] = sum;
  }
  // Written after both sums are done, so an exception from the matrix leaves the point as it was.
  x = RoundToInt(result[0]);
  y = RoundToInt(result[1]);
}

double SPoint::Distance(const SPoint& a, const SPoint& b)
{
  return std::sqrt(DistanceSquared(a, b));
}

double SPoint::DistanceSquared(const SPoint& a, const SPoint& b)
{
  // Widening before the subtraction keeps the difference of far-apart coordinates from overflowing
  // int.
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  return dx * dx + dy * dy;
}

bool SPoint::IsWithin(const SPoint& other, double radius) const
{
  const double dx = std::fabs(static_cast<double>(other.x) - x);
  const double dy = std::fabs(static_cast<double>(other.y) - y);
  // Also settles a negative radius: squared, -1 would accept a point at distance 1.
  if (dx > radius || dy > radius)
    return false;
  return dx * dx + dy * dy <= radius * radius;
}

bool SPoint::EditDialog()
{
  const PointEditor editor = GetPointEditor();
  if (!editor)
    return false;
  std::int32_t newX = x;
  std::int32_t newY = y;
  if (!editor(newX, newY))
    return false;
  Set(newX, newY);
  return true;
}

void SPoint::Serialize(CArchive& ar)
{
  if (ar.IsStoring())
    Store(ar);
  else
    Load(ar);
}

void SPoint::Store(CArchive& ar) const
{
  // One wide coordinate sends both to the long form: (40000, 1) is stored under tag 0, as 40000
  // exceeds 32767.
  if (FitsShort(x) && FitsShort(y))
    ar << kTagShort << static_cast<std::int16_t>(x) << static_cast<std::int16_t>(y);
  else
    ar << kTagLong << static_cast<LONG>(x) << static_cast<LONG>(y);
}

void SPoint::Load(CArchive& ar)
{
  BYTE tag = 0;
  ar >> tag;
  if (tag == kTagShort) {
    // Read into locals first, so a read that throws part-way leaves the point unchanged.
    std::int16_t px = 0;
    std::int16_t py = 0;
    ar >> px >> py;
    Set(px, py);
  } else if (tag == kTagLong) {
    LONG px = 0;
    LONG py = 0;
    ar >> px >> py;
    Set(px, py);
  }
}

CArchive& operator<<(CArchive& ar, const SPoint& point)
{
  point.Store(ar);
  return ar;
}

CArchive& operator>>(CArchive& ar, SPoint& point)
{
  point.Load(ar);
  return ar;
}
