#pragma once
// Helpers around cameras: the windows registered for arrivals and removals, the devices layer's
// results as the manager's, and the friendly name of a listed camera.

#include "afx/MessageTarget.h"
#include "com/interfaces/HResult.h"
#include "devices/DeviceBackend.h"

#include <string>

namespace WPDUtil {

// Registers the target to be posted Messages::kDeviceChange on each arrival and removal; nothing for
// target 0 or a target already registered. The registration ends with the target.
void RegisterForDeviceNotifications(TargetId target);
// Posts kDeviceArrival or kDeviceRemoveComplete to every registered target that still lives; any thread.
void PostDeviceChange(bool arrival);

// A result of the devices layer as the manager's result: a negative failure number keeps its value
// in the low word of a failure.
HRESULT ToResult(int result);

// The camera's friendly name; empty text when it has none or is not listed.
std::string GetNameString(devices::Backend& backend, const std::string& id);

}  // namespace WPDUtil
