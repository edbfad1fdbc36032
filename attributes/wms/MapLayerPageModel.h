#pragma once
// The rules of the map layer options page ("Map"), apart from its windows: the geocoding service
// and its key, the map service type, each service's URL, attribution and zoom levels, the checks run
// when the page is left, the geocode key test and the WMS capabilities request. The values live only
// as long as the page: it reads "MapServiceType", "TileLayer_WMS_ServerURL", "GeoCodeServiceProvider"
// and the geocoder slots' service names, and writes no setting.
// Questions and messages go through the module's message boxes; the page's window mirrors
// Controls() on its tab control and calls the handlers below for its messages.

#include "attributes/wms/MapLayerControls.h"
#include "attributes/wms/WmsCapabilities.h"

#include <array>
#include <map>
#include <string>

class MapLayerPageModel {
public:
  // The service types of the radio buttons.
  enum class ServiceType { kTms = 1, kWms = 2, kEsri = 3 };

  struct Values {
    ServiceType serviceType = ServiceType::kTms;
    std::string customServerUrl;
    std::string tmsUrl, tmsAttribution, tmsMinZoom, tmsMaxZoom;
    std::string wmsUrl, wmsLayerLabel, wmsLayerName, wmsFormat, wmsVersion, wmsAttribution, wmsMinZoom, wmsMaxZoom,
        wmsCrs;
    std::string esriUrl, esriAttribution, esriMinZoom, esriMaxZoom;
  };

  // The capabilities file is kept in `dataFolder`.
  explicit MapLayerPageModel(std::string dataFolder);

  MapLayerControls& Controls() { return m_controls; }
  const MapLayerControls& Controls() const { return m_controls; }
  Values& GetValues() { return m_values; }
  const WmsCapabilities& GetCapabilities() const { return m_capabilities; }
  // The geocoder slots by service name, filled at initialisation.
  const std::map<std::string, int>& GetServiceSlots() const { return m_serviceSlots; }
  const std::string& GetServiceName() const { return m_serviceName; }
  int GetServiceSlot() const { return m_serviceSlot; }
  const std::string& GetKey(int slot) const { return m_keys.at(slot); }
  // <data folder>/wmscapabilities.xml
  std::string GetCapabilitiesFile() const { return m_capabilitiesFile; }

  // The page's window was created.
  void OnInitDialog();
  // Whether the page may be left: its values are checked by the service checked.
  bool OnKillActive();
  // A push button of the tab control (1524): 7 tests the geocode key, 23 gets the capabilities; the
  // answer is theirs, 0 for any other control.
  bool OnTabButton(unsigned control);
  // The service list's selection changed (1754).
  void OnServiceChanged();
  // The layer list's selection changed (1755).
  void OnLayerChanged();

  bool ValidateGeocodeKey();
  // Asks the WMS server for its capabilities, keeps them in the capabilities file and reads it. False,
  // told to the user, when anything fails.
  bool GetWMSCapabilities();
  // Fills the layer map and the layer, format and coordinate-system lists from a capabilities file.
  bool ReadCapabilitiesFile(const std::string& path, std::string& error);
  // Refills the coordinate-system list for the layer label shown.
  void OfferCoordinateSystems();

  void TakeValuesFromControls();
  void MoveValuesToControls();

private:
  // Asks whether to resolve `text`; Yes shows the tab and focuses the control. True: may be left.
  bool AskToResolve(const std::string& text, int tab, unsigned control);
  // The zoom fields' checks; true when both passed, else `mayLeave` holds the answer.
  bool CheckZooms(const std::string& minZoom, const std::string& maxZoom, int tab, unsigned minControl,
                  unsigned maxControl, bool& mayLeave);
  bool LeaveTms();
  bool LeaveWms();
  bool LeaveEsri();
  void FillServiceList();
  // The request and the storing of its answer; false with the error text.
  bool RequestCapabilities(std::string& error);
  void ShowCustomServer(bool esri);

  std::string m_capabilitiesFile;
  MapLayerControls m_controls;
  Values m_values;
  WmsCapabilities m_capabilities;
  std::map<std::string, int> m_serviceSlots;
  int m_serviceIndex = -1;
  int m_serviceSlot = 0;
  std::string m_serviceName;
  std::array<std::string, 4> m_keys;
};
