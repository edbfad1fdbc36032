#include "images/devices/WPDUtil.h"

#include "com/interfaces/HResult.h"
#include "core/base/Log.h"

#include <vector>

namespace WPDUtil {

std::string GetNameString(devices::Backend& backend, const std::string& id)
{
  std::vector<devices::ListedDevice> listed;
  if (const int result = backend.List(listed); result < devices::kOk) {
    QLOG(kLogError) << "Failed to get device friendly name, hr: " << MakeHResult(0x80040000u | (-result & 0xFFFF));
    return {};
  }
  for (const devices::ListedDevice& device : listed) {
    if (device.id == id)
      return device.name;
  }
  return {};
}

}  // namespace WPDUtil
