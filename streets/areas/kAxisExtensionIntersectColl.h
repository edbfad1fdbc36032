#pragma once
// The hidden zones of a stripe's secondary figure (shown while its main stripe has a transition)
// inside the active intersection areas of its street: one zone per area, never merged.

#include "streets/areas/kAreaZoneColl.h"

class kAxisExtensionIntersectColl : public kAreaZoneColl {
  DECLARE_DYNAMIC(kAxisExtensionIntersectColl)

public:
  using kAreaZoneColl::kAreaZoneColl;

  // The zone the area covers, if any.
  void AddArea(const kSCInt& area);
  // Gives the figure the zones when there are any.
  void Apply() { Exec_ApplyZones(); }
};
