#pragma once
// What the sliding and the pocket door share: a panel as thick as the door slid along its closed
// line by a percentage of its length, and the reach of a dragged pointer along a closed panel.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olLn.h"

#include <cstdint>

// The panel on its closed line, slid by `percent` of its width: towards the line's end for panel 1
// (0 to 100), towards its start for panel 2 (0 to -100). `offset` takes the slide.
cfRect SlidPanelRect(const olLn& line, std::int32_t thickness, int panel, std::int32_t percent, SPoint& offset);

// Where a pointer projects on a closed panel line: the line's length and the pointer's foot's
// distances from the line's start and end (square roots of the squared distances less the squared
// distance from the segment, that distance truncated first).
struct PanelReach {
  std::int32_t length = 0;
  double fromStart = 0.0;
  double fromEnd = 0.0;
};
PanelReach Qry_PanelReach(const olLn& line, const SPoint& point);
// The percentage a dragged panel opens to: `along` of the length times 100 in single precision,
// rounded up or truncated, negated for panel 2, capped at 100 or -100.
std::int32_t PanelPercent(std::int32_t along, std::int32_t length, bool second, bool roundUp);
