#pragma once
// Where a new line member dropped onto a compound shape runs (a wall across a structure, a wire
// across a circuit): along a probe through the dropped point at the dropped angle, from the nearest
// crossed member on one side to the nearest on the other, else half a default length from the
// point; a joined end near its partner's end snaps onto it, the whole line moving with it. All in
// the compound's local frame.

#include "geometry/SPoint.h"
#include "geometry/figures/outline/olLn.h"

#include <cstdint>
#include <vector>

struct CrossingPlacement {
  SPoint start;
  SPoint end;
  // The index, in the members' order, of the member each end joins; -1 for none.
  int startPartner = -1;
  int endPartner = -1;
};

struct CrossingRequest {
  // The dropped point.
  SPoint point;
  // The angle of the probe, radians counter-clockwise.
  double radians = 0.0;
  // How far the probe reaches either way from the point.
  std::int64_t reach = 0;
  // Half the default length: how far an end without a crossing lies from the point.
  double half = 0.0;
  // A joined end within this distance of its partner's end snaps onto it ...
  double snapTolerance = 0.0;
  // ... also at exactly that distance when set.
  bool snapAtTolerance = false;
};

// The placement across the members' lines (in member order).
CrossingPlacement PlaceAcross(const CrossingRequest& request, const std::vector<olLn>& lines);
