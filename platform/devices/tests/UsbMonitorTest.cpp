#include "devices/UsbMonitor.h"

#include <chrono>
#include <gtest/gtest.h>

namespace usb_monitor_test {

TEST(UsbMonitor, EndingTheMonitorEndsItsThreadPromptly)
{
  const auto start = std::chrono::steady_clock::now();
  {
    devices::UsbMonitor monitor([](bool) {});
    // Where the system's device events can be had the thread watches them; it ends with the monitor.
    (void)monitor.IsWatching();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace usb_monitor_test
