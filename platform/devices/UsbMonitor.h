#pragma once
// Watches the USB bus for devices plugged in and pulled out, on a thread of its own, and tells the
// caller of each (true for an arrival) on that thread. The notices come from a source the monitor
// waits on: the system's (libudev's) in the program; where those cannot be had, nothing is reported.

#include <functional>
#include <memory>
#include <thread>

namespace devices {

// What a notice of a USB device tells the program.
enum class UsbChange { kNone, kArrival, kRemoval };

// The change a device notice's action names ("add", "remove"); kNone for every other action and for
// none.
UsbChange ChangeOfAction(const char* action);

// A source of USB device notices: a descriptor that becomes readable while one waits, and the read of
// that notice. Read only on the monitor's thread.
class UsbEvents {
public:
  virtual ~UsbEvents() = default;
  virtual int Descriptor() const = 0;
  // Takes the waiting notice; kNone for one of no interest, or when none could be read.
  virtual UsbChange Receive() = 0;
};

// The system's notices of whole USB devices, through libudev; null where they cannot be had.
std::unique_ptr<UsbEvents> MakeUdevUsbEvents();

class UsbMonitor {
public:
  // Without a source the monitor watches nothing.
  UsbMonitor(std::unique_ptr<UsbEvents> events, std::function<void(bool arrival)> onChange);
  // Stops the thread and waits for it.
  ~UsbMonitor();
  UsbMonitor(const UsbMonitor&) = delete;
  UsbMonitor& operator=(const UsbMonitor&) = delete;

  // Whether a source of notices is being watched.
  bool IsWatching() const { return m_thread.joinable(); }

private:
  void Watch();

  std::unique_ptr<UsbEvents> m_events;
  std::function<void(bool)> m_onChange;
  // Written to wake the thread when it is to stop.
  int m_wake[2] = {-1, -1};
  std::thread m_thread;
};

}  // namespace devices
