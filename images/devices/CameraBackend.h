#pragma once
// The camera layer the module's manager lists and opens cameras through. Start-up installs the one
// over libgphoto2 when the manager is made; tests install scripted cameras. A camera opened already
// stays with its session when another layer is installed.

#include "devices/DeviceBackend.h"

#include <memory>

// Installs the camera layer and returns the one it replaces.
std::shared_ptr<devices::Backend> InstallCameraBackend(std::shared_ptr<devices::Backend> backend);
// The installed camera layer; null while none is.
std::shared_ptr<devices::Backend> GetCameraBackend();
// A layer that lists and opens through whichever is installed at each call; with none it lists no
// camera and opens none.
std::unique_ptr<devices::Backend> MakeInstalledCameraBackend();
