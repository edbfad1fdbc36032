#pragma once
// The map settings of app.ini: which map service draws the background, what each service needs, and
// the geocoding services that turn an address into a position. Nothing in the module writes them;
// the map layer page, the map acquisition panel, the geocoders and the drawing's WMS capture read them.

namespace map_settings {

inline constexpr char kGlobalSection[] = "TileLayerGlobalSettings";
inline constexpr char kLayerSection[] = "TileLayerSettings";

// [TileLayerGlobalSettings]
inline constexpr char kMapServiceType[] = "MapServiceType";  // "tms", "wms" or "esri"
inline constexpr char kGeoCodeServiceProvider[] = "GeoCodeServiceProvider";
inline constexpr char kGeoCodeProvider[] = "GeoCodeProvider";  // + slot 0 to 3
inline constexpr char kGeoCodeServer[] = "GeoCodeServer";      // + slot
inline constexpr char kGeoCodeTemplate[] = "GeoCodeTemplate";  // + slot
inline constexpr char kGeoCodeKey[] = "GeoCodeKey";            // + slot
inline constexpr char kGeoCodeServerURL[] = "GeoCodeServerURL";
inline constexpr int kGeoCodeSlots = 4;

// [TileLayerSettings]
inline constexpr char kTmsServerURL[] = "TileLayer_TMS_ServerURL";
inline constexpr char kTmsAttribution[] = "TileLayer_TMS_attribution";
inline constexpr char kTmsMinZoom[] = "TileLayer_TMS_minZoom";
inline constexpr char kTmsMaxZoom[] = "TileLayer_TMS_maxZoom";
inline constexpr char kWmsServerURL[] = "TileLayer_WMS_ServerURL";
inline constexpr char kWmsLayerName[] = "TileLayer_WMS_layername";
inline constexpr char kWmsFormat[] = "TileLayer_WMS_format";
inline constexpr char kWmsVersion[] = "TileLayer_WMS_version";
inline constexpr char kWmsCrs[] = "TileLayer_WMS_crs";
inline constexpr char kWmsStyles[] = "TileLayer_WMS_styles";
inline constexpr char kWmsAttribution[] = "TileLayer_WMS_attribution";
inline constexpr char kWmsMinZoom[] = "TileLayer_WMS_minZoom";
inline constexpr char kWmsMaxZoom[] = "TileLayer_WMS_maxZoom";
inline constexpr char kEsriServerURL[] = "TileLayer_ESRI_ServerURL";
inline constexpr char kEsriAttribution[] = "TileLayer_ESRI_attribution";
inline constexpr char kEsriMinZoom[] = "TileLayer_ESRI_minZoom";
inline constexpr char kEsriMaxZoom[] = "TileLayer_ESRI_maxZoom";

// Defaults of the keys that have one (an absent text key reads empty, an integer key 0).
inline constexpr char kDefaultServiceType[] = "tms";
inline constexpr int kDefaultMaxZoom = 18;
inline constexpr char kDefaultWmsFormat[] = "image/png";
inline constexpr char kDefaultWmsVersion[] = "1.3.0";

}  // namespace map_settings
