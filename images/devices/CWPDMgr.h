#pragma once
// The module's one manager of cameras: it counts and lists those that can take still pictures, fills
// a device tree, opens the camera the user picks and keeps it current, changes its capture settings,
// makes it take a picture and, when the camera reports the new picture, copies it into a new file in
// the per-user folder and tells the window that asked.
//
// The current camera has a thread of its own (its event registration): every call on it runs there,
// and the camera's reports arrive there. The manager's other operations run on the main thread.

#include "afx/MessageTarget.h"
#include "com/interfaces/ComTypes.h"
#include "core/seams/module/IWPDMgr.h"
#include "devices/DeviceBackend.h"
#include "devices/UsbMonitor.h"
#include "images/devices/DeviceTree.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DeviceSession;

class CWPDMgr : public IWPDMgr {
public:
  // Which devices a count or a list takes: every listed one, or those that can take still pictures.
  enum class Category { kAny, kStillCapture };
  // The still-capture properties the camera tool changes.
  static constexpr unsigned kFlashMode = 12;
  static constexpr unsigned kExposureProgram = 14;

  struct Options {
    // The per-user folder that transferred pictures go into.
    std::function<std::string()> userFolder;
    // How long the main thread waits for a call on the camera's thread.
    std::chrono::milliseconds callTimeout{30000};
    // How long stopping the camera's thread may take.
    std::chrono::milliseconds stopTimeout{5000};
    // How long the camera's thread waits for a report at a time.
    int eventWaitMilliseconds = 200;
    // The notices of USB arrivals and removals, made when the first window registers; none watched
    // without it.
    std::function<std::unique_ptr<devices::UsbEvents>()> usbEvents;
  };

  CWPDMgr(std::unique_ptr<devices::Backend> backend, Options options);
  // Releases the current camera without unregistering; its thread is stopped and waited for.
  ~CWPDMgr() override;

  int GetDeviceCount() const override;
  int GetCameraCount() const override;
  // Registers the target with WPDUtil; the first registration starts watching the USB bus, when the
  // options give its notices.
  void RegisterForDeviceNotifications(TargetId target) override;

  unsigned GetDeviceCount(Category category) const;
  // Appends the identifier of every device that opens and is of the category; answers how many the
  // layer listed.
  unsigned EnumerateAllDevices(std::vector<std::string>& ids, Category category) const;
  void PopulateTree(IDeviceTree* tree, DeviceTreeItem parent, DeviceMap& map) const;

  // Opens the device (the first that opens for "") and makes it current; answers the current one.
  std::shared_ptr<DeviceSession> GetDeviceForIdAndSet(const std::string& id);
  void SetDevice(std::shared_ptr<DeviceSession> device);
  std::shared_ptr<DeviceSession> GetDevice() const;
  // Whether there is a current device and it can take still pictures.
  bool CurrentCanCaptureStills() const;
  // The current device's event registration; empty without one.
  std::string RegistrationCookie() const { return m_cookie; }

  // The window and message a finished transfer is posted to (lParam a heap std::string with the
  // file's path, which the receiver owns).
  void SetResponse(TargetId window, UINT message);
  HRESULT CaptureForClient(TargetId window, UINT message);
  HRESULT InitiateStillCapture();
  HRESULT SetDevicePropertyUnsignedInt(unsigned property, unsigned value);
  // Copies every file of the current device whose original name `wanted` accepts into the per-user
  // folder, one after the other; the first failure ends it and is the result. `paths` receives the
  // files copied, which then belong to the caller. A device that takes no pictures (a phone, a
  // folder) is reached this way.
  HRESULT TransferAllFromDevice(const std::function<bool(const std::string& name)>& wanted,
                                std::vector<std::string>& paths);

  // A report of the camera; `caller` is the session on whose thread it runs (null from elsewhere).
  HRESULT OnDeviceEvent(const devices::DeviceEvent& event, DeviceSession* caller = nullptr);
  std::string GetTransferredFilePath() const;

private:
  std::vector<devices::ListedDevice> ListDevices() const;
  // Opens the listed device, or asks the current session when it is that one: whether it opened
  // and can capture stills.
  bool Probe(const devices::ListedDevice& device, bool& capture) const;
  // Asks the open session whether its camera can capture stills; false when it did not answer.
  bool AskCapture(DeviceSession& session, bool& capture) const;
  void RegisterForEventNotifications(const std::shared_ptr<DeviceSession>& device);
  void UnregisterForEventNotifications(const std::shared_ptr<DeviceSession>& device);
  HRESULT TransferContentFromDevice(DeviceSession& device, const std::string& objectId);
  // Runs on the device's thread.
  HRESULT Transfer(devices::Device& device, const std::string& objectId);
  void SendResponse(const std::string& path);

  std::unique_ptr<devices::Backend> m_backend;
  Options m_options;
  mutable std::mutex m_mutex;
  std::shared_ptr<DeviceSession> m_current;
  std::string m_cookie;
  TargetId m_responseWindow = 0;
  UINT m_responseMessage = 0;
  std::string m_transferredPath;
  // Watches the USB bus once a window has registered; stopped with the manager.
  std::unique_ptr<devices::UsbMonitor> m_usbMonitor;
  // Sessions whose threads did not stop when asked.
  std::vector<std::shared_ptr<DeviceSession>> m_retired;
};
