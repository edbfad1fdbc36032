/*
 * Turns udev notices into arrival and removal callbacks on a worker thread. The thread polls two
 * descriptors: the event source's and the reading end of a wake pipe. The constructor makes the
 * pipe before it starts the thread; the destructor writes one byte to the pipe, joins, and closes
 * both ends only after the join, so the thread never polls a closed wake descriptor. The callback
 * runs inside the loop, so a slow one delays later notices and the destructor's join.
 */
#include "devices/UsbMonitor.h"

#include <cstring>
#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace devices {

namespace {

// libudev's monitor of whole USB devices (not their interfaces, which come and go with each).
class UdevUsbEvents : public UsbEvents {
public:
  UdevUsbEvents(::udev* context, ::udev_monitor* monitor) : m_udev(context), m_monitor(monitor) {}
  ~UdevUsbEvents() override
  {
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
  }
  int Descriptor() const override { return udev_monitor_get_fd(m_monitor); }
  UsbChange Receive() override
  {
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
      return UsbChange::kNone;
    const UsbChange change = ChangeOfAction(udev_device_get_action(device));
    udev_device_unref(device);
    return change;
  }

private:
  ::udev* m_udev;
  ::udev_monitor* m_monitor;
};

}  // namespace

UsbChange ChangeOfAction(const char* action)
{
  if (action && std::strcmp(action, "add") == 0)
    return UsbChange::kArrival;
  if (action && std::strcmp(action, "remove") == 0)
    return UsbChange::kRemoval;
  return UsbChange::kNone;
}

std::unique_ptr<UsbEvents> MakeUdevUsbEvents()
{
  ::udev* context = udev_new();
  if (!context)
    return nullptr;
  ::udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
  if (!monitor) {
    udev_unref(context);
    return nullptr;
  }
  // From here the object owns both references, so the failure return below releases them through
  // its destructor; the branch above has to release the context by hand.
  auto events = std::make_unique<UdevUsbEvents>(context, monitor);
  if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", "usb_device") < 0 ||
      udev_monitor_enable_receiving(monitor) < 0)
    return nullptr;
  return events;
}

UsbMonitor::UsbMonitor(std::unique_ptr<UsbEvents> events, std::function<void(bool arrival)> onChange)
    : m_events(std::move(events)), m_onChange(std::move(onChange))
{
  if (!m_events || ::pipe2(m_wake, O_CLOEXEC) != 0)
    return;
  m_thread = std::thread([this] { Watch(); });
}

UsbMonitor::~UsbMonitor()
{
  if (m_thread.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &stop, 1);
    m_thread.join();
  }
  for (const int end : m_wake) {
    if (end >= 0)
      ::close(end);
  }
}

void UsbMonitor::Watch()
{
  pollfd waits[2] = {{m_events->Descriptor(), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
  for (;;) {
    if (::poll(waits, 2, -1) < 0)
      continue;
    // The stop is looked at before the source, so notices still waiting are dropped once the
    // monitor is ending.
    if (waits[1].revents != 0)
      return;
    // POLLIN is tested first, so notices still buffered when the source hangs up are read before
    // it is given up. A descriptor of -1 is ignored by poll, which keeps a lasting POLLHUP from
    // spinning the loop.
    if ((waits[0].revents & POLLIN) == 0) {
      // A source that hung up or failed reports nothing more; the thread waits only to be stopped.
      if (waits[0].revents != 0)
        waits[0].fd = -1;
      continue;
    }
    switch (m_events->Receive()) {
    case UsbChange::kArrival:
      m_onChange(true);
      break;
    case UsbChange::kRemoval:
      m_onChange(false);
      break;
    case UsbChange::kNone:
      break;
    }
  }
}

}  // namespace devices
