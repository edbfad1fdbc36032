#pragma once
// The windows that hear of cameras arriving and leaving: each registers its message target with the
// module's device manager, and then receives Messages::kDeviceChange, posted, with kDeviceArrival or
// kDeviceRemoveComplete. A registration ends with its target.

#include "afx/MessageTarget.h"

// Registers the target with the module's device manager, when there is one.
void RegisterForDeviceNotices(TargetId target);

// The connected devices that can take still pictures, as the module's device manager counts them;
// 0 without a manager.
int CountStillCaptureDevices();

// Every connected camera, as the module's device manager counts them, those that only hold pictures
// included; 0 without a manager.
int CountCameras();
