#pragma once
// What both zone collections of intersection areas share: a stripe figure, its length, and the
// stretch of it that an area covers, found by crossing the figure with the area's boundaries.

#include "geometry/figures/intersections/kIntersectColl.h"
#include "streets/stripes/kZone.h"

#include <memory>
#include <vector>

class kSCInt;
class olLn;
class olStrp;

class kAreaZoneColl : public kIntersectColl {
  DECLARE_DYNAMIC(kAreaZoneColl)

public:
  // Offsets 0; the figure is not owned and outlives the collection.
  explicit kAreaZoneColl(olStrp& figure);

  // Keeps the distance along the figure as the last distance.
  void AddPoint(const SPoint& point, double firstDistance, double secondDistance) override;

  double Qry_FigureLength() const { return m_length; }
  const std::vector<std::unique_ptr<kZone>>& Qry_Zones() const { return m_zones; }

protected:
  // The stretch the area covers: kind 1 from 0 to its second boundary, kind 2 from its first
  // boundary to the length (a crossing at exactly 0 counts as none for both), kind 3 between its
  // boundaries, from 0 or to the length where a boundary does not cross. False when it covers
  // nothing.
  bool Qry_Span(const kSCInt& area, double& start, double& end);
  // Replaces the figure's zones by the collected ones when there are any.
  void Exec_ApplyZones();

  std::vector<std::unique_ptr<kZone>> m_zones;

private:
  // Whether the boundary crosses the figure; the last crossing's distance in `distance`.
  bool Qry_Crossing(const olLn& boundary, double& distance);

  olStrp* m_figure;
  double m_lastDistance = 0.0;
  bool m_reported = false;
  double m_length;
};
