#pragma once
// Start-up of the camera manager: the module object makes it at load, over libgphoto2, and keeps it
// until unload.

#include "core/seams/module/IWPDMgr.h"

#include <memory>

// The module's camera manager; pictures go into the per-user folder of the current globals.
std::unique_ptr<IWPDMgr> MakeCameraManager();
// Whether the module object holds a camera manager of this kind.
bool IsCameraManagerInstalled();
