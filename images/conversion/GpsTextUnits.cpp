/*
 * Reads the two unit texts afresh from the string table at each call, keeping no copy.
 */
#include "images/conversion/GpsTextUnits.h"

#include "core/language/LoadResString.h"

namespace {

constexpr UINT kDegreeSignString = 5722;  // "°"
constexpr UINT kMetreString = 5863;       // "m"

}  // namespace

GpsTextUnits LoadGpsTextUnits()
{
  return GpsTextUnits{LoadResString(kDegreeSignString), LoadResString(kMetreString)};
}
