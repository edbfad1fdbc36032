/*
 * Finds a provider's slot in the settings, fills its request template and downloads the answer
 * into a temporary file for a derived geocoder to read. PrepareTemplateRequest looks up the slot,
 * replaces the placeholders and passes the result to DownloadResponse, which checks the server,
 * runs the transfer and turns each kind of failure into a text for the user. The only state is the
 * key, whether a caller gave it, and the path of the answer's file.
 */
#include "browser/geocoding/CGeoCode.h"

#include "browser/geocoding/kUrlParser.h"
#include "core/base/Log.h"
#include "core/base/ProductIdentity.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "core/transfers/MapServiceTransfer.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <charconv>

namespace {

// Slots are numbered from 0, so the settings keys end in 0 to 3.
constexpr int kProviderSlots = 4;
constexpr UINT kStrInvalidProvider = 40773;
constexpr UINT kStrKeyRequired = 40774;
constexpr UINT kStrConnectionError = 40816;
constexpr UINT kStrSendRequestError = 40818;
constexpr UINT kStrKeyRefused = 40781;
// The request runs on the user's thread: it may not wait longer than this in all.
constexpr long kGeoCodeTimeoutSeconds = 60;
// The first temporary-file lifetime of the globals when none are loaded.
constexpr std::int64_t kDefaultAnswerLifetimeSeconds = 300;

// The services' own text for a refused key, else the map services' text of the status.
std::string StatusFailureText(long status)
{
  return status == 401 ? LoadResString(kStrKeyRefused) : MapServiceStatusText(status);
}

// The transfer's URL for the server and the object; false for a host that is empty or a port that is
// no number from 1 to 65535.
bool ServiceUrlOf(const GeoCodeServer& server, const std::string& object, MapServiceUrl& url)
{
  if (server.host.empty())
    return false;
  // Only an explicit "http" turns encryption off; an empty scheme, as a host setting without one
  // yields, means https.
  url.secure = !boost::algorithm::iequals(server.scheme, "http");
  url.host = server.host;
  // Stays 0 when the server names no port, which leaves the choice to the scheme.
  url.port = 0;
  if (!server.port.empty()) {
    const char* end = server.port.data() + server.port.size();
    // The whole text must be digits: for "8080x" the parser stops at the "x", short of the end,
    // and the port is refused.
    const auto [stop, failure] = std::from_chars(server.port.data(), end, url.port);
    if (failure != std::errc() || stop != end || url.port < 1 || url.port > 65535)
      return false;
  }
  url.object = object.starts_with('/') ? object : "/" + object;
  return true;
}

// "<short product name>X", as the services have always been told.
std::string Referrer()
{
  const kGlobals* globals = GetCurrentGlobals();
  return (globals ? globals->GetShortProductName() : std::string(kShortProductName)) + "X";
}

bool MakeAnswerFileName(std::string& path, std::string& error)
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::int64_t lifetime =
      globals ? globals->GetTempFileLifetime(kLifetimeMinutes) : kDefaultAnswerLifetimeSeconds;
  return kAppdataPath().CreateTempFileName(path, "tmp", lifetime, error);
}

}  // namespace

GeoCodeServer GeoCodeServerOf(const std::string& hostSetting)
{
  if (!boost::algorithm::istarts_with(hostSetting, "http://") &&
      !boost::algorithm::istarts_with(hostSetting, "https://"))
    return {{}, hostSetting, {}};
  const kUrlParser parts(hostSetting);
  return {parts.GetScheme(), parts.GetHost(), parts.GetPort()};
}

// For example, "GeoCodeKey" and slot 2 give "GeoCodeKey2".
std::string GeoCodeSlotKey(const char* name, int slot)
{
  return name + std::to_string(slot);
}

CGeoCode::CGeoCode(std::string key) : m_key(std::move(key)), m_keyGiven(true) {}

// Marks the key as given even when it is empty, which keeps PrepareTemplateRequest from reading
// the slot's key in its place.
void CGeoCode::SetKey(std::string key)
{
  m_key = std::move(key);
  m_keyGiven = true;
}

// Asks the settings afresh on each call, and keeps nothing between calls. When two slots hold the
// same name, the lower one wins.
int CGeoCode::GetProviderIndex(const std::string& provider)
{
  for (int slot = 0; slot < kProviderSlots; ++slot) {
    if (IniReadString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeProvider", slot), "") == provider)
      return slot;
  }
  return -1;
}

bool CGeoCode::DownloadResponse(const std::string& host, const std::string& object, std::string& responseFile,
                                std::string& error)
{
  return DownloadResponse(GeoCodeServerOf(host), object, responseFile, error);
}

bool CGeoCode::DownloadResponse(const GeoCodeServer& server, const std::string& object, std::string& responseFile,
                                std::string& error)
{
  // The path is handed out before anything is sent, so responseFile can name a new file even when
  // the request then fails. Callers must go by the return value, not by the path.
  if (!MakeAnswerFileName(responseFile, error))
    return false;
  // Lives until the function returns, so the indicator covers the whole blocking transfer and ends
  // on every return path.
  const ScopedBusyIndicator busy(true);
  MapServiceUrl url;
  if (!ServiceUrlOf(server, object, url)) {
    error = LoadResString(kStrConnectionError) + "the server's name or port is not valid";
    return false;
  }
  MapTransferOptions options;
  options.referrer = Referrer();
  options.timeoutSeconds = kGeoCodeTimeoutSeconds;
  std::string transferError;
  const MapTransferResult transfer = FetchLoggedMapServiceObject(url, responseFile, options, transferError);
  // Sorts out transfers that brought no usable reply. Only kNone goes on to the status check,
  // because the status means something only once the server has answered.
  switch (transfer.failure) {
  case MapTransferFailure::kNone:
    break;
  case MapTransferFailure::kConnect:
    error = LoadResString(kStrConnectionError) + transfer.message;
    return false;
  case MapTransferFailure::kTransfer:
    error = LoadResString(kStrSendRequestError) + transfer.message;
    return false;
  case MapTransferFailure::kOther:
    error = transfer.message;
    return false;
  }
  // Any other status is a failure, though the body is already in the file: 401, for instance, ends
  // in the text for a refused key.
  if (transfer.status == 200)
    return true;
  error = StatusFailureText(transfer.status);
  return false;
}

// With the template "/find?q={ADDRESS}&key={API_KEY}", the address "Rome" and the key "abc", the
// object requested is "/find?q=Rome&key=abc".
int CGeoCode::PrepareTemplateRequest(const std::string& address, const std::string& provider, std::string& error)
{
  QLOG(kLogInfo) << "Trying to geo-translate address: " << address;
  const int slot = GetProviderIndex(provider);
  if (slot < 0) {
    error = LoadResString(kStrInvalidProvider);
    return 0;
  }
  const std::string host = IniReadString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeServer", slot), "");
  std::string object = IniReadString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeTemplate", slot), "");
  boost::algorithm::replace_all(object, "{ADDRESS}", address);
  // A template without the placeholder needs no key, so a missing one is no error there.
  if (object.find("{API_KEY}") != std::string::npos) {
    // The key read here stays in m_key, and a later request on the same object would use it again
    // even for another slot. Keep to one object per request.
    if (m_key.empty() && !m_keyGiven)
      m_key = IniReadString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeKey", slot), "");
    // Reached with an empty key only when the setting is empty too. An empty key given by the
    // caller passes, and the service decides about it.
    if (m_key.empty() && !m_keyGiven) {
      error = LoadResString(kStrKeyRequired);
      QLOG(kLogError) << error;
      return 0;
    }
    boost::algorithm::replace_all(object, "{API_KEY}", m_key);
  }
  return DownloadResponse(host, object, m_responseFile, error) ? 1 : 0;
}
