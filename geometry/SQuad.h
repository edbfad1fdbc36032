#pragma once
// Four free corner points: the outline of a rotated rectangle after arbitrary transforms. Built
// from an SRect the corners run (left, top), (left, bottom), (right, bottom), (right, top), the
// order of a kRect's corners.

#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <array>

class DrawContext;

class SQuad {
public:
  std::array<SPoint, 4> corners{};

  SQuad() = default;
  SQuad(const SPoint& a, const SPoint& b, const SPoint& c, const SPoint& d) : corners{a, b, c, d} {}
  explicit SQuad(const SRect& r);
  SQuad& operator=(const SRect& r) { return *this = SQuad(r); }
  friend bool operator==(const SQuad&, const SQuad&) = default;

  // All four corners equal.
  bool IsDegenerate() const;
  // Even-odd test over the corners; points on an edge may go either way.
  bool Contains(const SPoint& p) const;
  SRect Qry_BoundingRect() const;
  // The centre of the bounding rectangle.
  SPoint Qry_Center() const;
  void Offset(std::int32_t dx, std::int32_t dy);
  // Rotates every corner counter-clockwise about the centre point.
  void Rotate(double angle, const SPoint& centre);
  // Whether an edge of this quad and an edge of q properly cross. A quad inside the other without
  // an edge crossing gives false; so do edges that only touch.
  bool CrossesQuad(const SQuad& q) const;
  // Whether an edge properly crosses the segment a-b.
  bool CrossesSegment(const SPoint& a, const SPoint& b) const;

  // The closed outline: move to corner 0, lines to 1, 2, 3 and back to 0.
  void DrawOutline(DrawContext& dc) const;
  // The four corners as one polygon.
  void DrawFilled(DrawContext& dc) const;
};

// The largest size of the aspect of (cx, cy) that fits maxWidth x maxHeight; the box itself when
// a side of the size is not positive or a result side would not be.
SIZE FitSizeInto(const SIZE& size, int maxWidth, int maxHeight);
