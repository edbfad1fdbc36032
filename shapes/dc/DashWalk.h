#pragma once
// Line patterns that the drawing context strokes itself: the lengths of drawn and skipped pieces of
// a pattern, and the walk that lays them along a chain of segments. The walk carries its place in
// the pattern from segment to segment, so a dash that reaches a corner goes on along the next
// segment. The points it collects alternately start and end a drawn piece: pieces run between
// points 0-1, 2-3 and so on.

#include "geometry/SPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Lengths in logical units alternating drawn and skipped, starting with drawn: dash 8p, 2p; dot
// 2p, 2p; dash-dot 8p, 2p, 2p, 2p; dash-dot-dot 8p, 2p, 2p, 2p, 2p, 2p; custom (5) the dash and
// gap when both are not 0, else the dash. Any other pattern has none.
std::vector<int> DashLengths(std::uint16_t pattern, int profile, int dash, int gap);

class DashWalk {
public:
  explicit DashWalk(std::vector<int> lengths) : m_lengths(std::move(lengths)) {}

  bool Qry_Empty() const { return m_lengths.empty(); }
  // A pattern whose lengths are all 0 would never move along a segment.
  bool Qry_Advances() const;
  // Appends the pattern's points from a toward b (a itself when the pattern is at a piece's start
  // there) and keeps the place in the pattern for the next segment. Needs Qry_Advances.
  void Walk(const SPoint& a, const SPoint& b);
  void Append(const SPoint& p) { m_points.push_back(p); }
  const std::vector<SPoint>& Qry_Points() const { return m_points; }

private:
  std::vector<int> m_lengths;
  std::size_t m_index = 0;
  double m_offset = 0.0;
  std::vector<SPoint> m_points;
};
