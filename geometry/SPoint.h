#pragma once
// An integer point in world space. The world's y axis grows upwards: a point above another has
// the larger y. Points are small values, copied everywhere; no operation allocates.
//
// Integer arithmetic on coordinates (here and in SRect) is done in 64 bits and the result saturates
// to the int32 range: a coordinate pushed past the end of the world stops there, and no value a file
// holds can make the arithmetic overflow.

#include "afx/WinRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>

class CArchive;
class SMatrix;

// The 64-bit result of coordinate arithmetic, clamped to the int32 range.
constexpr std::int32_t SaturateCoordinate(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

class SPoint {
public:
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr SPoint() = default;
  constexpr SPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
  constexpr SPoint(const POINT& p) : x(p.x), y(p.y) {}  // NOLINT: a POINT is a point
  SPoint& operator=(const POINT& p)
  {
    x = p.x;
    y = p.y;
    return *this;
  }

  constexpr std::int32_t GetX() const { return x; }
  constexpr std::int32_t GetY() const { return y; }
  void SetX(std::int32_t px) { x = px; }
  void SetY(std::int32_t py) { y = py; }
  void Set(std::int32_t px, std::int32_t py)
  {
    x = px;
    y = py;
  }
  void Get(std::int32_t& px, std::int32_t& py) const
  {
    px = x;
    py = y;
  }
  void Get(double& px, double& py) const
  {
    px = x;
    py = y;
  }
  POINT ToPOINT() const { return POINT{x, y}; }

  friend constexpr bool operator==(const SPoint& a, const SPoint& b) { return a.x == b.x && a.y == b.y; }
  friend constexpr bool operator==(const SPoint& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

  // Adds to both coordinates; a result outside the int32 range saturates.
  void Offset(std::int32_t dx, std::int32_t dy)
  {
    x = SaturateCoordinate(std::int64_t{x} + dx);
    y = SaturateCoordinate(std::int64_t{y} + dy);
  }
  void Offset(const SPoint& by) { Offset(by.x, by.y); }
  // Adds RoundToInt(dx) and RoundToInt(dy), each rounded separately; the sums saturate.
  void OffsetBy(double dx, double dy);
  // Scales about the origin: each coordinate becomes RoundToInt(coordinate x factor),
  // so (5, -5) by 0.7 gives (3, -3) (exact halves stay truncated).
  void Scale(double factor);
  // Moves toward the target by the distance: along one axis only when the two share x or y, else
  // along the joining line. A negative distance moves away, a longer one overshoots; equal points
  // stay put. The result saturates.
  void MoveToward(const SPoint& target, double distance);
  // Rotates counter-clockwise about the centre (the result saturates); the centre itself stays put. The cosine and sine
  // of the last angle are kept per thread, so a repeated angle costs no trigonometry.
  void RotateAbout(double angle, const SPoint& centre);
  // Applies a 3 x 3 matrix to the row vector (x, y, 1); the first two components, rounded, become
  // the point. The third is ignored (no perspective division). Throws MatrixEx (code 1) when the
  // matrix does not have three rows, (code 2) when it has fewer than two columns.
  void Transform(const SMatrix& matrix);

  // Euclidean distance; exactly 0 for equal points.
  static double Distance(const SPoint& a, const SPoint& b);
  static double DistanceSquared(const SPoint& a, const SPoint& b);
  // Whether the other point lies within the radius (on the circle counts); radius 0 means equal.
  bool IsWithin(const SPoint& other, double radius) const;

  // Lets the user type new coordinates through the registered point editor (PointEditor.h);
  // true when the user accepted, and then the typed values are the point. False and unchanged
  // when no editor is registered or the user cancelled.
  bool EditDialog();

  // Stores or loads the tagged archive form, as the archive's mode says: tag 1 with two 16-bit
  // coordinates when both fit, else tag 0 with two 32-bit ones. Loading an unknown tag reads
  // nothing further and leaves the point unchanged.
  void Serialize(CArchive& ar);
  // Throws the archive's exception when the archive is loading.
  void Store(CArchive& ar) const;
  // Throws the archive's exception when the archive is storing.
  void Load(CArchive& ar);
};

CArchive& operator<<(CArchive& ar, const SPoint& point);
CArchive& operator>>(CArchive& ar, SPoint& point);
