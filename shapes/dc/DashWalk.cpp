/*
 * Turns a pattern number into piece lengths and steps through them along a chain of segments,
 * storing a point at each piece boundary. Between Walk calls m_index and m_offset hold the place
 * reached, so segments must be walked in the order they are joined.
 */
#include "shapes/dc/DashWalk.h"

#include <algorithm>

namespace {
constexpr std::uint16_t kDash = 1;
constexpr std::uint16_t kDot = 2;
constexpr std::uint16_t kDashDot = 3;
constexpr std::uint16_t kDashDotDot = 4;
constexpr std::uint16_t kCustom = 5;
}  // namespace

std::vector<int> DashLengths(std::uint16_t pattern, int profile, int dash, int gap)
{
  const int longPiece = 8 * profile;
  const int shortPiece = 2 * profile;
  switch (pattern) {
  case kDash:
    return {longPiece, shortPiece};
  case kDot:
    return {shortPiece, shortPiece};
  case kDashDot:
    return {longPiece, shortPiece, shortPiece, shortPiece};
  case kDashDotDot:
    return {longPiece, shortPiece, shortPiece, shortPiece, shortPiece, shortPiece};
  case kCustom:
    if (dash != 0 && gap != 0)
      return {dash, gap};
    return {longPiece, shortPiece};
  default:
    return {};
  }
}

bool DashWalk::Qry_Advances() const
{
  return std::any_of(m_lengths.begin(), m_lengths.end(), [](int length) { return length > 0; });
}

// With lengths 8 and 2 on a segment 15 long, points fall at 0, 8 and 10. The next boundary, 18,
// lies past the end, so m_offset keeps 3 and the next segment's first point ends the dash begun at
// 10.
void DashWalk::Walk(const SPoint& a, const SPoint& b)
{
  const double length = SPoint::Distance(a, b);
  while (m_offset <= length) {
    SPoint p = a;
    if (m_offset != 0.0)
      p.MoveToward(b, m_offset);
    m_points.push_back(p);
    m_offset += m_lengths[m_index];
    m_index = (m_index + 1) % m_lengths.size();
  }
  m_offset -= length;
}
