#pragma once
// The measures of a captured map area: its true ground size, the area limit, the image frame in a
// drawing's world units, the bounds text an image keeps, and the number lists of the capture commands.

#include "core/transfers/WmsRequest.h"
#include "geometry/SRect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kDgmScale;

// Width and height of an area in metres.
struct GroundSize {
  double width = 0;
  double height = 0;
};

// Great-circle lengths on an earth of 6371.01 km: the width from (south, west) to (south, east), the
// height from (south, west) to (north, west).
GroundSize MeasureGround(const MapBounds& bounds);

// True when width and height are each strictly below 15000 feet.
bool IsWithinCaptureLimit(const GroundSize& size);

// The rectangle (0, 0, width, -height) in logical units of the scale (the metres as world units),
// centred on the origin.
SRect CaptureFrame(const GroundSize& size, const kDgmScale& scale);

// "%f,%f,%f,%f" of west, south, east and north in radians, in the C locale.
std::string MapBoundsText(const MapBounds& bounds);

// The first `count` decimal numbers of a comma-separated list, empty fields and blanks around a number
// skipped; nothing when a field is no number or when fewer than `count` are there.
std::optional<std::vector<double>> ReadNumberList(std::string_view text, std::size_t count);
