#pragma once
// The portable-device manager: created at module load, destroyed at unload. The picture tools ask it
// how many connected cameras there are and how many can take still pictures, and register their windows' message
// targets to be posted Messages::kDeviceChange (kDeviceArrival or kDeviceRemoveComplete) when a device arrives or
// leaves; a registration ends with its target. A manager without a device layer behind it sees no
// devices and posts nothing.

#include "afx/MessageTarget.h"

class IWPDMgr {
public:
  virtual ~IWPDMgr() = default;

  // The connected devices able to capture stills; 0 or less means none.
  virtual int GetDeviceCount() const { return 0; }
  // Every connected camera, whether it takes pictures or only holds them (a phone, a folder the user
  // named as a camera); 0 or less means none.
  virtual int GetCameraCount() const { return 0; }

  // Registers the target for device arrivals and removals; nothing for target 0.
  virtual void RegisterForDeviceNotifications(TargetId) {}
};
