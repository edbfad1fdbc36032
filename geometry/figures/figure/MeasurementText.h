#pragma once
// The numbers of figure measurement texts ("_width_=120;_rotation_=0.000000"): key=value pairs
// separated by ";", formatted the same whatever the user's locale.

#include <cstdint>
#include <string>

// `precision` decimals (six by default) with a point, as "%f" gives in the classic locale.
std::string MeasurementDecimal(double value, int precision = 6);

// "_height_=%d;_width_=%d;_rotation_=%f": the sizes and rotation of the rectangular kinds.
// The sizes are 64-bit so that a size grown by a measurement's extra cannot wrap.
std::string SizeMeasurements(std::int64_t height, std::int64_t width, double rotation);
