#pragma once
// The collection that only counts crossings: a street asks how often a test segment crosses its
// borders to tell whether a point lies inside it.

#include "geometry/figures/intersections/kIntersectColl.h"

class kIntersectCounter : public kIntersectColl {
  DECLARE_DYNAMIC(kIntersectCounter)

public:
  // Offsets 0, no crossing counted.
  kIntersectCounter();

  // Counts the crossing; where it lies does not matter.
  void AddPoint(const SPoint& point, double firstDistance, double secondDistance) override;

  int Qry_Count() const { return m_count; }

private:
  int m_count = 0;
};
