// The countertop's derived geometry: centre lines and edges from the sections, mitre joints, the
// outline with its round and angled corners, and the nearest mitre corner.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "structures/countertops/kCtrTop.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// How far the copies of edge A's lines reach beyond their ends, in total section lengths, so that
// neighbours meet wherever their directions cross.
constexpr double kCountertopMitreReach = 10.0;

// The line moved sideways by `distance` along its left normal (-dy, dx) / length, each end rounded
// with halves toward zero. A distance below 1 in size, or a line without length, stays in place.
olLn CountertopParallel(const olLn& line, double distance)
{
  const SPoint start = line.Qry_Start();
  const SPoint end = line.Qry_End();
  if (!(std::fabs(distance) >= 1.0) || start == end)
    return line;
  // The direction in 64 bits, then its length.
  const double dx = static_cast<double>(std::int64_t{end.x} - start.x);
  const double dy = static_cast<double>(std::int64_t{end.y} - start.y);
  const double length = std::sqrt(dx * dx + dy * dy);
  // The left normal scaled to the distance.
  const double nx = -dy / length * distance;
  const double ny = dx / length * distance;
  // Both ends moved by it and rounded.
  const auto moved = [nx, ny](const SPoint& p) {
    return SPoint(RoundToInt(static_cast<double>(p.x) + nx), RoundToInt(static_cast<double>(p.y) + ny));
  };
  return olLn(moved(start), moved(end));
}

// The point and the centre of the arc that ends there, when the piece ending there is an arc.
struct CountertopOutlinePoint {
  SPoint point;
  std::optional<SPoint> arcCentre;
};
}  // namespace

SPoint kCtrTop::CornerOf(const std::vector<olLn>& edge, std::size_t i)
{
  return i < edge.size() ? edge[i].Qry_Start() : edge.back().Qry_End();
}

void kCtrTop::Exec_Rebuild()
{
  Exec_FreeLines();
  Exec_BuildLines();
  Exec_MitreJoints();
  Exec_BuildOutline();
}

void kCtrTop::Exec_BuildLines()
{
  SPoint current = m_start;
  for (const auto& section : m_sections) {
    // The centre line, then its parallels half the depth to the left (edge A) and right (edge B).
    const olLn centre(current, section->Qry_End(current));
    const double half = section->Qry_Depth() / 2.0;
    m_centreLines.push_back(centre);
    m_edgeA.push_back(CountertopParallel(centre, half));
    m_edgeB.push_back(CountertopParallel(centre, -half));
    current = centre.Qry_End();
  }
}

void kCtrTop::Exec_MitreJoints()
{
  // The total length of the chain: how far the copies are lengthened.
  double total = 0.0;
  for (const auto& section : m_sections)
    total += section->Qry_Length();
  const double reach = kCountertopMitreReach * total;
  for (std::size_t i = 0; i + 1 < m_edgeA.size(); ++i) {
    // Lengthened copies of edge A's neighbours, intersected.
    olLn first = m_edgeA[i];
    olLn second = m_edgeA[i + 1];
    first.Extend(reach);
    second.Extend(reach);
    kSingleIntersectColl found;
    if (IntersectSegments(first, second, found, false) == 0 || !found.Qry_Found())
      continue;
    // Edge A meets at the crossing; edge B at its reflection through the joint of the centre line.
    const SPoint mitre = found.Qry_Point();
    m_edgeA[i].SetEnd(mitre);
    m_edgeA[i + 1].SetStart(mitre);
    SPoint reflected = mitre;
    reflected.RotateAbout(kPi, m_centreLines[i].Qry_End());
    m_edgeB[i].SetEnd(reflected);
    m_edgeB[i + 1].SetStart(reflected);
  }
}

void kCtrTop::Exec_BuildOutline()
{
  m_outline = cfPolyg();
  const std::size_t n = m_edgeA.size();
  if (n == 0)
    return;
  std::vector<CountertopOutlinePoint> points;
  // Adds corner c with its incoming neighbour t and outgoing neighbour u: the mitre point itself, or
  // the two setback points of its treatment.
  const auto addCorner = [&](std::uint32_t key, const SPoint& c, const SPoint& t, const SPoint& u) {
    const auto entry = m_corners.find(key);
    if (entry == m_corners.end()) {
      points.push_back({c, std::nullopt});
      return;
    }
    // The setback, never more than half the shorter adjacent side.
    const double stored = entry->second & kSetbackMask;
    const double setback = std::min(stored, std::min(SPoint::Distance(c, t), SPoint::Distance(c, u)) / 2.0);
    // The treatment's ends on the incoming and outgoing sides.
    SPoint o = c;
    o.MoveToward(t, setback);
    SPoint m = c;
    m.MoveToward(u, setback);
    points.push_back({o, std::nullopt});
    if ((entry->second & kAngled) != 0) {
      points.push_back({m, std::nullopt});
      return;
    }
    // A round corner: h is half the corner's angle, between the bisector c->k and the side c->o.
    const SPoint k = MidPoint(o, m);
    const double h = AngleBetween(c, k, o);
    const double cosine = std::cos(h);
    if (!(h < kPi / 2.0) || cosine == 0.0) {
      points.push_back({m, std::nullopt});
      return;
    }
    // The centre lies on the bisector, |c o| / cos h from the corner: the arc touches both sides.
    SPoint centre = c;
    centre.MoveToward(k, SPoint::Distance(c, o) / cosine);
    points.push_back({m, centre});
  };

  // Edge A forward.
  for (std::size_t i = 0; i <= n; ++i) {
    const SPoint c = CornerOf(m_edgeA, i);
    SPoint t;
    SPoint u;
    if (i == 0) {
      t = m_edgeB[0].Qry_Start();
      u = m_edgeA[0].Qry_End();
    } else if (i == n) {
      t = m_edgeA[n - 1].Qry_Start();
      u = m_edgeB[n - 1].Qry_End();
    } else {
      t = m_edgeA[i - 1].Qry_Start();
      u = m_edgeA[i].Qry_End();
    }
    addCorner(CornerKey(static_cast<std::uint32_t>(i), false), c, t, u);
  }
  // Edge B backward.
  for (std::size_t j = n + 1; j-- > 0;) {
    const SPoint c = CornerOf(m_edgeB, j);
    SPoint t;
    SPoint u;
    if (j == n) {
      t = m_edgeA[n - 1].Qry_End();
      u = m_edgeB[n - 1].Qry_Start();
    } else if (j == 0) {
      t = m_edgeB[0].Qry_End();
      u = m_edgeA[0].Qry_Start();
    } else {
      t = m_edgeB[j].Qry_End();
      u = m_edgeB[j - 1].Qry_Start();
    }
    addCorner(CornerKey(static_cast<std::uint32_t>(j), true), c, t, u);
  }

  // The pieces between consecutive points: an arc where a centre was recorded, else straight.
  cfPolyg::Sides sides;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const SPoint& from = points[k - 1].point;
    const SPoint& to = points[k].point;
    if (const std::optional<SPoint>& centre = points[k].arcCentre) {
      const std::uint8_t direction = IsLeftTurn(*centre, from, to) ? olArc::kCounterClockwise : olArc::kClockwise;
      sides.push_back(std::make_unique<olArc>(from, to, direction, *centre));
    } else {
      sides.push_back(std::make_unique<olArc>(from, to, olArc::kStraight, SPoint()));
    }
  }
  // Closed by a straight piece when the walk did not come back to its first point.
  if (!(points.back().point == points.front().point))
    sides.push_back(std::make_unique<olArc>(points.back().point, points.front().point, olArc::kStraight, SPoint()));
  m_outline = cfPolyg(std::move(sides));
}

bool kCtrTop::Qry_NearestCorner(const SPoint& point, NearestCorner& nearest) const
{
  const std::size_t n = m_edgeA.size();
  if (n == 0)
    return false;
  bool any = false;
  // Edge A's corners, then edge B's; the first of equal distances stays.
  const auto measure = [&](const std::vector<olLn>& edge, bool edgeB) {
    for (std::size_t i = 0; i <= n; ++i) {
      const SPoint c = CornerOf(edge, i);
      const double distance = SPoint::Distance(point, c);
      if (any && !(distance < nearest.distance))
        continue;
      nearest = {c, distance, CornerKey(static_cast<std::uint32_t>(i), edgeB)};
      any = true;
    }
  };
  measure(m_edgeA, false);
  measure(m_edgeB, true);
  return true;
}
