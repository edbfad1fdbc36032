#pragma once
// Helpers around cameras: the friendly name of a listed camera.

#include "devices/DeviceBackend.h"

#include <string>

namespace WPDUtil {

// The camera's friendly name; empty text when it has none or is not listed.
std::string GetNameString(devices::Backend& backend, const std::string& id);

}  // namespace WPDUtil
