#pragma once
// The portable-device manager: created at module load, destroyed at unload. The picture tools ask it
// how many connected devices can take still pictures and hear from it, on the main thread, when a
// device arrives or leaves. A manager without a device layer behind it sees no devices and never
// reports a change.

#include <functional>

class IWPDMgr {
public:
  // What changed; only arrivals and removals are reported.
  enum class DeviceChange { kArrival, kRemoval };
  using DevicesChangedHandler = std::function<void(DeviceChange)>;

  virtual ~IWPDMgr() = default;

  // The connected devices able to capture stills; 0 or less means none.
  virtual int GetDeviceCount() const { return 0; }

  // `handler` hears every later change (an empty one stops the reports); returns the one it replaces.
  virtual DevicesChangedHandler SetDevicesChangedHandler(DevicesChangedHandler) { return {}; }
};
