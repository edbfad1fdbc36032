#pragma once
// Names of the diagram types that the scene type (drawing property 82) of a diagram codes.

#include <string>

namespace DiagramUtil {

// "Form" (1), "Person" (2), "Incident" (3), "Circuit" (4), "Vehicle" (5); "Unspecified" for any
// other code.
std::string DiagramTypeToString(int code);

}  // namespace DiagramUtil
