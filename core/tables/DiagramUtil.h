#pragma once
// Names of the diagram types that the scene type (drawing property 82) of a diagram codes, and the
// numbers of the reserved layers.

#include <string>
#include <string_view>

namespace DiagramUtil {

// "Form" (1), "Person" (2), "Incident" (3), "Circuit" (4), "Vehicle" (5); "Unspecified" for any
// other code.
std::string DiagramTypeToString(int code);

// The number of a reserved layer name, compared without regard to case: 1 "Streets", 2 "Symbols",
// 3 "Field Measurements", 4 "Person", 5 "Labels", 6 "MilvehLabels", 7 "Image", 8 "Map"; 0 for any
// other name. The symbol bar shows a layer's tab with the image of that number.
int ReservedLayerIndex(std::string_view layerName);

}  // namespace DiagramUtil
