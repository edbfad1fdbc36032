#include "core/transfers/TmsTools.h"

#include "core/base/Log.h"
#include "core/base/MapMath.h"
#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "core/transfers/MapServiceTransfer.h"
#include "core/transfers/MapServiceUrl.h"
#include "markup/XmlCursor.h"

#include <boost/algorithm/string/predicate.hpp>
#include <charconv>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

namespace tms_tools {
namespace {

// Argument positions of the "set_leaflat_options" list that the checks read.
enum ArgumentPosition : std::size_t {
  kUrlArgument = 0,
  kMinZoomArgument = 3,
  kMaxZoomArgument = 4,
  kLayersArgument = 6,
  kFormatArgument = 7,
  kVersionArgument = 8,
  kReferenceSystemArgument = 9,
};

constexpr UINT kWmsUrlRequiredString = 160;
constexpr UINT kTmsUrlRequiredString = 161;
constexpr UINT kEsriUrlRequiredString = 5930;
constexpr UINT kLayersRequiredString = 40764;
constexpr UINT kZoomLevelsString = 40768;
constexpr UINT kPlaceholdersString = 40769;
constexpr UINT kTmsNotFoundString = 40771;
constexpr UINT kWmsNotFoundString = 40772;

constexpr int kTestZoom = 10;
constexpr int kGetMapPixels = 1024;
// The first temporary-file lifetime of the globals when none are loaded.
constexpr std::int64_t kDefaultReplyLifetimeSeconds = 300;

// False, with the string as the error text, for an empty argument.
bool IsGiven(const std::string& argument, UINT missingString, std::string& error)
{
  if (!argument.empty())
    return true;
  error = LoadResString(missingString);
  return false;
}

bool ZoomLevelsInOrder(const CefListValue& arguments, std::string& error)
{
  if (arguments.GetInt(kMaxZoomArgument) > arguments.GetInt(kMinZoomArgument))
    return true;
  error = LoadResString(kZoomLevelsString);
  return false;
}

// A new temporary file name for the reply, with the first lifetime of the globals.
bool MakeReplyFileName(std::string& path, std::string& error)
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::int64_t lifetime = globals ? globals->GetTempFileLifetime(kLifetimeMinutes) : kDefaultReplyLifetimeSeconds;
  return kAppdataPath().CreateTempFileName(path, "jpg", lifetime, error);
}

bool SplitUrl(const std::string& url, MapServiceUrl& parts, std::string& error)
{
  if (SplitMapServiceUrl(url, parts))
    return true;
  error = kInvalidMapSchemeText;
  return false;
}

// The steps before a download: the reply's file name, the busy cursor (on for `busy`'s life) and the
// URL's parts.
bool PrepareFetch(const std::string& url, std::optional<ScopedBusyIndicator>& busy, std::string& replyFile,
                  MapServiceUrl& parts, std::string& error)
{
  if (!MakeReplyFileName(replyFile, error))
    return false;
  busy.emplace(true);
  return SplitUrl(url, parts, error);
}

void LogSessionStart(const MapServiceUrl& parts)
{
  QLOG(kLogInfo) << "Attempting to establish an internet session with server: " << RedactUrlSecrets(parts.host);
}

std::string ReadFileText(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// "%.16f" of the value in degrees, in the C locale whatever the process locale is.
std::string BoxCoordinate(double radians)
{
  char text[64];
  const auto written = std::to_chars(std::begin(text), std::end(text), RadToDeg(radians), std::chars_format::fixed, 16);
  return std::string(text, written.ptr);
}

// The GetMap request of the test box on the service's object path, the values percent-encoded.
std::string GetMapObject(const std::string& servicePath, const CefListValue& arguments)
{
  const std::string version = arguments.GetString(kVersionArgument);
  const std::string box = BoxCoordinate(kTestBoxWest) + "," + BoxCoordinate(kTestBoxSouth) + "," +
                          BoxCoordinate(kTestBoxEast) + "," + BoxCoordinate(kTestBoxNorth);
  std::string object = servicePath;
  // A service URL that carries a query of its own ("wms?map=roads.map") keeps it.
  if (object.find('?') == std::string::npos)
    object += '?';
  else if (!object.ends_with('?') && !object.ends_with('&'))
    object += '&';
  object += "request=GetMap&bbox=" + EncodeQueryValue(box);
  object += "&version=" + EncodeQueryValue(version);
  object += "&format=" + EncodeQueryValue(arguments.GetString(kFormatArgument));
  object += "&layers=" + EncodeQueryValue(arguments.GetString(kLayersArgument));
  object += "&styles=" + EncodeQueryValue(IniReadString("TileLayerSettings", "TileLayer_WMS_styles", ""));
  object += boost::algorithm::iequals(version, "1.3.0") ? "&crs=" : "&srs=";
  object += EncodeQueryValue(arguments.GetString(kReferenceSystemArgument));
  object += "&width=" + std::to_string(kGetMapPixels) + "&height=" + std::to_string(kGetMapPixels);
  return object;
}

// Fetches the object into the reply file and accepts the reply when its status is 200, it is no XML
// document (a server's exception report) and it loads as an image. `notFoundString` names a reply
// that is none of these.
int FetchAndTest(const MapServiceUrl& parts, const std::string& replyFile, UINT notFoundString, std::string& error)
{
  const MapTransferResult transfer = FetchLoggedMapServiceObject(parts, replyFile, {}, error);
  if (transfer.failure != MapTransferFailure::kNone)
    return 0;
  if (transfer.status != 200) {
    error = MapServiceStatusText(transfer.status);
    return 0;
  }
  const std::string reply = ReadFileText(replyFile);
  XmlCursor xml;
  if (xml.Parse(reply)) {
    error = reply;
    return 0;
  }
  if (!LoadsAsImage(replyFile)) {
    error = LoadResString(notFoundString);
    return 0;
  }
  return 1;
}

int CheckTms(const CefListValue& arguments, std::string& error)
{
  const std::string url = arguments.GetString(kUrlArgument);
  if (!IsGiven(url, kTmsUrlRequiredString, error) || !ZoomLevelsInOrder(arguments, error))
    return 0;
  const int column = LonToTileX(kTestLongitude);
  const int row = LatToTileY(kTestLatitude);
  std::optional<ScopedBusyIndicator> busy;
  std::string replyFile;
  MapServiceUrl parts;
  if (!PrepareFetch(url, busy, replyFile, parts, error))
    return 0;
  if (!FillTilePlaceholders(parts.object, column, row, kTestZoom)) {
    error = LoadResString(kPlaceholdersString);
    return 0;
  }
  LogSessionStart(parts);
  return FetchAndTest(parts, replyFile, kTmsNotFoundString, error);
}

int CheckWms(const CefListValue& arguments, std::string& error)
{
  const std::string url = arguments.GetString(kUrlArgument);
  if (!IsGiven(url, kWmsUrlRequiredString, error) ||
      !IsGiven(arguments.GetString(kLayersArgument), kLayersRequiredString, error) ||
      !ZoomLevelsInOrder(arguments, error))
    return 0;
  std::optional<ScopedBusyIndicator> busy;
  std::string replyFile;
  MapServiceUrl parts;
  if (!PrepareFetch(url, busy, replyFile, parts, error))
    return 0;
  LogSessionStart(parts);
  parts.object = GetMapObject(parts.object, arguments);
  return FetchAndTest(parts, replyFile, kWmsNotFoundString, error);
}

int CheckEsri(const CefListValue& arguments, std::string& error)
{
  const std::string url = arguments.GetString(kUrlArgument);
  if (!IsGiven(url, kEsriUrlRequiredString, error) || !ZoomLevelsInOrder(arguments, error))
    return 0;
  MapServiceUrl parts;
  if (!SplitUrl(url, parts, error))
    return 0;
  // A transfer cannot open a connection without sending: the server is not asked at all.
  LogSessionStart(parts);
  return 1;
}

// Runs a check with the error text cleared first and nothing thrown to the caller.
int Guarded(int (*check)(const CefListValue&, std::string&), const CefListValue& arguments, std::string& error)
{
  error.clear();
  try {
    const int result = check(arguments, error);
    if (result == 1)
      error.clear();
    return result;
  } catch (const std::exception& failure) {
    error = failure.what();
    return 0;
  }
}

}  // namespace

int ValidateTMSService(const CefListValue& arguments, std::string& error)
{
  return Guarded(&CheckTms, arguments, error);
}

int ValidateWMSService(const CefListValue& arguments, std::string& error)
{
  return Guarded(&CheckWms, arguments, error);
}

int ValidateESRIService(const CefListValue& arguments, std::string& error)
{
  return Guarded(&CheckEsri, arguments, error);
}

}  // namespace tms_tools
