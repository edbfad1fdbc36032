/*
 * Formats through a stream with its own classic locale, so the global locale cannot bring in a
 * decimal comma or digit grouping; 0.5 gives 0.500000.
 */
#include "casebook/document/ClassicNumberText.h"

#include <iomanip>
#include <locale>
#include <sstream>

std::string ClassicFixedText(double value)
{
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(6) << value;
  return text.str();
}
