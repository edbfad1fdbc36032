/*
 * Connects the map page's services to this subsystem by installing two functions, one that tests a
 * geocode key and one that splits a service URL. A key test picks the geocoder class for the
 * service, sends a real request for the address and counts as passed only when a location comes
 * back. InstallMapPageGeocoding has to run before the page can use either function.
 */
#include "browser/geocoding/MapPageGeocoding.h"

#include "attributes/wms/MapPageServices.h"
#include "browser/geocoding/CGeoCodeBing.h"
#include "browser/geocoding/CGeoCodeESRI.h"
#include "browser/geocoding/CGeoCodeMapQuest.h"
#include "browser/geocoding/kUrlParser.h"

#include <boost/algorithm/string/predicate.hpp>
#include <charconv>

namespace {

// One request with the given key, then the location read from its answer.
template <class Geocoder>
bool FindLocation(const std::string& key, const std::string& provider, const std::string& address, std::string& error)
{
  Geocoder geocoder(key);
  std::string latitude;
  std::string longitude;
  // The answer is read only after a successful request, and `error` comes from the step that
  // failed. The coordinates themselves are dropped.
  return geocoder.PrepareRequest(address, provider, error) != 0 &&
         geocoder.GetLocation(latitude, longitude, error) != 0;
}

bool TestKey(GeocodeService service, const std::string& key, const std::string& provider, const std::string& address,
             std::string& error)
{
  switch (service) {
  case GeocodeService::kBing:
    return FindLocation<CGeoCodeBing>(key, provider, address, error);
  case GeocodeService::kMapQuest:
    return FindLocation<CGeoCodeMapQuest>(key, provider, address, error);
  case GeocodeService::kEsri:
    return FindLocation<CGeoCodeESRI>(key, provider, address, error);
  }
  // Reached only for a value outside the listed services; `error` is then left as it was.
  return false;
}

// The parser's parts as the map transfer takes them: an http or https scheme, a host, and a port that
// is empty (the scheme's) or a number from 1 to 65535.
bool ParseServiceUrl(const std::string& url, MapServiceUrl& parts)
{
  const kUrlParser parsed(url);
  const bool secure = boost::algorithm::iequals(parsed.GetScheme(), "https");
  if ((!secure && !boost::algorithm::iequals(parsed.GetScheme(), "http")) || parsed.GetHost().empty())
    return false;
  int port = 0;
  if (const std::string& text = parsed.GetPort(); !text.empty()) {
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, port);
    // The whole text must be a number: "80x" stops early, "70000" is above the range, and a value
    // too big for an int is reported as a failure. Port 0 is refused here because it stands for
    // "none given".
    if (failure != std::errc() || stop != end || port < 1 || port > 65535)
      return false;
  }
  // The parts are written only after the checks have passed, so a refused URL leaves them
  // unchanged.
  parts.secure = secure;
  parts.host = parsed.GetHost();
  parts.port = port;
  parts.object = parsed.GetPath().empty() ? "/" : parsed.GetPath();
  if (!parsed.GetQuery().empty())
    parts.object += "?" + parsed.GetQuery();
  return true;
}

}  // namespace

void InstallMapPageGeocoding()
{
  InstallMapPageServices({&TestKey, &ParseServiceUrl});
}

bool IsMapPageGeocodingInstalled()
{
  const MapPageServices services = GetMapPageServices();
  return services.testGeocodeKey && services.parseServiceUrl;
}
