#pragma once
// The aids of drawing a structure or circuit corner by corner, on the local lines in member order
// while the last line follows the pointer: closing square on the first line's start, mirroring the
// line three back about the one between, and lining up with the first line's start.

#include "geometry/SPoint.h"
#include "geometry/figures/outline/olLn.h"

#include <cstdint>
#include <vector>

class kDrawWndContext;
class ksDrawTracker;

struct CornerAid {
  enum Kind { kNone, kClosing, kMirror, kAlign };
  Kind kind = kNone;
  // Closing and lining up: the point moved; mirroring: where the last line ends instead.
  SPoint point;
};

struct CornerAidReach {
  // The closing distance (C) and the half distance of mirroring and lining up (H).
  std::int64_t snap = 0;
  std::int64_t half = 0;
  // Whether a distance of exactly C or H still counts.
  bool inclusive = false;
};

// The aid for the pointer at the point; the last line already ends at it. kNone keeps the point.
CornerAid FindCornerAid(const std::vector<olLn>& lines, const SPoint& point, const CornerAidReach& reach);

// A press at a corner: the first starts the drawing's tracker and captures the mouse for the window,
// later ones make the point the tracker's last.
void PressCorner(ksDrawTracker& tracker, kDrawWndContext* context, const SPoint& point);
