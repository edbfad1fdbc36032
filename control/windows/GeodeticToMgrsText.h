#pragma once
// The MGRS text of a position, as the form entry items that show positions write it.

#include <string>

// The MGRS grid reference of the latitude and longitude in degrees at 1 m (precision 5); empty when
// GEOTRANS refuses the position.
std::string GeodeticToMgrsText(double latitude, double longitude);
