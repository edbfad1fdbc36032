#pragma once
// An axis-aligned integer rectangle of world space. The top edge has the larger y, so a normal
// rectangle has left <= right and top >= bottom; nothing enforces it, but the operations that
// build a rectangle from points normalise. Edge arithmetic is done in 64 bits and saturates to the
// int32 range (SPoint.h), so an edge, a width or a height never wraps.

#include "geometry/SPoint.h"

#include <cstdint>
#include <string>
#include <string_view>

class SQuad;

class SRect {
public:
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr SRect() = default;
  constexpr SRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) : left(l), top(t), right(r), bottom(b)
  {}
  // The rectangle reaching a and b from the centre: left = x - a, top = y + b (saturated).
  static SRect FromCentre(const SPoint& centre, std::int32_t a, std::int32_t b);
  // The normalised rectangle spanned by two points.
  static SRect FromPoints(const SPoint& p, const SPoint& q);

  friend constexpr bool operator==(const SRect&, const SRect&) = default;

  void Set(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
  {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetNull() { Set(0, 0, 0, 0); }
  bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Width <= 0 and height <= 0: a rectangle with a positive width and no height is not empty.
  bool IsEmpty() const { return Width() <= 0 && Height() <= 0; }
  // right - left and top - bottom, saturated: the far edges of the world give INT32_MAX, not a negative.
  std::int32_t Width() const { return SaturateCoordinate(std::int64_t{right} - left); }
  std::int32_t Height() const { return SaturateCoordinate(std::int64_t{top} - bottom); }

  // Moves left and bottom out by a and b, right and top likewise (negative values shrink); each edge
  // saturates.
  void Inflate(std::int32_t a, std::int32_t b);
  // Each edge saturates, so a rectangle pushed against the end of the world gets thinner.
  void Offset(std::int32_t dx, std::int32_t dy);
  void Offset(const SPoint& by) { Offset(by.x, by.y); }
  // Grows to contain the point.
  void IncludePoint(const SPoint& p);
  // Grows to contain the other rectangle (whatever its own order).
  void Union(const SRect& r);
  // Grows to contain the quad's bounding rectangle.
  void UnionQuad(const SQuad& quad);
  // Moves the rectangle so that Qry_Center equals p.
  void CenterOn(const SPoint& p);
  // Sets this to the overlap of a and b; true only when it has positive width and height. Two
  // rectangles touching along an edge give false with the shared edge left in the fields.
  bool Intersect(const SRect& a, const SRect& b);
  // Shrinks this about its middle to the width-to-height ratio of r; nothing happens when either
  // is empty or the result would be.
  void FitAspect(const SRect& r);

  // Edges included.
  bool Contains(const SPoint& p) const;
  bool Contains(const SRect& r) const;
  // Touching counts as overlapping.
  bool Overlaps(const SRect& r) const;

  // Midpoints with integer halving toward left and bottom: edges (0, 5, 5, 0) give (2, 2).
  SPoint Qry_Center() const;
  SPoint Qry_LeftMid() const;
  SPoint Qry_RightMid() const;
  SPoint Qry_TopMid() const;
  SPoint Qry_BottomMid() const;

  // "left,top,right,bottom".
  std::string Format() const;
  // Reads the four comma-separated fields in Format's order; a missing or non-numeric field is 0.
  void Parse(std::string_view text);
};

// The smallest rectangle holding both (left and bottom the smaller, top and right the larger).
SRect UnionWorldRect(const SRect& a, const SRect& b);
// The rectangle widened to contain the point.
SRect UnionRectPoint(const SRect& r, const SPoint& p);
// The normalised rectangle spanned by two points.
SRect RectFromPoints(const SPoint& p, const SPoint& q);
