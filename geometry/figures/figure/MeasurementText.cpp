/*
 * Formats measurement numbers through a stream bound to the classic locale, since the global
 * locale could bring in a decimal comma or digit grouping.
 */
#include "geometry/figures/figure/MeasurementText.h"

#include <iomanip>
#include <locale>
#include <sstream>

std::string MeasurementDecimal(double value, int precision)
{
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(precision) << value;
  return out.str();
}

std::string SizeMeasurements(std::int64_t height, std::int64_t width, double rotation)
{
  return "_height_=" + std::to_string(height) + ";_width_=" + std::to_string(width) +
         ";_rotation_=" + MeasurementDecimal(rotation);
}
