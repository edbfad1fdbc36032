/*
 * Formats a value with a fixed number of decimals, using the classic locale's decimal point.
 */
#include "geometry/figures/MeasurementText.h"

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
