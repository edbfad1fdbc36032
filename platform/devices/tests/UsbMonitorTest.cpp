#include "devices/UsbMonitor.h"

#include "devices/tests/PipeUsbEvents.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace usb_monitor_test {

namespace {

// What the monitor's thread reported, waited for from the test's thread.
class Heard {
public:
  void Add(bool arrival)
  {
    std::lock_guard lock(m_mutex);
    m_changes.push_back(arrival);
    m_added.notify_all();
  }
  // The changes once `count` have come, or those that came within the bound.
  std::vector<bool> Await(std::size_t count)
  {
    std::unique_lock lock(m_mutex);
    m_added.wait_for(lock, std::chrono::seconds(10), [&] { return m_changes.size() >= count; });
    return m_changes;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_added;
  std::vector<bool> m_changes;
};

}  // namespace

TEST(UsbMonitor, ActionsNameArrivalsAndRemovalsOnly)
{
  struct Case {
    const char* action;
    devices::UsbChange change;
  } const cases[] = {
      {"add", devices::UsbChange::kArrival}, {"remove", devices::UsbChange::kRemoval},
      {"change", devices::UsbChange::kNone}, {"bind", devices::UsbChange::kNone},
      {"unbind", devices::UsbChange::kNone}, {"Add", devices::UsbChange::kNone},
      {"", devices::UsbChange::kNone},       {nullptr, devices::UsbChange::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(devices::ChangeOfAction(c.action), c.change) << (c.action ? c.action : "(none)");
}

TEST(UsbMonitor, EachNoticeReachesTheCallerOnTheMonitorsThread)
{
  pipe_usb_events::NoticeWriter writer;
  Heard heard;
  devices::UsbMonitor monitor(writer.Source(), [&heard](bool arrival) { heard.Add(arrival); });
  ASSERT_TRUE(monitor.IsWatching());
  // A notice of no interest between them is passed over.
  for (const char notice : {'a', 'x', 'r', 'a'})
    ASSERT_TRUE(writer.Write(notice));
  EXPECT_EQ(heard.Await(3), (std::vector<bool>{true, false, true}));
}

TEST(UsbMonitor, ASourceThatHangsUpLeavesTheMonitorToBeStopped)
{
  pipe_usb_events::NoticeWriter writer;
  Heard heard;
  const auto start = std::chrono::steady_clock::now();
  {
    devices::UsbMonitor monitor(writer.Source(), [&heard](bool arrival) { heard.Add(arrival); });
    ASSERT_TRUE(writer.Write('r'));
    EXPECT_EQ(heard.Await(1), std::vector<bool>{false});
    writer.Close();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(UsbMonitor, WithoutASourceNothingIsWatched)
{
  devices::UsbMonitor monitor(nullptr, [](bool) { FAIL() << "nothing to report"; });
  EXPECT_FALSE(monitor.IsWatching());
}

TEST(UsbMonitor, EndingTheMonitorOfTheSystemsNoticesEndsItsThreadPromptly)
{
  const auto start = std::chrono::steady_clock::now();
  {
    // Where the system's device notices can be had the thread watches them; it ends with the monitor.
    devices::UsbMonitor monitor(devices::MakeUdevUsbEvents(), [](bool) {});
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace usb_monitor_test
