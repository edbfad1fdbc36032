#pragma once
// The rules of the map acquisition panel that need no window: the position the user gives, the map
// size of a WMS service, the map layer options sent to the map page ("set_leaflat_options") from the
// map settings, and the drawing command that a map image delivered by the map page becomes.

#include "afx/WinTypes.h"
#include "web/CefProcessMessage.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace map_acquire {

// The controls a failed position check puts the focus on.
inline constexpr UINT kLatitudeEditId = 40581;
inline constexpr UINT kLongitudeEditId = 40582;
// The messages of a position out of range.
inline constexpr UINT kLatitudeRangeString = 164;
inline constexpr UINT kLongitudeRangeString = 165;
// The map size of a WMS map, in pixels.
inline constexpr int kMinMapSize = 10;
inline constexpr int kMaxMapSize = 5000;

// A latitude or longitude text: not empty, only the characters "-.0123456789", and its value (the
// number it starts with) from -limit to limit.
bool IsCoordinateText(std::string_view text, double limit);
// The number a coordinate text starts with, in the C locale; 0 when it starts with none.
double CoordinateValue(std::string_view text);

struct PositionCheck {
  UINT message = 0;  // 0: the position is valid
  UINT focus = 0;    // the edit to correct
};
PositionCheck CheckPosition(std::string_view latitude, std::string_view longitude);

bool IsMapSizeInRange(int size);

// [TileLayerGlobalSettings] MapServiceType, default "tms".
std::string MapServiceType();
// The map layer options for the configured service type: the service's URL, type, the position,
// zoom levels and attribution, and for WMS its layers, format, version and reference system. Another
// service type fills only the position.
CefProcessMessage BuildMapOptions(std::string_view latitude, std::string_view longitude);

// The drawing command a map image becomes: 40108 with the WMS map's centre and the map size, or
// 40100 with the extent and the image data of a tile or ESRI map. The texts are the command's five.
struct MapImageCommand {
  UINT command = 0;
  std::array<std::string, 5> texts;
};
// Nothing for an empty text, an extent of fewer than four numbers or with a piece that is no number,
// and a service type that takes no map image.
std::optional<MapImageCommand> MapImageCommandOf(std::string_view serviceType, std::string_view extent,
                                                 std::string_view image, std::string_view mapSize);

}  // namespace map_acquire
