#pragma once
// A pair of doubles for directions, offsets and projections, where fractions matter.

class SPoint;
struct SVectorProjection;

class SVector {
public:
  double x = 0.0;
  double y = 0.0;

  constexpr SVector() = default;
  constexpr SVector(double vx, double vy) : x(vx), y(vy) {}
  // The point's coordinates as doubles.
  explicit SVector(const SPoint& point);

  friend constexpr SVector operator+(const SVector& a, const SVector& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr SVector operator-(const SVector& a, const SVector& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr bool operator==(const SVector& a, const SVector& b) = default;

  // Both components times the factor; a factor of exactly 0 leaves the vector unchanged.
  SVector Scale(double factor) const;
  double Length() const;
  double LengthSquared() const { return x * x + y * y; }
  // The unit vector in the same direction; the zero vector stays zero.
  SVector Normalise() const;
  // (-y, x): a quarter turn counter-clockwise.
  constexpr SVector Perpendicular() const { return {-y, x}; }
  int RoundedX() const;
  int RoundedY() const;

  static constexpr double Dot(const SVector& a, const SVector& b) { return a.x * b.x + a.y * b.y; }
  // Cosine of the angle between a and b, clamped to [-1, 1]; exactly parallel vectors give exactly
  // +-1; a zero vector takes part unnormalised, giving 0.
  static double CosAngle(const SVector& a, const SVector& b);
  // Whether the dot product is exactly 0.
  static bool IsPerpendicular(const SVector& a, const SVector& b) { return Dot(a, b) == 0.0; }

  // Splits v into its parts along and across w. A zero w has no direction: all of v is then the
  // perpendicular part.
  static SVectorProjection Project(const SVector& v, const SVector& w);
};

// v split into its parts along and across a direction w.
struct SVectorProjection {
  SVector parallel;       // the part of v along w
  SVector perpendicular;  // v minus that part
  double parallelLength = 0.0;
  double perpendicularLength = 0.0;
};

// Distance of q from the infinite line through p1 and p2; the distance from p1 when p1 equals p2.
double DistanceToLine(const SPoint& q, const SPoint& p1, const SPoint& p2);
