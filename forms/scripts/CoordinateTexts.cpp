/*
 * Converts position texts between decimal degrees, degree-minute-second form and MGRS references.
 * Texts are cut into tokens or pieces, read as doubles, computed on and written out again;
 * from_chars and to_chars do this, so the locale cannot change the decimal point. The conversions
 * that return an Error empty their outputs first and fill them only on success. The MGRS pair also
 * turns degrees into radians and back around the geotrans calls.
 */
#include "forms/scripts/CoordinateTexts.h"

#include "core/base/MathUtil.h"
#include "geotrans/Mgrs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace CoordinateText {
namespace {
constexpr double kPi = 3.141592653589793;
// The precision argument of the MGRS conversion: five digits each for easting and northing.
constexpr long kOneMetre = 5;

// The value as printf's "%.*g" or "%.*f" writes it in the "C" locale.
std::string Format(double value, std::chars_format format, int precision)
{
  // A value too long for this buffer, such as 1e70 with six fixed decimals, gives an empty string,
  // not a cut one.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
  return error == std::errc() ? std::string(text, end) : std::string();
}
std::string Significant17(double value)
{
  return Format(value, std::chars_format::general, 17);
}

// The whole text as a decimal number (blanks around it allowed); throws when it is none.
double ReadNumber(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  // A text of blanks alone is left as it is and fails in from_chars below.
  if (first != std::string_view::npos)
    text = text.substr(first, last - first + 1);
  // from_chars takes a leading "-" but no "+".
  if (text.starts_with('+'))
    text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared to refuse "12x";
  // it also accepts "inf" and "nan", which isfinite refuses.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw std::invalid_argument("not a number: " + std::string(text));
  return value;
}

// A token IsNumericText accepted: its value without the commas at its ends; 0 when that is no number
// (the empty text, a lone "-" or ".").
double ReadNumericToken(std::string_view token)
{
  const std::size_t first = token.find_first_not_of(',');
  const std::size_t last = token.find_last_not_of(',');
  if (first == std::string_view::npos)
    return 0;
  // IsNumericText lets a "-" stand anywhere, so "4-6" gets this far; ReadNumber throws for it and
  // the value becomes 0.
  try {
    return ReadNumber(token.substr(first, last - first + 1));
  } catch (const std::invalid_argument&) {
    return 0;
  }
}

// The tokens are views into the text, which must outlive them. Runs of blanks yield no empty
// tokens.
std::vector<std::string_view> BlankSeparatedTokens(std::string_view text)
{
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    // Without a further blank find gives npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    tokens.push_back(text.substr(at, end - at));
    at = end;
  }
  return tokens;
}

bool IsAsciiLetter(char character)
{
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool Contains(std::string_view text, char character)
{
  return text.find(character) != std::string_view::npos;
}

// The value of the text from its first "." on ("52.128" gives 0.128); 0 without a ".".
double Fraction(const std::string& text)
{
  const std::size_t point = text.find('.');
  // What stands before the point is dropped, the sign too: "-52.128" also gives 0.128.
  return point == std::string::npos ? 0 : ReadNumber("0" + text.substr(point));
}

// The text as a whole integer; throws for an empty text or one that is no integer.
int ReadInteger(const std::string& text)
{
  int value = 0;
  // A number outside the range of int is an error here as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not an integer: " + text);
  return value;
}

std::string Padded(long long value, int width)
{
  char text[32];
  // The width counts a minus sign, so -5 at width 2 would give "-5"; callers pad the absolute
  // value and put the sign in front.
  std::snprintf(text, sizeof text, "%0*lld", width, value);
  return text;
}
}  // namespace

bool IsNumericText(std::string_view text)
{
  std::string rest(text);
  // Only the first point goes, so "1.2.3" becomes "12.3" and is refused for the one left.
  if (const std::size_t point = rest.find('.'); point != std::string::npos)
    rest.erase(point, 1);
  if (const std::size_t minus = rest.find('-'); minus != std::string::npos)
    rest.erase(minus, 1);
  const std::size_t first = rest.find_first_not_of(',');
  if (first == std::string::npos)
    return true;
  const std::size_t last = rest.find_last_not_of(',');
  return rest.substr(first, last - first + 1).find_first_not_of("0123456789") == std::string::npos;
}

Error DmsToDecimalText(const std::string& text, std::string& decimal)
{
  // The output must not be the same string as the input, which would be emptied before it is read.
  decimal.clear();
  const std::vector<std::string_view> tokens = BlankSeparatedTokens(text);
  // A missing token reads as empty text, which IsNumericText accepts; "37" alone therefore passes
  // the two checks below and ends as kDmsForm at the token count.
  const auto token = [&](std::size_t at) { return at < tokens.size() ? tokens[at] : std::string_view(); };
  if (token(0).empty())
    return kDmsForm;
  if (!IsNumericText(token(1)))
    return kMinutesNotNumeric;
  if (!IsNumericText(token(2)))
    return kSecondsNotNumeric;
  if (const std::string_view direction = token(3); direction.size() == 1 && !IsAsciiLetter(direction[0]))
    return kBadDirection;
  if (tokens.size() != 4)
    return kDmsForm;
  // Degrees, minutes and seconds; the sign belongs to the whole value.
  const double degrees = std::fabs(ReadNumber(token(0)));
  // The degrees above lost their sign so that minutes and seconds add to the magnitude: -33 and 30
  // minutes must give 33.5 before negation, not -32.5.
  const double minutes = ReadNumericToken(token(1));
  const double seconds = ReadNumericToken(token(2));
  if ((Contains(text, 'N') || Contains(text, 'S')) && degrees > 90)
    return kLatitudeRange;
  if ((Contains(text, 'E') || Contains(text, 'W')) && degrees > 180)
    return kLongitudeRange;
  const bool negative = Contains(text, '-') || Contains(text, 'S') || Contains(text, 'W');
  // For "37 46 29.7 N": 29.7 / 3600 = 0.00825, 46 / 60 = 0.766667, and with 37 the sum is written
  // as "37.774917".
  const double value = seconds / 3600 + minutes / 60 + degrees;
  decimal = Format(negative ? -value : value, std::chars_format::fixed, 6);
  return kNoError;
}

DmsParts DecimalToDmsText(const std::string& text, int kind)
{
  DmsParts parts;
  int minutes = 0;
  int seconds = 0;
  double tenths = 0;
  // A text that fails this test or has no point leaves the degree part empty, and ReadInteger
  // below throws for it.
  if (IsNumericText(text)) {
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
      parts.degree = text.substr(0, point);
      // Minutes are the whole part of the fraction times 60; the seconds come from the fraction of
      // that product as written with 17 digits, and the tenths from the fraction of the next.
      const double x = Fraction(text);
      // For "52.128": 0.128 * 60 = 7.68 gives 7 minutes, 0.68 * 60 = 40.8 gives 40 seconds, and
      // the remaining 0.8 gives the tenths ".8".
      minutes = static_cast<int>(x * 60);
      const std::string minutesText = Significant17(x * 60);
      // A whole product has no point, as with "10.5", where 0.5 * 60 = 30; seconds and tenths then
      // stay 0.
      if (Contains(minutesText, '.')) {
        const double y = Fraction(minutesText);
        seconds = static_cast<int>(y * 60);
        tenths = Fraction(Significant17(y * 60));
      }
    }
  }
  const std::string tenthsText = Format(tenths, std::chars_format::fixed, 1);
  parts.tenths = tenthsText.substr(tenthsText.find('.'));
  parts.minutes = Padded(minutes, 2);
  parts.seconds = Padded(seconds, 2);
  // Read for each kind, so a bad degree part throws even when the number is not used.
  const long long degree = ReadInteger(parts.degree);
  // The sign of the whole text, so that -0.5 is south of the equator.
  const bool negative = text.starts_with('-');
  // "-0" reads as 0 and loses its sign, so the "-" is put back from the text: "-0.5" gives "-00"
  // and "S" as latitude.
  if (kind == 1) {
    parts.direction = negative ? "S" : "N";
    parts.degree = (negative ? "-" : "") + Padded(std::llabs(degree), 2);
  } else if (kind == 2) {
    parts.direction = negative ? "W" : "E";
    parts.degree = (negative ? "-" : "") + Padded(std::llabs(degree), 3);
  }
  return parts;
}

std::string JoinDms(const DmsParts& parts)
{
  return parts.degree + " " + parts.minutes + " " + parts.seconds + parts.tenths + " " + parts.direction;
}

MgrsParts SplitMgrsText(std::string_view text)
{
  MgrsParts parts;
  if (text.empty())
    return parts;
  // A full reference with a two-digit zone has 15 characters: "10SEG1234567890" splits into "10S",
  // "EG", "12345" and "67890". With a one-digit zone it has 14, and the zone piece is 2 long.
  const std::size_t zoneLength = text.size() > 14 ? 3 : 2;
  const auto piece = [&](std::size_t at, std::size_t length) {
    // substr throws for a start beyond the end, so pieces past a short text are answered as empty
    // here.
    return at < text.size() ? std::string(text.substr(at, length)) : std::string();
  };
  parts.gridZone = piece(0, zoneLength);
  parts.gridSquare = piece(zoneLength, 2);
  parts.easting = piece(zoneLength + 2, 5);
  parts.northing = piece(zoneLength + 7, 5);
  return parts;
}

Error GeodeticToMgrsText(const std::string& latitude, const std::string& longitude, std::string& mgrs)
{
  mgrs.clear();
  if (latitude.empty() || longitude.empty())
    return kNoError;
  // ReadNumber's exception for a text that is no number passes through to the caller.
  const double latitudeRadians = ReadNumber(latitude) * kPi / 180;
  const double longitudeRadians = ReadNumber(longitude) * kPi / 180;
  char text[MGRS_TEXT_SIZE] = "";
  switch (Convert_Geodetic_To_MGRS(latitudeRadians, longitudeRadians, kOneMetre, text)) {
  case MGRS_NO_ERROR:
    mgrs = text;
    return kNoError;
  case MGRS_LAT_ERROR:
    return kLatitudeRange;
  case MGRS_LON_ERROR:
    return kLongitudeRange;
  // Any other code comes back as kNoError with mgrs empty, so callers must look at the text too.
  default:
    return kNoError;
  }
}

Error MgrsToGeodeticText(const std::string& mgrs, std::string& latitude, std::string& longitude)
{
  latitude.clear();
  longitude.clear();
  // Checked before the call, so the conversion gets at most 63 characters.
  if (mgrs.size() >= kMgrsTextLimit)
    return kMgrsText;
  double latitudeRadians = 0;
  double longitudeRadians = 0;
  switch (Convert_MGRS_To_Geodetic(mgrs.c_str(), &latitudeRadians, &longitudeRadians)) {
  case MGRS_NO_ERROR:
    latitude = Significant17(RadToDeg(latitudeRadians));
    longitude = Significant17(RadToDeg(longitudeRadians));
    return kNoError;
  case MGRS_STRING_ERROR:
    return kMgrsText;
  case MGRS_EASTING_ERROR:
    return kEastingRange;
  case MGRS_NORTHING_ERROR:
    return kNorthingRange;
  case MGRS_ZONE_ERROR:
    return kZoneRange;
  default:
    return kNoError;
  }
}

}  // namespace CoordinateText
