#pragma once
// Watches the USB bus for devices plugged in and pulled out, on a thread of its own, and tells the
// caller of each (true for an arrival) on that thread. Where the system's device events cannot be
// had, nothing is reported.

#include <functional>
#include <memory>
#include <thread>

struct udev;
struct udev_monitor;

namespace devices {

class UsbMonitor {
public:
  explicit UsbMonitor(std::function<void(bool arrival)> onChange);
  // Stops the thread and waits for it.
  ~UsbMonitor();
  UsbMonitor(const UsbMonitor&) = delete;
  UsbMonitor& operator=(const UsbMonitor&) = delete;

  // Whether the system's device events are being watched.
  bool IsWatching() const { return m_thread.joinable(); }

private:
  void Watch();

  std::function<void(bool)> m_onChange;
  ::udev* m_udev = nullptr;
  ::udev_monitor* m_monitor = nullptr;
  // Written to wake the thread when it is to stop.
  int m_wake[2] = {-1, -1};
  std::thread m_thread;
};

}  // namespace devices
