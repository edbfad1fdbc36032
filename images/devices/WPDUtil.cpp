/*
 * Keeps the process-wide list of windows that hear of USB changes, under one mutex, and translates
 * results and names of the devices layer. Dead targets leave the list both on registering and on
 * posting.
 */
#include "images/devices/WPDUtil.h"

#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace WPDUtil {

namespace {

std::mutex gTargetsMutex;
std::vector<TargetId> gTargets;

}  // namespace

void RegisterForDeviceNotifications(TargetId target)
{
  if (target == 0)
    return;
  std::lock_guard lock(gTargetsMutex);
  std::erase_if(gTargets, [](TargetId registered) { return !IsTargetAlive(registered); });
  // A target registered twice would hear of each device twice.
  if (std::find(gTargets.begin(), gTargets.end(), target) == gTargets.end())
    gTargets.push_back(target);
}

void PostDeviceChange(bool arrival)
{
  const WPARAM what = arrival ? Messages::kDeviceArrival : Messages::kDeviceRemoveComplete;
  // The lock is held while posting, because the erase changes the list that a registration on
  // another thread may be using.
  std::lock_guard lock(gTargetsMutex);
  // A target that is gone is skipped, and forgotten.
  std::erase_if(gTargets, [what](TargetId target) { return !PostMessage(target, Messages::kDeviceChange, what, 0); });
}

HRESULT ToResult(int result)
{
  // A result of -10 becomes 0x8004000A; the mask keeps a large number out of the upper word.
  return result >= devices::kOk ? S_OK : MakeHResult(0x80040000u | (static_cast<unsigned>(-result) & 0xFFFFu));
}

std::string GetNameString(devices::Backend& backend, const std::string& id)
{
  std::vector<devices::ListedDevice> listed;
  if (const int result = backend.List(listed); result < devices::kOk) {
    QLOG(kLogError) << "Failed to get device friendly name, hr: " << ToResult(result);
    return {};
  }
  for (const devices::ListedDevice& device : listed) {
    // Identifiers compare exactly, so a difference in case finds nothing.
    if (device.id == id)
      return device.name;
  }
  return {};
}

}  // namespace WPDUtil
