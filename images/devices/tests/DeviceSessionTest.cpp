#include "images/devices/DeviceSession.h"

#include "images/devices/tests/FakeCameras.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace device_session_test {
namespace {

// libgphoto2's answer of a driver that cannot do what is asked (GP_ERROR_NOT_SUPPORTED).
constexpr int kNotSupported = -6;

// A camera whose driver has no reports: each wait for one fails at once, as libgphoto2's folder
// camera answers.
class SilentCamera : public ::testing::Test {
protected:
  SilentCamera()
  {
    m_world.cameras = {fake_cameras::Camera{.id = "Folder|disk:/x", .name = "Folder", .waitResult = kNotSupported}};
    std::unique_ptr<devices::Device> device;
    EXPECT_EQ(fake_cameras::MakeBackend(m_world)->Open("Folder|disk:/x", device), devices::kOk);
    m_session = std::make_unique<DeviceSession>("Folder|disk:/x", std::move(device));
  }
  int Waits()
  {
    std::lock_guard lock(m_world.mutex);
    return m_world.Find("Folder|disk:/x").waits;
  }

  fake_cameras::World m_world;
  std::unique_ptr<DeviceSession> m_session;
};

TEST_F(SilentCamera, TheListenerWaitsItsIntervalBetweenFailedWaits)
{
  std::string name;
  ASSERT_TRUE(m_session->StartListening([](const devices::DeviceEvent&) {}, 100, name));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // A call queued meanwhile still runs at once, not after the interval.
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(m_session->Run([](devices::Device&) { return 7; }, std::chrono::seconds(5)), 7);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(90));
  ASSERT_TRUE(m_session->StopListening(std::chrono::seconds(5)));
  // About five waits in half a second at 100 milliseconds each; spinning makes thousands.
  EXPECT_GE(Waits(), 2);
  EXPECT_LE(Waits(), 10);
}

}  // namespace
}  // namespace device_session_test
