/*
 * Guards divisions by an exact comparison with zero: -0.0 is caught, 1e-300 passes, and the text
 * is built only when it will be shown.
 */
#include "geometry/DivisorCheck.h"

#include "afx/MessageBox.h"
#include "core/settings/CachedSettingQueries.h"

std::string DivisorMessage(std::string_view source, int line)
{
  return "Divisor is 0 at " + std::string(source) + " " + std::to_string(line);
}

bool Divisible(double divisor, std::string_view source, int line)
{
  if (divisor != 0.0)
    return true;
  if (IsMessageDisplayOn())
    AfxMessageBox(DivisorMessage(source, line), MB_OK | MB_ICONERROR);
  return false;
}
