/*
 * Turns the panel's input into map options for the frame, and a delivered map image into a drawing
 * command. SendMapProps works through the WMS map size, the presence of a drawing, the position
 * and the configured service in that order, and a failed check ends it with 0 before anything
 * reaches the frame. In address mode Geocode writes the position it finds into the same two fields
 * that hold typed coordinates, so the options are built from one place. OnMapImage runs later and
 * reads the service type from the settings again.
 */
#include "images/mapacquire/MapAcquisition.h"

#include "afx/MessageBox.h"
#include "browser/geocoding/CGeoCodeBing.h"
#include "browser/geocoding/CGeoCodeESRI.h"
#include "browser/geocoding/CGeoCodeMapQuest.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/transfers/MapLayerSettings.h"
#include "core/transfers/TmsTools.h"

#include <boost/algorithm/string/predicate.hpp>
#include <curl/curl.h>
#include <memory>

namespace {

constexpr UINT kAddressRequiredString = 4988;
constexpr UINT kUnrecognizedServiceString = 40786;
constexpr UINT kResolveQuestionString = 40763;
constexpr char kAcquireText[] = "Acquire Map";
constexpr char kLoadingText[] = "Loading...";

// The positions of the options list the checks read.
constexpr std::size_t kUrlArgument = 0;
// Filled only for a WMS service; for the other types this position stays unset, so only the WMS
// check may rely on it.
constexpr std::size_t kLayersArgument = 6;

// A message of the panel, shown only while message display is on.
void Tell(const std::string& text)
{
  if (IsMessageDisplayOn())
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// libcurl's escaping: every byte but letters, digits and "-", "." "_", "~" as "%" and two upper-case
// hexadecimal digits.
std::string PercentEncoded(const std::string& text)
{
  struct CurlFree {
    void operator()(char* text) const { curl_free(text); }
  };
  // The escaped text belongs to libcurl and must go back through curl_free, hence the deleter. A
  // null result, when escaping fails, becomes an empty string.
  const std::unique_ptr<char, CurlFree> escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  return escaped ? std::string(escaped.get()) : std::string();
}

// The service's request and then the location it found, straight into the two texts.
template <class Geocoder>
bool Locate(const std::string& address, const std::string& provider, std::string& latitude, std::string& longitude,
            std::string& error)
{
  Geocoder geocoder;
  // The order matters: GetLocation uses the request prepared on the same object, and is skipped
  // when preparing gives 0. Either step leaves its reason in `error`.
  return geocoder.PrepareRequest(address, provider, error) != 0 &&
         geocoder.GetLocation(latitude, longitude, error) != 0;
}

}  // namespace

bool MapAcquisition::Geocode()
{
  const std::string encoded = PercentEncoded(address);
  const std::string provider = IniReadString(map_settings::kGlobalSection, map_settings::kGeoCodeServiceProvider, "");
  std::string error;
  bool located = false;
  // The name is matched without regard to case but handed on as the settings spell it. An absent
  // setting reads as an empty name and ends in the "unrecognized" message.
  if (boost::algorithm::iequals(provider, "Bing"))
    located = Locate<CGeoCodeBing>(encoded, provider, latitude, longitude, error);
  else if (boost::algorithm::iequals(provider, "MapQuest"))
    located = Locate<CGeoCodeMapQuest>(encoded, provider, latitude, longitude, error);
  else if (boost::algorithm::iequals(provider, "ESRI"))
    located = Locate<CGeoCodeESRI>(encoded, provider, latitude, longitude, error);
  else
    error = LoadResString(kUnrecognizedServiceString);
  if (located)
    return true;
  // Logged before Tell, which stays silent while message display is off, so the log has the reason
  // either way.
  QLOG(kLogError) << "Error trying to geo-translate address: "
                  << "Geocode service key error: " << error;
  Tell(error);
  return false;
}

void MapAcquisition::Resolve(const std::string& question)
{
  // The questions are always asked: without an answer the map cannot be acquired.
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
    m_host.OpenMapOptions();
}

// Reads the list BuildMapOptions has just filled. A failed check returns false whatever the user
// answers, so after a Yes the acquisition has to be started again.
bool MapAcquisition::CheckService(const CefListValue& options)
{
  const std::string type = map_acquire::MapServiceType();
  const std::string url = options.GetString(kUrlArgument);
  std::string error;
  if (boost::algorithm::iequals(type, "wms")) {
    // WMS needs the server URL and the layer names; one question covers the lack of either.
    if (!url.empty() && !options.GetString(kLayersArgument).empty())
      return true;
    Resolve("Missing WMS Server URL. \nWould you like to resolve this?");
    return false;
  }
  if (boost::algorithm::iequals(type, "tms")) {
    if (url.empty()) {
      Resolve("Missing TMS Server URL. \nWould you like to resolve this?");
      return false;
    }
    // Nonzero means the service passed; on 0 `error` holds the reason, which becomes part of the
    // question.
    if (tms_tools::ValidateTMSService(options, error) != 0)
      return true;
    Resolve("TMS error: " + error + LoadResString(kResolveQuestionString));
    return false;
  }
  if (boost::algorithm::iequals(type, "esri")) {
    if (url.empty()) {
      Resolve("Missing ESRI Server URL. \nWould you like to resolve this?");
      return false;
    }
    if (tms_tools::ValidateESRIService(options, error) != 0)
      return true;
    Resolve("ESRI error: " + error + LoadResString(kResolveQuestionString));
    return false;
  }
  // A service type other than these three has no check and passes even with an empty URL.
  return true;
}

int MapAcquisition::SendMapProps()
{
  if (boost::algorithm::iequals(map_acquire::MapServiceType(), "wms") && !map_acquire::IsMapSizeInRange(mapSize)) {
    AfxMessageBox("Enter an integer between " + std::to_string(map_acquire::kMinMapSize) + " and " +
                      std::to_string(map_acquire::kMaxMapSize) + ".",
                  MB_OK | MB_ICONEXCLAMATION);
    m_host.Focus(kMapSizeEditId);
    return 0;
  }
  // Checked before the address, so without a drawing nothing is geocoded. The 1 means "nothing to
  // complain of", not that options were sent.
  if (!m_host.HasDrawing())
    return 1;
  if (mode == 0) {
    if (address.empty()) {
      Tell(LoadResString(kAddressRequiredString));
      m_host.Focus(kAddressEditId);
      return 0;
    }
    if (!Geocode())
      return 0;
  } else {
    const map_acquire::PositionCheck check = map_acquire::CheckPosition(latitude, longitude);
    if (check.message != 0) {
      Tell(LoadResString(check.message));
      m_host.Focus(check.focus);
      return 0;
    }
  }
  CefProcessMessage options = map_acquire::BuildMapOptions(latitude, longitude);
  if (!CheckService(options.arguments))
    return 0;
  // The frame gets the address of a local object, so it must copy whatever it keeps before the
  // call returns.
  m_host.SendToFrame(Messages::kMapShow, reinterpret_cast<WPARAM>(&options), 0);
  return 1;
}

void MapAcquisition::Initialise(int mapPageLoading)
{
  // Only the lowest bit counts: 1 or 3 disables acquiring, 2 does not.
  if ((mapPageLoading & 1) != 0)
    OnLoadingState(0);
  CCasebookDoc* document = m_host.Document();
  if (!document)
    return;
  document->UpdateLatLonProperties();
  latitude = document->GetDocProperty(CCasebookDoc::kPropDocLatitude);
  longitude = document->GetDocProperty(CCasebookDoc::kPropDocLongitude);
  if (document->Qry_IsViewOnly())
    m_acquireEnabled = false;
}

void MapAcquisition::OnMapImage(const std::string& extent, const std::string& image)
{
  const auto command =
      map_acquire::MapImageCommandOf(map_acquire::MapServiceType(), extent, image, std::to_string(mapSize));
  // The drawing is fitted and laid out only after a command that was executed; a refused image
  // leaves the view as it is.
  if (!command || !m_host.ExecuteCommand(*command))
    return;
  m_host.ZoomToFit();
  m_host.LayOut();
}

void MapAcquisition::OnLoadingState(WPARAM notLoading)
{
  m_acquireEnabled = notLoading != 0;
  m_acquireText = m_acquireEnabled ? kAcquireText : kLoadingText;
}
