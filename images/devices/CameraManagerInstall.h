#pragma once
// Start-up of the camera manager: the module object makes it at load, over libgphoto2, and keeps it
// until unload.

#include "core/seams/module/IWPDMgr.h"

#include <memory>
#include <string>
#include <vector>

// The camera the user named in the settings by its libgphoto2 model and port, as "model|port":
// [Camera] Model and Port; none unless both are set. "Directory Browse" at "disk:<folder>" makes a
// folder of photographs a camera to import from.
std::vector<std::string> ConfiguredCameras();
// The module's camera manager, over the detected and the configured cameras; pictures go into the per-user folder of
// the current globals.
std::unique_ptr<IWPDMgr> MakeCameraManager();
// Whether the module object holds a camera manager of this kind.
bool IsCameraManagerInstalled();
