#pragma once
// The conversions of position texts that scripts ask for: decimal degrees from and to
// degree-minute-second texts ("37 46 29.7 N"), and geodetic positions from and to MGRS references.
// Failures are the numbers of the language resource library's English error texts. A text that must be
// read as a number and is not one throws std::invalid_argument (the script's call raises a Lua error).

#include "afx/WinTypes.h"

#include <string>
#include <string_view>

namespace CoordinateText {

enum Error : UINT {
  kNoError = 0,
  kLongitudeRange = 250,
  kMgrsText = 251,
  kEastingRange = 252,
  kNorthingRange = 253,
  kZoneRange = 254,
  kMinutesNotNumeric = 255,
  kSecondsNotNumeric = 256,
  kBadDirection = 257,
  kDmsForm = 258,
  kLatitudeRange = 259,
};

// The MGRS references the conversion takes are shorter than this (the conversion layer's buffer).
constexpr std::size_t kMgrsTextLimit = 64;

// After removing the first ".", the first "-" and the commas at both ends only digits remain (the
// empty text counts).
bool IsNumericText(std::string_view text);

// "37 46 29.7 N" as decimal degrees with six decimals ("37.774917"). "-", "S" and "W" each make the
// whole value negative, once. Empty text and an error number on failure.
Error DmsToDecimalText(const std::string& text, std::string& decimal);

struct DmsParts {
  std::string degree;
  std::string minutes;
  std::string seconds;
  std::string tenths;  // ".7"
  std::string direction;
};
// The degree, minutes (truncated), seconds (truncated) and tenths of a decimal degrees text with a
// point; kind 1 latitude ("-33", "S"), 2 longitude ("-033", "W"), any other leaves the degree part as
// cut and no direction. Sign and direction come from the whole value. Throws for a text without a
// point or whose degree part is no integer.
DmsParts DecimalToDmsText(const std::string& text, int kind);
// "degree minutes secondstenths direction".
std::string JoinDms(const DmsParts& parts);

struct MgrsParts {
  std::string gridZone;
  std::string gridSquare;
  std::string easting;
  std::string northing;
};
// Zone 3 characters for texts longer than 14, else 2; square 2; easting and northing 5 each (shorter
// when the text ends early).
MgrsParts SplitMgrsText(std::string_view text);

// The 1 m MGRS reference of the position in decimal degrees texts; both empty when either text is.
Error GeodeticToMgrsText(const std::string& latitude, const std::string& longitude, std::string& mgrs);
// The latitude and longitude of the reference as texts of 17 significant digits; a reference of
// kMgrsTextLimit or more characters is refused with kMgrsText.
Error MgrsToGeodeticText(const std::string& mgrs, std::string& latitude, std::string& longitude);

}  // namespace CoordinateText
