/*
 * Keeps the installed camera layer in one slot and hands out a forwarding layer that looks into
 * that slot at every call, so a manager made once follows a layer installed later.
 */
#include "images/devices/CameraBackend.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {

ServiceSlot<std::shared_ptr<devices::Backend>> gCameraBackend;

class InstalledBackend : public devices::Backend {
public:
  int List(std::vector<devices::ListedDevice>& devices) override
  {
    // The layer is held for the call, so that installing another meanwhile does not end it.
    const std::shared_ptr<devices::Backend> backend = gCameraBackend.Get();
    // An empty slot answers success and leaves `devices` as it came, so a count finds no camera
    // instead of an error.
    return backend ? backend->List(devices) : devices::kOk;
  }
  int Open(const std::string& id, std::unique_ptr<devices::Device>& device) override
  {
    const std::shared_ptr<devices::Backend> backend = gCameraBackend.Get();
    return backend ? backend->Open(id, device) : devices::kFailed;
  }
};

}  // namespace

std::shared_ptr<devices::Backend> InstallCameraBackend(std::shared_ptr<devices::Backend> backend)
{
  return gCameraBackend.Exchange(std::move(backend));
}

std::shared_ptr<devices::Backend> GetCameraBackend()
{
  return gCameraBackend.Get();
}

std::unique_ptr<devices::Backend> MakeInstalledCameraBackend()
{
  return std::make_unique<InstalledBackend>();
}
