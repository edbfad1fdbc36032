/*
 * Geocodes through an ESRI service in two requests: the first fetches the service's description to
 * learn the name of its address field, the second searches for candidates with that field. Both go
 * to the server and path that FindEsriService chose, and GetLocation then reads the second answer.
 */
#include "browser/geocoding/CGeoCodeESRI.h"

#include "browser/geocoding/GeoCodeAnswers.h"
#include "browser/geocoding/kUrlParser.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"

namespace {

constexpr UINT kStrInvalidProviderName = 40773;
constexpr UINT kStrInvalidServerHost = 40815;

// The server and the service path: the custom URL's when one is set, else the provider slot's. False,
// with the user's text, when neither names a server.
bool FindEsriService(const std::string& provider, GeoCodeServer& server, std::string& base, std::string& error)
{
  // A custom URL wins outright: the provider's name is then not even looked up.
  const std::string custom = IniReadString(kGeoCodeSection, "GeoCodeServerURL", "");
  if (!custom.empty()) {
    const kUrlParser parts(custom);
    server = {parts.GetScheme(), parts.GetHost(), parts.GetPort()};
    base = parts.GetPath();
  } else {
    const int slot = CGeoCode::GetProviderIndex(provider);
    if (slot < 0) {
      error = LoadResString(kStrInvalidProviderName);
      QLOG(kLogError) << error;
      return false;
    }
    base = IniReadString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeTemplate", slot), "");
    server = GeoCodeServerOf(IniReadString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeServer", slot), ""));
  }
  // A custom URL must also carry a path, while a slot's empty template is accepted.
  if (server.host.empty() || (!custom.empty() && base.empty())) {
    error = LoadResString(kStrInvalidServerHost);
    return false;
  }
  return true;
}

}  // namespace

int CGeoCodeESRI::PrepareRequest(const std::string& address, const std::string& provider, std::string& error)
{
  QLOG(kLogInfo) << "Trying to geo-translate address: " << address;
  GeoCodeServer server;
  std::string base;
  if (!FindEsriService(provider, server, base, error))
    return 0;
  // Kept apart from m_responseFile, which is to hold only the candidates that GetLocation reads.
  std::string descriptionFile;
  if (!DownloadResponse(server, base + "?f=json", descriptionFile, error))
    return 0;
  std::string field;
  if (!ReadEsriAddressField(descriptionFile, field, error))
    return 0;
  // With the field "SingleLine" and the address "Rome" the query begins "?SingleLine=Rome". The
  // value 4326 asks for coordinates as latitude and longitude in degrees.
  const std::string object =
      base + "/findAddressCandidates?" + field + "=" + address + "&forStorage=false&maxLocations=20&outSr=4326&f=json";
  return DownloadResponse(server, object, m_responseFile, error) ? 1 : 0;
}

int CGeoCodeESRI::GetLocation(std::string& latitude, std::string& longitude, std::string& error)
{
  return ReadEsriLocation(m_responseFile, latitude, longitude, error);
}
