/*
 * Runs the rules of the map layer page over two copies of its state: the controls record that the
 * window mirrors, and the values that the checks and requests read. TakeValuesFromControls must
 * run before the values are relied on; MoveValuesToControls writes them back over what the
 * controls hold. Opening the page fills the lists from the profile and from a capabilities file
 * kept on disk, which the WMS tab's button fetches anew. Leaving the page checks only the service
 * whose radio button is checked, and after a failed check the user chooses to stay or to leave
 * anyway.
 */
#include "attributes/wms/MapLayerPageModel.h"

#include "afx/MessageBox.h"
#include "attributes/wms/MapPageServices.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/transfers/MapLayerSettings.h"
#include "core/transfers/MapServiceTransfer.h"
#include "core/transfers/TmsTools.h"
#include "web/CefListValue.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr UINT kZoomMinRequiredString = 40761;
constexpr UINT kZoomMaxRequiredString = 40762;
constexpr UINT kResolveQuestionString = 40763;
constexpr UINT kLayerRequiredString = 40764;
constexpr UINT kFormatRequiredString = 40765;
constexpr UINT kVersionRequiredString = 40766;
constexpr UINT kZoomMinInvalidString = 40777;
constexpr UINT kZoomMaxInvalidString = 40778;
constexpr UINT kKeyValidString = 40788;
constexpr UINT kKeyEmptyString = 40792;
constexpr UINT kUrlParseErrorString = 6750;
constexpr UINT kSaveFailedString = 40812;
constexpr UINT kServerErrorString = 40865;

// The tabs and the controls the checks send the user to.
constexpr int kTmsTab = 1;
constexpr int kWmsTab = 2;
constexpr int kEsriTab = 3;
constexpr unsigned kValidateKeyButton = 7;
constexpr unsigned kTmsRadio = 9;
constexpr unsigned kWmsRadio = 10;
constexpr unsigned kEsriRadio = 11;
constexpr unsigned kTmsUrlEdit = 13;
constexpr unsigned kTmsMinZoomEdit = 17;
constexpr unsigned kTmsMaxZoomEdit = 19;
constexpr unsigned kGetCapabilitiesButton = 23;
constexpr unsigned kLayerList = 25;
constexpr unsigned kFormatList = 27;
constexpr unsigned kWmsMinZoomEdit = 31;
constexpr unsigned kWmsMaxZoomEdit = 33;
constexpr unsigned kVersionList = 38;
constexpr unsigned kEsriUrlEdit = 40;
constexpr unsigned kEsriMinZoomEdit = 44;
constexpr unsigned kEsriMaxZoomEdit = 46;

// The map-options list positions the service checks read.
constexpr std::size_t kUrlArgument = 0;
constexpr std::size_t kMinZoomArgument = 3;
constexpr std::size_t kMaxZoomArgument = 4;
constexpr std::size_t kOptionArguments = 10;

// The address a geocode key is tested with, "Denver, CO", percent-encoded as every address handed to
// the geocoders is (libcurl's escaping): the services' templates take it into their query as it is.
constexpr char kTestAddress[] = "Denver%2C%20CO";
// Kept in the data folder between openings of the page: RequestCapabilities writes it and
// OnInitDialog reads it.
constexpr char kCapabilitiesName[] = "wmscapabilities.xml";
constexpr char kLoadFailureCaption[] = "Unknown file load failure";
constexpr char kWmsHint[] = "Update The WMS settings by pressing the \"Get Capabilities\" button on the \"WMS\" tab";

// True for an empty text too, so CheckZooms looks for empty fields first. Signs, spaces and points
// fail: "-1" and "1.5" are refused, while "07" passes.
bool AllDigits(const std::string& text)
{
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A zoom field that passed the digit check as a number; one too long for an int reads as the
// largest, which the service checks refuse as they would any zoom out of order.
int ZoomNumber(const std::string& digits)
{
  int value = 0;
  // On overflow from_chars leaves `value` at 0, so the error code has to be looked at:
  // "99999999999" gives INT_MAX, not 0.
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return failure == std::errc::result_out_of_range ? INT_MAX : value;
}

// Lays a service out as the argument list the tms_tools checks take: ten places, of which the
// address (0) and the two zooms (3 and 4) are set here. The zooms must have passed CheckZooms,
// since ZoomNumber expects digits.
CefListValue ServiceArguments(const std::string& url, const std::string& minZoom, const std::string& maxZoom)
{
  CefListValue arguments;
  arguments.SetSize(kOptionArguments);
  arguments.SetString(kUrlArgument, url);
  arguments.SetInt(kMinZoomArgument, ZoomNumber(minZoom));
  arguments.SetInt(kMaxZoomArgument, ZoomNumber(maxZoom));
  return arguments;
}

// Shows nothing when the message display is off, so callers return their result as well.
// AskToResolve does not go through here, because it needs an answer.
void ShowWhenDisplayed(const std::string& text, UINT type)
{
  if (IsMessageDisplayOn())
    AfxMessageBox(text, type);
}

void DeleteFile(const std::string& path)
{
  // With an error_code, remove does not throw, and a path that does not exist is no error.
  // RequestCapabilities depends on that after a transfer that may have written nothing.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

MapLayerPageModel::MapLayerPageModel(std::string dataFolder)
    : m_capabilitiesFile((std::filesystem::path(dataFolder) / kCapabilitiesName).string())
{}

void MapLayerPageModel::OnInitDialog()
{
  // The lists must have their items before anything is selected in them, and the slot must be
  // settled before MoveValuesToControls, which shows the key of m_serviceSlot.
  FillServiceList();
  m_controls.versions.items = {"1.3.0", "1.1.1"};
  m_controls.versions.SelectExact(m_values.wmsVersion);
  if (m_controls.services.SelectExact(m_serviceName))
    m_serviceIndex = m_controls.services.selected;
  if (const auto slot = m_serviceSlots.find(m_serviceName); slot != m_serviceSlots.end())
    m_serviceSlot = slot->second;

  if (std::filesystem::exists(m_capabilitiesFile)) {
    std::string error;
    if (!ReadCapabilitiesFile(m_capabilitiesFile, error)) {
      // A file that cannot be read is removed, so the next opening asks for new capabilities
      // instead of failing on the same file again.
      DeleteFile(m_capabilitiesFile);
      AfxMessageBox(error, MB_OK, kLoadFailureCaption);
    }
  } else {
    const std::string type = IniReadString(map_settings::kGlobalSection, map_settings::kMapServiceType, "wms");
    // The hint is for users who have a WMS server stored but no capabilities yet. The result of
    // AskToResolve is not needed here: a Yes has already set the tab and the focus.
    if (boost::algorithm::iequals(type, "wms") &&
        !IniReadString(map_settings::kLayerSection, map_settings::kWmsServerURL, "").empty())
      AskToResolve(kWmsHint, kWmsTab, kGetCapabilitiesButton);
  }

  const std::string provider = IniReadString(map_settings::kGlobalSection, map_settings::kGeoCodeServiceProvider, "");
  // The controls record starts with the custom server enabled, so only the other providers need a
  // call.
  if (!boost::algorithm::iequals(provider, "ESRI"))
    ShowCustomServer(false);
  // A successful ReadCapabilitiesFile has done this already; the call here serves the openings
  // without a readable file.
  MoveValuesToControls();
}

void MapLayerPageModel::FillServiceList()
{
  // The slots' service names, the first slot of a name kept; the list shows them in name order.
  m_serviceSlots.clear();
  for (int slot = 0; slot < map_settings::kGeoCodeSlots; ++slot) {
    const std::string name =
        IniReadString(map_settings::kGlobalSection, map_settings::kGeoCodeProvider + std::to_string(slot), "");
    // emplace leaves an existing entry alone, so if slots 0 and 2 both name "Bing", it stays with
    // slot 0. List position and slot are different numbers: with "MapQuest" in slot 0 and "Bing"
    // in slot 1, "Bing" is item 0 of the list but its key is in slot 1.
    if (!name.empty())
      m_serviceSlots.emplace(name, slot);
  }
  m_controls.services.Clear();
  for (const auto& [name, slot] : m_serviceSlots)
    m_controls.services.items.push_back(name);
}

void MapLayerPageModel::ShowCustomServer(bool esri)
{
  m_controls.customServerLabelGrey = !esri;
  m_controls.customServerEnabled = esri;
}

// Returns whether the page may be left. Any answer but Yes gives true and changes nothing; Yes
// gives false and names the tab and control where the user can correct the setting.
bool MapLayerPageModel::AskToResolve(const std::string& text, int tab, unsigned control)
{
  if (AfxMessageBox(text + LoadResString(kResolveQuestionString), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return true;
  m_controls.selectedTab = tab;
  m_controls.focusedControl = control;
  return false;
}

void MapLayerPageModel::TakeValuesFromControls()
{
  switch (m_controls.checkedRadio) {
  case kTmsRadio:
    m_values.serviceType = ServiceType::kTms;
    break;
  case kWmsRadio:
    m_values.serviceType = ServiceType::kWms;
    break;
  default:
    m_values.serviceType = ServiceType::kEsri;
    break;
  }
  m_values.customServerUrl = m_controls.customServerUrl;
  // The key field belongs to the slot selected at this moment, so m_serviceSlot may change only
  // after the field has been stored, as OnServiceChanged does.
  m_keys[m_serviceSlot] = m_controls.geocodeKey;
  m_values.tmsUrl = m_controls.tmsUrl;
  m_values.tmsAttribution = m_controls.tmsAttribution;
  m_values.tmsMinZoom = m_controls.tmsMinZoom;
  m_values.tmsMaxZoom = m_controls.tmsMaxZoom;
  m_values.wmsUrl = m_controls.wmsUrl;
  // Lists are taken as the text of their selection. With nothing selected the value becomes empty,
  // and LeaveWms then asks for it.
  m_values.wmsVersion = m_controls.versions.Text();
  m_values.wmsLayerLabel = m_controls.layers.Text();
  m_values.wmsCrs = m_controls.coordinateSystems.Text();
  m_values.wmsMinZoom = m_controls.wmsMinZoom;
  m_values.wmsMaxZoom = m_controls.wmsMaxZoom;
  m_values.wmsAttribution = m_controls.wmsAttribution;
  m_values.wmsFormat = m_controls.formats.Text();
  m_values.esriUrl = m_controls.esriUrl;
  m_values.esriAttribution = m_controls.esriAttribution;
  m_values.esriMinZoom = m_controls.esriMinZoom;
  m_values.esriMaxZoom = m_controls.esriMaxZoom;
}

void MapLayerPageModel::MoveValuesToControls()
{
  switch (m_values.serviceType) {
  case ServiceType::kTms:
    m_controls.checkedRadio = kTmsRadio;
    break;
  case ServiceType::kWms:
    m_controls.checkedRadio = kWmsRadio;
    break;
  case ServiceType::kEsri:
    m_controls.checkedRadio = kEsriRadio;
    break;
  }
  m_controls.customServerUrl = m_values.customServerUrl;
  m_controls.geocodeKey = m_keys[m_serviceSlot];
  m_controls.tmsUrl = m_values.tmsUrl;
  m_controls.tmsAttribution = m_values.tmsAttribution;
  m_controls.tmsMinZoom = m_values.tmsMinZoom;
  m_controls.tmsMaxZoom = m_values.tmsMaxZoom;
  m_controls.wmsUrl = m_values.wmsUrl;
  // A list keeps its selection when the value is not among its items.
  m_controls.versions.SelectExact(m_values.wmsVersion);
  m_controls.layers.SelectExact(m_values.wmsLayerLabel);
  m_controls.coordinateSystems.SelectExact(m_values.wmsCrs);
  m_controls.wmsMinZoom = m_values.wmsMinZoom;
  m_controls.wmsMaxZoom = m_values.wmsMaxZoom;
  m_controls.wmsAttribution = m_values.wmsAttribution;
  // Servers may add parameters to a format, so the stored value is matched as a prefix:
  // "image/jpeg" also selects "image/jpeg; mode=24bit". An empty value selects the first format.
  m_controls.formats.SelectPrefix(m_values.wmsFormat);
  m_controls.esriUrl = m_values.esriUrl;
  m_controls.esriAttribution = m_values.esriAttribution;
  m_controls.esriMinZoom = m_values.esriMinZoom;
  m_controls.esriMaxZoom = m_values.esriMaxZoom;
}

// The values are taken before either button acts: the request reads the address and version from
// them, and reading the answer writes them back over the controls, which would lose newly typed
// text. An unknown control returns false.
bool MapLayerPageModel::OnTabButton(unsigned control)
{
  TakeValuesFromControls();
  switch (control) {
  case kValidateKeyButton:
    return ValidateGeocodeKey();
  case kGetCapabilitiesButton:
    return GetWMSCapabilities();
  default:
    return false;
  }
}

void MapLayerPageModel::OnServiceChanged()
{
  // The order matters: the typed key is stored under the old slot, then the slot changes, then the
  // new slot's key is shown. Changing the slot first would give the old service's key to the new
  // one.
  m_keys[m_serviceSlot] = m_controls.geocodeKey;
  m_serviceName = m_controls.services.Text();
  if (m_controls.services.SelectExact(m_serviceName))
    m_serviceIndex = m_controls.services.selected;
  if (const auto slot = m_serviceSlots.find(m_serviceName); slot != m_serviceSlots.end())
    m_serviceSlot = slot->second;
  ShowCustomServer(boost::algorithm::iequals(m_serviceName, "ESRI"));
  m_controls.geocodeKey = m_keys[m_serviceSlot];
}

// Coordinate systems depend on the layer, so the list is built again; the stored system stays
// selected if the new layer offers it too.
void MapLayerPageModel::OnLayerChanged()
{
  OfferCoordinateSystems();
}

bool MapLayerPageModel::ValidateGeocodeKey()
{
  TakeValuesFromControls();
  GeocodeService service;
  if (boost::algorithm::iequals(m_serviceName, "Bing")) {
    service = GeocodeService::kBing;
  } else if (boost::algorithm::iequals(m_serviceName, "MapQuest")) {
    service = GeocodeService::kMapQuest;
  } else if (boost::algorithm::iequals(m_serviceName, "ESRI")) {
    service = GeocodeService::kEsri;
  } else {
    ShowWhenDisplayed(LoadResString(kUnrecognizedServiceString), MB_OK | MB_ICONERROR);
    return false;
  }
  std::string error;
  const std::string& key = m_keys[m_serviceSlot];
  // An empty key is refused here without asking the service; the comma expression sets the message
  // and yields false.
  const bool valid = key.empty() ? (error = LoadResString(kKeyEmptyString), false)
                                 : TestGeocodeKey(service, key, m_serviceName, kTestAddress, error);
  if (valid)
    ShowWhenDisplayed(LoadResString(kKeyValidString), MB_OK | MB_ICONINFORMATION);
  else
    ShowWhenDisplayed(error, MB_OK | MB_ICONERROR);
  return valid;
}

// True when both zooms are present and numeric, with `mayLeave` untouched. Otherwise the user is
// asked about one problem, `mayLeave` takes the answer and the result is false, so the caller
// returns `mayLeave` at once. Missing fields come before malformed ones: with "a" and "" the
// missing maximum is reported, not the "a".
bool MapLayerPageModel::CheckZooms(const std::string& minZoom, const std::string& maxZoom, int tab, unsigned minControl,
                                   unsigned maxControl, bool& mayLeave)
{
  UINT failed = 0;
  unsigned control = 0;
  if (minZoom.empty()) {
    failed = kZoomMinRequiredString;
    control = minControl;
  } else if (maxZoom.empty()) {
    failed = kZoomMaxRequiredString;
    control = maxControl;
  } else if (!AllDigits(minZoom)) {
    failed = kZoomMinInvalidString;
    control = minControl;
  } else if (!AllDigits(maxZoom)) {
    failed = kZoomMaxInvalidString;
    control = maxControl;
  }
  if (failed == 0)
    return true;
  mayLeave = AskToResolve(LoadResString(failed), tab, control);
  return false;
}

bool MapLayerPageModel::LeaveTms()
{
  // A service without an address counts as not set up, so the page can be left without questions;
  // LeaveWms and LeaveEsri do the same.
  if (m_values.tmsUrl.empty())
    return true;
  bool mayLeave = true;
  if (!CheckZooms(m_values.tmsMinZoom, m_values.tmsMaxZoom, kTmsTab, kTmsMinZoomEdit, kTmsMaxZoomEdit, mayLeave))
    return mayLeave;
  std::string error;
  // The check answers 0 for a refused service and puts the reason in `error`, which becomes the
  // text of the question.
  if (tms_tools::ValidateTMSService(ServiceArguments(m_values.tmsUrl, m_values.tmsMinZoom, m_values.tmsMaxZoom),
                                    error) == 0)
    return AskToResolve(error, kTmsTab, kTmsUrlEdit);
  return true;
}

// Asks about the first missing choice only, in the order layer, format, version, zooms. Unlike the
// other two services, nothing is tested against the server here.
bool MapLayerPageModel::LeaveWms()
{
  if (m_values.wmsUrl.empty())
    return true;
  if (m_values.wmsLayerLabel.empty())
    return AskToResolve(LoadResString(kLayerRequiredString), kWmsTab, kLayerList);
  if (m_values.wmsFormat.empty())
    return AskToResolve(LoadResString(kFormatRequiredString), kWmsTab, kFormatList);
  if (m_values.wmsVersion.empty())
    return AskToResolve(LoadResString(kVersionRequiredString), kWmsTab, kVersionList);
  bool mayLeave = true;
  if (!CheckZooms(m_values.wmsMinZoom, m_values.wmsMaxZoom, kWmsTab, kWmsMinZoomEdit, kWmsMaxZoomEdit, mayLeave))
    return mayLeave;
  // The list shows labels while the capabilities are keyed by name, so the label is turned back
  // into a name. The first layer with that label is taken; without a match, as when no
  // capabilities are loaded, the earlier name stays.
  for (const auto& [name, layer] : m_capabilities.layers)
    if (layer.label == m_values.wmsLayerLabel) {
      m_values.wmsLayerName = name;
      break;
    }
  return true;
}

bool MapLayerPageModel::LeaveEsri()
{
  if (m_values.esriUrl.empty())
    return true;
  bool mayLeave = true;
  if (!CheckZooms(m_values.esriMinZoom, m_values.esriMaxZoom, kEsriTab, kEsriMinZoomEdit, kEsriMaxZoomEdit, mayLeave))
    return mayLeave;
  std::string error;
  if (tms_tools::ValidateESRIService(ServiceArguments(m_values.esriUrl, m_values.esriMinZoom, m_values.esriMaxZoom),
                                     error) == 0)
    return AskToResolve(error, kEsriTab, kEsriUrlEdit);
  return true;
}

bool MapLayerPageModel::OnKillActive()
{
  TakeValuesFromControls();
  // Any radio button other than TMS and WMS counts as ESRI, the same rule by which
  // TakeValuesFromControls sets the service type.
  switch (m_controls.checkedRadio) {
  case kTmsRadio:
    return LeaveTms();
  case kWmsRadio:
    return LeaveWms();
  default:
    return LeaveEsri();
  }
}

bool MapLayerPageModel::ReadCapabilitiesFile(const std::string& path, std::string& error)
{
  // The old capabilities and their lists go before the file is read, so after a failure no layer
  // or format of an earlier server is left to choose.
  m_capabilities = {};
  m_controls.layers.Clear();
  m_controls.formats.Clear();
  if (!ReadWmsCapabilitiesFile(path, m_capabilities, error))
    return false;
  m_controls.formats.items = m_capabilities.formats;
  // Must come before the selection below: an empty prefix would match whatever format the server
  // lists first.
  if (m_values.wmsFormat.empty())
    m_values.wmsFormat = "image/jpeg";
  if (!m_controls.formats.SelectPrefix(m_values.wmsFormat))
    m_controls.formats.SelectFirst();
  m_controls.layers.items = m_capabilities.layerLabels;
  if (!m_controls.layers.SelectExact(m_values.wmsLayerLabel))
    m_controls.layers.SelectFirst();
  // Reads the selected layer's label, so it has to follow the selection of the layer.
  OfferCoordinateSystems();
  // Where a stored value is not on offer, the first item selected above survives this call,
  // because a failed search keeps the selection.
  MoveValuesToControls();
  return true;
}

// Needs a selected layer and the loaded capabilities. The wanted system is the one in the values,
// not the one last shown, and the first on offer stands in when it is missing.
void MapLayerPageModel::OfferCoordinateSystems()
{
  m_controls.coordinateSystems.Clear();
  m_controls.coordinateSystems.items = CoordinateSystemsOfLabel(m_capabilities, m_controls.layers.Text());
  if (!m_controls.coordinateSystems.SelectExact(m_values.wmsCrs))
    m_controls.coordinateSystems.SelectFirst();
}

// Fetches, stores and reads the capabilities of the server in the values. False comes with a
// reason in `error`, and GetWMSCapabilities is the one that shows it.
bool MapLayerPageModel::RequestCapabilities(std::string& error)
{
  MapServiceUrl url;
  if (!ParseMapPageUrl(m_values.wmsUrl, url)) {
    error = FormatNumberedMessage(kUrlParseErrorString, {m_values.wmsUrl});
    return false;
  }
  // Lives until the method returns, so it covers the transfer, the renaming and the reading.
  const ScopedBusyIndicator busy(true);
  // Only the host is logged, not the whole address.
  QLOG(kLogInfo) << "Attempting to establish an internet session with server: " << url.host;
  // "%s?request=GetCapabilities&service=wms&version=%s" with the object path and the version.
  url.object =
      (url.object.empty() ? "/" : url.object) + "?request=GetCapabilities&service=wms&version=" + m_values.wmsVersion;

  // The answer goes to a file of its own first: the kept capabilities are replaced only by a
  // document the server answered with 200.
  const std::string received = m_capabilitiesFile + ".part";
  const MapTransferResult transfer = FetchLoggedMapServiceObject(url, received, {}, error);
  if (transfer.failure != MapTransferFailure::kNone) {
    DeleteFile(received);
    return false;
  }
  // A transfer can succeed and still bring an error page, so the status is checked apart from the
  // failure; the page is thrown away and the number goes into the message.
  if (transfer.status != 200) {
    DeleteFile(received);
    error = LoadResString(kServerErrorString) + ", Return status: " + std::to_string(transfer.status);
    return false;
  }
  // A 200 answer without a body leaves no file behind: the document is empty.
  if (!std::filesystem::exists(received))
    std::ofstream(received, std::ios::binary).flush();
  std::error_code moved;
  // Both names are in the same folder, so this is a plain rename that replaces an earlier
  // capabilities file. On failure the received file is removed and the earlier one is not read
  // again.
  std::filesystem::rename(received, m_capabilitiesFile, moved);
  if (moved) {
    DeleteFile(received);
    error = LoadResString(kSaveFailedString) + ", Error: " + std::to_string(moved.value()) +
            ",\nFilename: " + m_capabilitiesFile;
    QLOG(kLogError) << error;
    return false;
  }
  // Only now is the document known to be readable. One that is not must go, or OnInitDialog would
  // find it at the next opening and fail on it.
  if (!ReadCapabilitiesFile(m_capabilitiesFile, error)) {
    DeleteFile(m_capabilitiesFile);
    return false;
  }
  return true;
}

// The result tells whether new capabilities were loaded, also when the message display is off and
// the error box does not appear.
bool MapLayerPageModel::GetWMSCapabilities()
{
  std::string error;
  if (RequestCapabilities(error))
    return true;
  ShowWhenDisplayed("Map Server Error: " + error, MB_OK | MB_ICONERROR);
  return false;
}
