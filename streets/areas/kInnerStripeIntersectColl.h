#pragma once
// The hidden zones of an inner stripe's main figure inside the active intersection areas of its
// street: one zone per area, areas closer together than the merge distance joined into one zone.

#include "streets/areas/kAreaZoneColl.h"

class kInnerStripeIntersectColl : public kAreaZoneColl {
  DECLARE_DYNAMIC(kInnerStripeIntersectColl)

public:
  using kAreaZoneColl::kAreaZoneColl;

  // The zone the area covers, marked for merging when the following area (null for none) is
  // active too and both its boundary start points and end points lie within the merge distance of
  // this area's second boundary's.
  void AddArea(const kSCInt& area, const kSCInt* following, double mergeDistance);
  // Joins every marked zone with the one after it, then gives the figure the zones when any are left.
  void MergeAndApply();
};
