/*
 * Holds the rules between the map dialog's texts, the settings and the map page: it checks
 * coordinates, builds the option message for the page, and turns the extent and image that come
 * back into a capture command. The service type, compared without regard to case, chooses both the
 * setting keys read and the kind of command made. Numbers are read and written independently of
 * the locale, so a decimal comma in the user's locale changes nothing. No state is kept here
 * between calls.
 */
#include "images/mapacquire/MapAcquireRules.h"

#include "core/base/Log.h"
#include "core/commands/DrawingCommands.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/BridgeScripts.h"
#include "core/transfers/MapLayerSettings.h"

#include <boost/algorithm/string/predicate.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace map_acquire {
namespace {

namespace ms = map_settings;

// Keeps out exponents and the words "inf" and "nan", which from_chars would accept.
constexpr std::string_view kCoordinateCharacters = "-.0123456789";

// The option list's positions.
enum OptionArgument : std::size_t {
  kUrl = 0,
  kType,
  kPosition,
  kMinZoom,
  kMaxZoom,
  kAttribution,
  // From here on the positions are filled for wms alone.
  kLayers,
  kFormat,
  kVersion,
  kReferenceSystem
};

// The setting keys of one service type's column.
struct ServiceColumn {
  const char* type;
  const char* url;
  const char* minZoom;
  const char* maxZoom;
  const char* attribution;
};
constexpr ServiceColumn kColumns[] = {
    {"wms", ms::kWmsServerURL, ms::kWmsMinZoom, ms::kWmsMaxZoom, ms::kWmsAttribution},
    {"tms", ms::kTmsServerURL, ms::kTmsMinZoom, ms::kTmsMaxZoom, ms::kTmsAttribution},
    {"esri", ms::kEsriServerURL, ms::kEsriMinZoom, ms::kEsriMaxZoom, ms::kEsriAttribution},
};

std::string LayerSetting(const char* key, const char* defaultValue = "")
{
  return IniReadString(ms::kLayerSection, key, defaultValue);
}

// "%.17g" in the C locale: from_chars and to_chars never look at the locale.
std::string SeventeenDigits(double value)
{
  // Seventeen significant digits let a double read back as the same value. The longest such text,
  // with sign, point and exponent, has 24 characters, so the buffer is ample.
  char text[64];
  const auto [end, failure] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
  return failure == std::errc() ? std::string(text, end) : std::string();
}

// The extent's pieces between its commas, empty ones dropped, as numbers; false when fewer than four
// remain or one of the first four is no finite number.
bool ExtentNumbers(std::string_view extent, std::array<double, 4>& numbers)
{
  std::size_t count = 0;
  std::size_t start = 0;
  // Stops at the fourth number, so what follows it is not looked at. "1,,2,3,4" gives 1, 2, 3, 4,
  // while "1,2,3" runs out and fails.
  while (count < numbers.size() && start <= extent.size()) {
    // Without a further comma, find gives npos and the minimum makes the piece end with the text;
    // start then lies past the end and the loop stops.
    const std::size_t comma = std::min(extent.find(',', start), extent.size());
    const std::string_view piece = extent.substr(start, comma - start);
    start = comma + 1;
    if (piece.empty())
      continue;
    double value = 0;
    const auto [end, failure] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check refuses a piece with a tail, such as "12abc", and the last check refuses "inf"
    // and "nan", which from_chars reads as numbers.
    if (failure != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value))
      return false;
    numbers[count++] = value;
  }
  return count == numbers.size();
}

}  // namespace

// Text that starts with no number, the empty one included, gives 0, so BuildMapOptions has a
// position to send in any case.
double CoordinateValue(std::string_view text)
{
  double value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() ? value : 0;
}

bool IsCoordinateText(std::string_view text, double limit)
{
  if (text.empty() || text.find_first_not_of(kCoordinateCharacters) != std::string_view::npos)
    return false;
  const double value = CoordinateValue(text);
  // The limits themselves are allowed: with 90, "-90" passes and "90.1" does not.
  return value >= -limit && value <= limit;
}

PositionCheck CheckPosition(std::string_view latitude, std::string_view longitude)
{
  // Latitude goes first, so when both are wrong its message and edit field are the ones reported.
  // An empty result means both passed.
  if (!IsCoordinateText(latitude, 90))
    return {kLatitudeRangeString, kLatitudeEditId};
  if (!IsCoordinateText(longitude, 180))
    return {kLongitudeRangeString, kLongitudeEditId};
  return {};
}

bool IsMapSizeInRange(int size)
{
  return size >= kMinMapSize && size <= kMaxMapSize;
}

std::string MapServiceType()
{
  return IniReadString(ms::kGlobalSection, ms::kMapServiceType, ms::kDefaultServiceType);
}

CefProcessMessage BuildMapOptions(std::string_view latitude, std::string_view longitude)
{
  CefProcessMessage message{std::string(kBridgeMessageSetLeafletOptions), {}};
  CefListValue& arguments = message.arguments;
  CefListValue position;
  position.SetDouble(0, CoordinateValue(latitude));
  position.SetDouble(1, CoordinateValue(longitude));
  const std::string type = MapServiceType();
  for (const ServiceColumn& column : kColumns) {
    if (!boost::algorithm::iequals(type, column.type))
      continue;
    arguments.SetString(kUrl, LayerSetting(column.url));
    // The page gets the type as the settings spell it, such as "WMS", not the table's lower-case
    // form.
    arguments.SetString(kType, IniReadString(ms::kGlobalSection, ms::kMapServiceType, column.type));
    arguments.SetList(kPosition, position);
    arguments.SetInt(kMinZoom, IniReadInt(ms::kLayerSection, column.minZoom, 0));
    arguments.SetInt(kMaxZoom, IniReadInt(ms::kLayerSection, column.maxZoom, ms::kDefaultMaxZoom));
    arguments.SetString(kAttribution, LayerSetting(column.attribution));
    // Compares pointers, not texts: the wms row holds this very constant.
    if (column.url == ms::kWmsServerURL) {
      arguments.SetString(kLayers, LayerSetting(ms::kWmsLayerName));
      arguments.SetString(kFormat, LayerSetting(ms::kWmsFormat, ms::kDefaultWmsFormat));
      arguments.SetString(kVersion, LayerSetting(ms::kWmsVersion, ms::kDefaultWmsVersion));
      arguments.SetString(kReferenceSystem, LayerSetting(ms::kWmsCrs));
    }
    return message;
  }
  // A type without a column still sends the position, and leaves the other options unset.
  arguments.SetList(kPosition, position);
  return message;
}

std::optional<MapImageCommand> MapImageCommandOf(std::string_view serviceType, std::string_view extent,
                                                 std::string_view image, std::string_view mapSize)
{
  // An empty extent or image gives no command and no log entry, unlike an extent that can't be
  // read, which is logged up to its first 200 characters.
  if (extent.empty() || image.empty())
    return std::nullopt;
  std::array<double, 4> numbers{};
  if (!ExtentNumbers(extent, numbers)) {
    QLOG(kLogWarning) << "The map page's extent is not four numbers: " << std::string(extent.substr(0, 200));
    return std::nullopt;
  }
  MapImageCommand command;
  if (boost::algorithm::iequals(serviceType, "wms")) {
    // The centre of the box (a, b) to (c, d): halfway along each side from its lower corner.
    const double x = (numbers[2] - numbers[0]) * 0.5 + numbers[0];
    const double y = (numbers[3] - numbers[1]) * 0.5 + numbers[1];
    command.command = Commands::kMapCaptureWms;
    // The extent "10,40,20,50" gives x = 10 * 0.5 + 10 = 15 and y = 10 * 0.5 + 40 = 45, so the
    // text is "15,45". The image is not passed on here, though an empty one has already ended the
    // call.
    command.texts[0] = SeventeenDigits(x) + "," + SeventeenDigits(y);
    command.texts[3] = std::string(mapSize);
    return command;
  }
  if (boost::algorithm::iequals(serviceType, "tms") || boost::algorithm::iequals(serviceType, "esri")) {
    command.command = Commands::kMapCaptureImage;
    // The extent goes on as the page wrote it; its parsed numbers served just as a check. The map
    // size is not used for these types.
    command.texts[0] = std::string(extent);
    command.texts[3] = std::string(image);
    return command;
  }
  return std::nullopt;
}

}  // namespace map_acquire
