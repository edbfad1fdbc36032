/*
 * Builds, combines, fits and tests rectangles whose top is the larger y, and converts them to and
 * from text. Operations write the four edges in place, and the free functions at the end apply
 * them to a copy. Midpoints all come from Half, so CenterOn measures its move with the same
 * rounding that Qry_Center reports. Reversed edges are not repaired, so callers pass normalised
 * rectangles where containment or overlap matters.
 */
#include "geometry/SRect.h"

#include "geometry/SQuad.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// The division truncates the difference, so the result leans toward `from`; callers pass left or
// bottom there. Half(-5, 0) is -5 + 2 = -3, where halving the sum would give -2. The result lies
// between the arguments, so the cast loses nothing.
std::int32_t Half(std::int32_t from, std::int32_t to)
{
  return static_cast<std::int32_t>(from + (std::int64_t{to} - from) / 2);
}
}  // namespace

SRect SRect::FromCentre(const SPoint& centre, std::int32_t a, std::int32_t b)
{
  return SRect(SaturateCoordinate(std::int64_t{centre.x} - a), SaturateCoordinate(std::int64_t{centre.y} + b),
               SaturateCoordinate(std::int64_t{centre.x} + a), SaturateCoordinate(std::int64_t{centre.y} - b));
}

SRect SRect::FromPoints(const SPoint& p, const SPoint& q)
{
  return SRect(std::min(p.x, q.x), std::max(p.y, q.y), std::max(p.x, q.x), std::min(p.y, q.y));
}

void SRect::Inflate(std::int32_t a, std::int32_t b)
{
  left = SaturateCoordinate(std::int64_t{left} - a);
  right = SaturateCoordinate(std::int64_t{right} + a);
  top = SaturateCoordinate(std::int64_t{top} + b);
  bottom = SaturateCoordinate(std::int64_t{bottom} - b);
}

void SRect::Offset(std::int32_t dx, std::int32_t dy)
{
  left = SaturateCoordinate(std::int64_t{left} + dx);
  right = SaturateCoordinate(std::int64_t{right} + dx);
  top = SaturateCoordinate(std::int64_t{top} + dy);
  bottom = SaturateCoordinate(std::int64_t{bottom} + dy);
}

void SRect::IncludePoint(const SPoint& p)
{
  left = std::min(left, p.x);
  top = std::max(top, p.y);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
}

// A null rectangle is not skipped but counts as the point (0, 0): joined with (10, 20, 20, 10) it
// gives (0, 20, 20, 0).
void SRect::Union(const SRect& r)
{
  left = std::min(left, r.left);
  top = std::max(top, r.top);
  right = std::max(right, r.right);
  bottom = std::min(bottom, r.bottom);
}

void SRect::UnionQuad(const SQuad& quad)
{
  Union(quad.Qry_BoundingRect());
}

void SRect::CenterOn(const SPoint& p)
{
  const SPoint centre = Qry_Center();
  // The move can span the whole 33-bit difference of two coordinates, so it stays in 64 bits.
  const std::int64_t dx = std::int64_t{p.x} - centre.x;
  const std::int64_t dy = std::int64_t{p.y} - centre.y;
  Set(SaturateCoordinate(left + dx), SaturateCoordinate(top + dy), SaturateCoordinate(right + dx),
      SaturateCoordinate(bottom + dy));
}

bool SRect::Intersect(const SRect& a, const SRect& b)
{
  // All four values are computed before Set stores them, so a or b may be this rectangle. Disjoint
  // inputs leave reversed edges: spans 0 to 10 and 20 to 30 give left 20 and right 10.
  Set(std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right), std::max(a.bottom, b.bottom));
  return left < right && bottom < top;
}

void SRect::FitAspect(const SRect& r)
{
  if (IsEmpty() || r.IsEmpty())
    return;
  const double f = static_cast<double>(Width()) / Height();
  const double g = static_cast<double>(r.Width()) / r.Height();
  SRect fitted = *this;
  if (f > g) {
    // Too wide, so the height stays and the width shrinks: (0, 50, 100, 0) fitted to a square gets
    // width 50, left 25 and right 75.
    const auto width = static_cast<std::int64_t>(Height() * g);
    // Centred in 64 bits: the width's slack and the new right edge may pass the int32 range.
    fitted.left = SaturateCoordinate(left + (Width() - width) / 2);
    fitted.right = SaturateCoordinate(fitted.left + width);
  } else if (f < g) {
    const auto height = static_cast<std::int64_t>(Width() / g);
    fitted.bottom = SaturateCoordinate(bottom + (Height() - height) / 2);
    fitted.top = SaturateCoordinate(fitted.bottom + height);
  }
  if (!fitted.IsEmpty())
    *this = fitted;
}

bool SRect::Contains(const SPoint& p) const
{
  return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top;
}

bool SRect::Contains(const SRect& r) const
{
  // Two opposite corners suffice, since between them they carry all four edges of r.
  return Contains(SPoint(r.left, r.top)) && Contains(SPoint(r.right, r.bottom));
}

bool SRect::Overlaps(const SRect& r) const
{
  return std::min(right, r.right) >= std::max(left, r.left) && std::min(top, r.top) >= std::max(bottom, r.bottom);
}

SPoint SRect::Qry_Center() const
{
  return SPoint(Half(left, right), Half(bottom, top));
}

SPoint SRect::Qry_LeftMid() const
{
  return SPoint(left, Half(bottom, top));
}

SPoint SRect::Qry_RightMid() const
{
  return SPoint(right, Half(bottom, top));
}

SPoint SRect::Qry_TopMid() const
{
  return SPoint(Half(left, right), top);
}

SPoint SRect::Qry_BottomMid() const
{
  return SPoint(Half(left, right), bottom);
}

std::string SRect::Format() const
{
  // Four numbers of up to 11 characters, three commas and the terminator need 48 bytes.
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", left, top, right, bottom);
  return text;
}

void SRect::Parse(std::string_view text)
{
  // The pointer order sets which edge each field fills, and must match Format.
  std::int32_t* fields[] = {&left, &top, &right, &bottom};
  for (std::int32_t* field : fields) {
    const std::size_t comma = text.find(',');
    // As atoi, but a number beyond the int32 range saturates instead of being undefined.
    const long long value = std::strtoll(std::string(text.substr(0, comma)).c_str(), nullptr, 10);
    *field = static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    // Once the commas run out the rest is empty and reads as 0: "7,8" gives (7, 8, 0, 0). Text
    // after a fourth comma is ignored.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
}

SRect UnionWorldRect(const SRect& a, const SRect& b)
{
  SRect result = a;
  result.Union(b);
  return result;
}

SRect UnionRectPoint(const SRect& r, const SPoint& p)
{
  SRect result = r;
  result.IncludePoint(p);
  return result;
}

SRect RectFromPoints(const SPoint& p, const SPoint& q)
{
  return SRect::FromPoints(p, q);
}
