#include "geometry/figures/MeasurementText.h"

#include <iomanip>
#include <locale>
#include <sstream>

std::string MeasurementDecimal(double value)
{
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(6) << value;
  return out.str();
}
