#pragma once
// The two faces of a wall: its centre line moved half the wall's width to the left (N) and to the
// right (O) of the direction from its start to its end.

#include "geometry/figures/outline/olLn.h"

#include <cstdint>

struct WallFaces {
  olLn left;
  olLn right;
};

// Both faces are the centre line while half the width (the width shifted right by one bit) is 0.
WallFaces Qry_WallFaces(const olLn& centre, std::int32_t width);
