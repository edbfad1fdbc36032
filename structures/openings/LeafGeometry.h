#pragma once
// The geometry of one swinging leaf, shared by the hinged door and the French door's two leaves:
// its hinge on the wall face it swings to, its swung line and bar, and its swing arc.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"

#include <cstdint>

struct SwingLeaf {
  // The leaf closed in the wall.
  olLn base;
  SPoint hinge;
  // Hung at the base's start (its free end is the base's end) or at its end.
  bool hingedAtStart = true;
  // Whole degrees, positive counter-clockwise.
  std::int32_t angle = 0;
};

// The leaf on the base: the hinge at the hung end, half the thickness off the base towards the
// face the angle swings to (left of the base's direction for a positive angle hung at the start,
// right for one hung at the end); on the base when closed.
SwingLeaf MakeSwingLeaf(const olLn& base, bool hingedAtStart, std::int32_t angle, std::int32_t thickness);
// The base swung about the hinge by the angle.
olLn SwungLeafLine(const SwingLeaf& leaf);
// The bar along the base, as thick as the door, swung about the hinge.
cfRect SwungLeafBar(const SwingLeaf& leaf, std::int32_t thickness);
// The arc from the swung leaf's free end back to the far jamb, half the face width off the base on
// the face the leaf swings to; false below 15 degrees.
bool SwingArcOf(const SwingLeaf& leaf, double faceWidth, olArc& arc);
