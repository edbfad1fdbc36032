#include "devices/UsbMonitor.h"

#include <cstring>
#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace devices {

UsbMonitor::UsbMonitor(std::function<void(bool arrival)> onChange) : m_onChange(std::move(onChange))
{
  m_udev = udev_new();
  if (m_udev)
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
  if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") < 0 ||
      udev_monitor_enable_receiving(m_monitor) < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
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
  if (m_monitor)
    udev_monitor_unref(m_monitor);
  if (m_udev)
    udev_unref(m_udev);
}

void UsbMonitor::Watch()
{
  pollfd waits[2] = {{udev_monitor_get_fd(m_monitor), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
  for (;;) {
    if (::poll(waits, 2, -1) < 0)
      continue;
    if (waits[1].revents != 0)
      return;
    if ((waits[0].revents & POLLIN) == 0)
      continue;
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
      continue;
    const char* action = udev_device_get_action(device);
    if (action && std::strcmp(action, "add") == 0)
      m_onChange(true);
    else if (action && std::strcmp(action, "remove") == 0)
      m_onChange(false);
    udev_device_unref(device);
  }
}

}  // namespace devices
