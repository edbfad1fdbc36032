/*
 * Turns scene type codes into names and layer names into numbers, the latter through
 * LayerIconIndex.
 */
#include "core/tables/DiagramUtil.h"

#include "core/tables/ModuleConstants.h"

#include <array>

namespace DiagramUtil {

std::string DiagramTypeToString(int code)
{
  static constexpr std::array<const char*, 5> kNames{"Form", "Person", "Incident", "Circuit", "Vehicle"};
  if (code < 1 || code > static_cast<int>(kNames.size()))
    return "Unspecified";
  // Codes start at 1, so code 3 reads entry 2, "Incident".
  return kNames[static_cast<std::size_t>(code - 1)];
}

int ReservedLayerIndex(std::string_view layerName)
{
  return LayerIconIndex(layerName);
}

}  // namespace DiagramUtil
