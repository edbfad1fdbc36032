// The module object's camera manager over scripted cameras: the attachment tools host's count and the
// manager's listing go through it, and a camera made current keeps a thread that the unload stops.

#include "core/app/CAppCommon.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/CameraBackend.h"
#include "module/probes/ModuleProbes.h"
#include "ui/sidebars/DeviceNotices.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace probes {

namespace {

struct ScriptedCamera {
  const char* id;
  bool opens;
  bool captures;
};

// One camera that opens but takes no pictures, one that does not open, one that takes pictures.
constexpr ScriptedCamera kCameras[] = {
    {"Scanner|usb:1", true, false}, {"Broken|usb:2", false, true}, {"Camera|usb:3", true, true}};

// A camera that reports nothing: each wait for a report lasts its time.
class QuietCamera : public devices::Device {
public:
  explicit QuietCamera(bool captures) : m_captures(captures) {}
  bool CanCaptureStills() override { return m_captures; }
  int TriggerCapture() override { return devices::kOk; }
  int SetSetting(const std::string&, unsigned) override { return devices::kFailed; }
  int WaitForEvent(int milliseconds, devices::DeviceEvent& event) override
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    event = {};
    return devices::kOk;
  }
  int OpenObject(const std::string&, std::unique_ptr<devices::ObjectStream>&, std::size_t&) override
  {
    return devices::kFailed;
  }
  int OriginalName(const std::string&, std::string&) override { return devices::kFailed; }
  int ListObjects(std::vector<std::string>&) override { return devices::kOk; }

private:
  bool m_captures;
};

class ScriptedCameras : public devices::Backend {
public:
  int List(std::vector<devices::ListedDevice>& devices) override
  {
    for (const ScriptedCamera& camera : kCameras)
      devices.push_back({camera.id, camera.id});
    return devices::kOk;
  }
  int Open(const std::string& id, std::unique_ptr<devices::Device>& device) override
  {
    for (const ScriptedCamera& camera : kCameras) {
      if (id == camera.id && camera.opens) {
        device = std::make_unique<QuietCamera>(camera.captures);
        return devices::kOk;
      }
    }
    return devices::kFailed;
  }
};

}  // namespace

int CameraManager()
{
  const CAppCommon* app = GetAppCommon();
  auto* manager = app ? dynamic_cast<CWPDMgr*>(app->GetWPDMgr()) : nullptr;
  if (!manager)
    return 0;
  const std::shared_ptr<devices::Backend> previous = InstallCameraBackend(std::make_shared<ScriptedCameras>());
  const int count = CountStillCaptureDevices();
  std::vector<std::string> ids;
  const unsigned listed = manager->EnumerateAllDevices(ids, CWPDMgr::Category::kStillCapture);
  // Left current: its thread waits for the camera's reports until the unload stops it.
  const bool selected = manager->GetDeviceForIdAndSet("Camera|usb:3") && !manager->RegistrationCookie().empty();
  InstallCameraBackend(previous);
  return count == 1 && listed == 3 && ids == std::vector<std::string>{"Camera|usb:3"} && selected ? 1 : 0;
}

}  // namespace probes
