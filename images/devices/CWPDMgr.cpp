/*
 * Lists cameras through a backend, keeps one of them open as the current session and copies its
 * pictures into the user folder. Making a session current also starts listening: a file the camera
 * reports reaches OnDeviceEvent on the session's thread, is streamed to disk by Transfer, and its
 * path is posted to the window given to SetResponse. Calls to the current camera go through the
 * session's Run with a time limit. m_mutex guards the current session, the response target and the
 * last transferred path, and is not held during camera calls.
 */
#include "images/devices/CWPDMgr.h"

#include "com/interfaces/HResult.h"
#include "core/base/Log.h"
#include "images/devices/DeviceSession.h"
#include "images/devices/TransferFileName.h"
#include "images/devices/WPDUtil.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>

namespace {

// The settings of the still-capture properties, by property number.
const char* SettingOf(unsigned property)
{
  // A property without a setting name yields null, which SetDevicePropertyUnsignedInt turns into
  // E_INVALIDARG without calling the camera.
  switch (property) {
  case CWPDMgr::kFlashMode:
    return "flashmode";
  case CWPDMgr::kExposureProgram:
    return "expprogram";
  default:
    return nullptr;
  }
}

}  // namespace

CWPDMgr::CWPDMgr(std::unique_ptr<devices::Backend> backend, Options options)
    : m_backend(std::move(backend)), m_options(std::move(options))
{}

CWPDMgr::~CWPDMgr()
{
  // The session is taken out under the lock but released after it. Its thread may be inside
  // OnDeviceEvent, which needs the same mutex, so waiting for the thread with the lock held would
  // deadlock.
  std::shared_ptr<DeviceSession> current;
  {
    std::lock_guard lock(m_mutex);
    current.swap(m_current);
  }
  // The threads are stopped and waited for as their owners go.
  m_usbMonitor.reset();
  current.reset();
  m_retired.clear();
}

// Counts only devices that can be opened and can take stills, so each listed device is probed,
// which may be slow.
int CWPDMgr::GetDeviceCount() const
{
  return static_cast<int>(GetDeviceCount(Category::kStillCapture));
}

// Counts whatever the backend lists, without opening anything.
int CWPDMgr::GetCameraCount() const
{
  return static_cast<int>(GetDeviceCount(Category::kAny));
}

// The target is registered at each call, but the USB monitor is made only once, and only if the
// options supply an event source.
void CWPDMgr::RegisterForDeviceNotifications(TargetId target)
{
  WPDUtil::RegisterForDeviceNotifications(target);
  if (m_options.usbEvents && !m_usbMonitor)
    m_usbMonitor = std::make_unique<devices::UsbMonitor>(m_options.usbEvents(),
                                                         [](bool arrival) { WPDUtil::PostDeviceChange(arrival); });
}

// Without a backend, or when listing fails, the result is empty. Callers rely on this: they use
// m_backend unchecked once a device has been listed.
std::vector<devices::ListedDevice> CWPDMgr::ListDevices() const
{
  std::vector<devices::ListedDevice> listed;
  if (!m_backend) {
    QLOG(kLogError) << "Failed to start the camera library - hr: " << E_FAIL;
  } else if (const int result = m_backend->List(listed); result < devices::kOk) {
    QLOG(kLogError) << "Failed to get the device list from the system - hr: " << WPDUtil::ToResult(result);
    listed.clear();
  }
  if (listed.empty())
    QLOG(kLogInfo) << "Camera detection failed or no cameras were found";
  return listed;
}

// False means that the device could not be asked; `capture` has a meaning only when the result is
// true.
bool CWPDMgr::Probe(const devices::ListedDevice& device, bool& capture) const
{
  // The current camera is open already, and a camera opens once: its session answers.
  if (const std::shared_ptr<DeviceSession> current = GetDevice(); current && current->Id() == device.id)
    return AskCapture(*current, capture);
  // Opened just for this question and closed again when the pointer goes out of scope.
  std::unique_ptr<devices::Device> opened;
  if (m_backend->Open(device.id, opened) < devices::kOk || !opened) {
    QLOG(kLogError) << "Unable to open DeviceId: " << device.id;
    return false;
  }
  capture = opened->CanCaptureStills();
  return true;
}

unsigned CWPDMgr::GetDeviceCount(Category category) const
{
  const std::vector<devices::ListedDevice> listed = ListDevices();
  if (category == Category::kAny)
    return static_cast<unsigned>(listed.size());
  unsigned count = 0;
  for (const devices::ListedDevice& device : listed) {
    bool capture = false;
    if (Probe(device, capture) && capture)
      ++count;
  }
  return count;
}

// Appends to `ids` without clearing it and returns the number of devices listed, not the number
// appended. With three listed and one that cannot be opened, the result is 3 while two ids are
// added.
unsigned CWPDMgr::EnumerateAllDevices(std::vector<std::string>& ids, Category category) const
{
  const std::vector<devices::ListedDevice> listed = ListDevices();
  for (const devices::ListedDevice& device : listed) {
    bool capture = false;
    if (!Probe(device, capture))
      continue;
    if (category == Category::kAny || capture)
      ids.push_back(device.id);
    else
      QLOG(kLogInfo) << "Device does not support image capture: " << device.name;
  }
  return static_cast<unsigned>(listed.size());
}

void CWPDMgr::PopulateTree(IDeviceTree* tree, DeviceTreeItem parent, DeviceMap& map) const
{
  if (!tree || !tree->HasWindow())
    return;
  // Entries of an earlier filling are dropped before the early return, so the map ends up empty
  // when no device is listed.
  map.clear();
  std::vector<std::string> ids;
  if (EnumerateAllDevices(ids, Category::kStillCapture) == 0)
    return;
  for (const std::string& id : ids) {
    const std::string name = WPDUtil::GetNameString(*m_backend, id);
    const DeviceTreeItem item = tree->InsertItem(name, parent);
    if (!map.emplace(item, id).second)
      QLOG(kLogError) << "Unable to create DeviceMap entry for: " << name;
  }
}

// An empty id stands for the first device that can be probed. An id that is not found leaves the
// current session as it was, and that session is returned.
std::shared_ptr<DeviceSession> CWPDMgr::GetDeviceForIdAndSet(const std::string& id)
{
  std::vector<std::string> ids;
  EnumerateAllDevices(ids, Category::kAny);
  std::string wanted = id;
  for (const std::string& listed : ids) {
    if (wanted.empty())
      wanted = listed;
    if (listed != wanted)
      continue;
    // A camera opens once: the current one is let go before it opens anew.
    if (const std::shared_ptr<DeviceSession> current = GetDevice(); current && current->Id() == listed)
      SetDevice(nullptr);
    std::unique_ptr<devices::Device> opened;
    if (m_backend->Open(listed, opened) >= devices::kOk && opened) {
      SetDevice(std::make_shared<DeviceSession>(listed, std::move(opened)));
    } else {
      QLOG(kLogError) << "Unable to open selected DeviceId: " << listed;
      SetDevice(nullptr);
    }
  }
  return GetDevice();
}

// The old session stops listening before the new one starts, because registration is skipped while
// m_cookie is still set. Setting the session that is already current changes nothing, and null
// just lets the old one go.
void CWPDMgr::SetDevice(std::shared_ptr<DeviceSession> device)
{
  const std::shared_ptr<DeviceSession> old = GetDevice();
  if (device == old)
    return;
  UnregisterForEventNotifications(old);
  {
    std::lock_guard lock(m_mutex);
    m_current = device;
  }
  RegisterForEventNotifications(device);
}

// The copy made under the lock keeps the session alive for the caller even if another thread
// replaces it meanwhile.
std::shared_ptr<DeviceSession> CWPDMgr::GetDevice() const
{
  std::lock_guard lock(m_mutex);
  return m_current;
}

bool CWPDMgr::CurrentCanCaptureStills() const
{
  const std::shared_ptr<DeviceSession> current = GetDevice();
  bool capture = false;
  return current && AskCapture(*current, capture) && capture;
}

// Run returns a single int, so the answer travels as 1 or 0 and failures as values below kOk.
// After a failure `capture` is false.
bool CWPDMgr::AskCapture(DeviceSession& session, bool& capture) const
{
  const int result =
      session.Run([](devices::Device& open) { return open.CanCaptureStills() ? 1 : 0; }, m_options.callTimeout);
  capture = result == 1;
  return result >= devices::kOk;
}

void CWPDMgr::RegisterForEventNotifications(const std::shared_ptr<DeviceSession>& device)
{
  if (!device || !m_cookie.empty())
    return;
  // The callback carries a plain pointer, so it does not itself keep the session alive;
  // OnDeviceEvent uses it to recognise the session that called.
  DeviceSession* session = device.get();
  std::string name;
  if (device->StartListening([this, session](const devices::DeviceEvent& event) { OnDeviceEvent(event, session); },
                             m_options.eventWaitMilliseconds, name))
    m_cookie = name;
  else
    QLOG(kLogError) << "Failed to register for device events - hr: " << E_FAIL;
}

void CWPDMgr::UnregisterForEventNotifications(const std::shared_ptr<DeviceSession>& device)
{
  if (!device)
    return;
  if (!device->StopListening(m_options.stopTimeout)) {
    QLOG(kLogError) << "Failed to unregister for device events using registration cookie: " << m_cookie
                    << " hr: " << E_FAIL;
    // Its thread still waits on the camera: the session is kept until the manager ends, so that
    // letting it go does not wait here.
    m_retired.push_back(device);
  }
  // Cleared after a failed stop as well, otherwise the next session could not register.
  m_cookie.clear();
}

// Window and message change together under the lock, so SendResponse cannot read a window from one
// request with the message of another.
void CWPDMgr::SetResponse(TargetId window, UINT message)
{
  std::lock_guard lock(m_mutex);
  m_responseWindow = window;
  m_responseMessage = message;
}

HRESULT CWPDMgr::CaptureForClient(TargetId window, UINT message)
{
  // Set before the shutter is triggered, since the file event may arrive on the session's thread
  // before the trigger call returns.
  SetResponse(window, message);
  return InitiateStillCapture();
}

// The result covers the triggering only; the picture arrives later as a file event.
HRESULT CWPDMgr::InitiateStillCapture()
{
  const std::shared_ptr<DeviceSession> device = GetDevice();
  if (!device)
    return E_POINTER;
  return WPDUtil::ToResult(
      device->Run([](devices::Device& open) { return open.TriggerCapture(); }, m_options.callTimeout));
}

HRESULT CWPDMgr::SetDevicePropertyUnsignedInt(unsigned property, unsigned value)
{
  const std::shared_ptr<DeviceSession> device = GetDevice();
  if (!device)
    return E_POINTER;
  const char* setting = SettingOf(property);
  const HRESULT result = setting
                             ? WPDUtil::ToResult(device->Run(
                                   [setting, value](devices::Device& open) { return open.SetSetting(setting, value); },
                                   m_options.callTimeout))
                             : E_INVALIDARG;
  if (FAILED(result))
    QLOG(kLogError) << "Failed to find property in IPortableDeviceValues - hr: " << result;
  return result;
}

// Each object gets its own Run, so the time limit applies per object and not to the whole
// transfer. The first failure ends the loop, with the paths of the files already copied left in
// `paths`.
HRESULT CWPDMgr::TransferAllFromDevice(const std::function<bool(const std::string& name)>& wanted,
                                       std::vector<std::string>& paths)
{
  const std::shared_ptr<DeviceSession> device = GetDevice();
  if (!device)
    return E_POINTER;
  std::vector<std::string> objects;
  if (const int result =
          device->Run([&objects](devices::Device& open) { return open.ListObjects(objects); }, m_options.callTimeout);
      result < devices::kOk)
  {
    QLOG(kLogError) << "Failed to list the objects on the device - hr: " << WPDUtil::ToResult(result);
    return WPDUtil::ToResult(result);
  }
  for (const std::string& objectId : objects) {
    std::string path;
    // S_FALSE marks an object that was passed over, because its name was unreadable or not wanted.
    // It is neither a failure nor S_OK, so the loop goes on without adding a path.
    HRESULT transferred = S_FALSE;
    const int result = device->Run(
        [&](devices::Device& open) {
          std::string name;
          if (open.OriginalName(objectId, name) < devices::kOk || !wanted(name))
            return devices::kOk;
          transferred = Transfer(open, objectId);
          // Read here: a transfer the device reports next would change it.
          path = GetTransferredFilePath();
          return devices::kOk;
        },
        m_options.callTimeout);
    if (result < devices::kOk)
      return WPDUtil::ToResult(result);
    if (FAILED(transferred))
      return transferred;
    if (transferred == S_OK)
      paths.push_back(path);
  }
  return S_OK;
}

// Runs on the listening session's thread. Only an added file leads to a transfer; the other known
// events are accepted with S_OK and unrecognised ones answered with S_FALSE.
HRESULT CWPDMgr::OnDeviceEvent(const devices::DeviceEvent& event, DeviceSession* caller)
{
  switch (event.kind) {
  case devices::EventKind::kFileAdded:
    break;
  case devices::EventKind::kFolderAdded:
  case devices::EventKind::kFileChanged:
  case devices::EventKind::kCaptureComplete:
  case devices::EventKind::kTimeout:
  case devices::EventKind::kUnknown:
    return S_OK;
  case devices::EventKind::kUnrecognised:
    return S_FALSE;
  }
  if (event.objectId.empty())
    QLOG(kLogError) << "Unable to obtain object handle from device";
  // The session on whose thread this runs lives until its thread ends; another one is held here.
  std::shared_ptr<DeviceSession> held;
  DeviceSession* device = nullptr;
  {
    // When the caller is still current its plain pointer is enough. If another session has taken
    // its place, the file is asked of that one, and `held` keeps it alive through the transfer.
    std::lock_guard lock(m_mutex);
    if (m_current.get() == caller && caller)
      device = caller;
    else if ((held = m_current))
      device = held.get();
  }
  if (!device) {
    QLOG(kLogError) << "No portable device available.";
    return E_NOINTERFACE;
  }
  const HRESULT result = TransferContentFromDevice(*device, event.objectId);
  if (SUCCEEDED(result))
    SendResponse(GetTransferredFilePath());
  return result;
}

HRESULT CWPDMgr::TransferContentFromDevice(DeviceSession& device, const std::string& objectId)
{
  return device.Run([this, objectId](devices::Device& open) { return Transfer(open, objectId); },
                    m_options.callTimeout);
}

// Expects to run inside the session's Run, with the device open. The source is opened first, so an
// object that cannot be read leaves no file behind.
HRESULT CWPDMgr::Transfer(devices::Device& device, const std::string& objectId)
{
  std::unique_ptr<devices::ObjectStream> source;
  std::size_t bufferSize = 0;
  if (const int result = device.OpenObject(objectId, source, bufferSize); result < devices::kOk || !source) {
    const HRESULT hr = result < devices::kOk ? WPDUtil::ToResult(result) : E_FAIL;
    QLOG(kLogError) << "Failed to open the object's data on the device - hr: " << hr;
    return hr;
  }
  std::string original;
  // A missing name does not stop the transfer: TargetName then gets an empty name along with the
  // object id.
  if (const int result = device.OriginalName(objectId, original); result < devices::kOk) {
    QLOG(kLogError) << "Failed to read the original file name on object: " << objectId
                    << " - hr: " << WPDUtil::ToResult(result);
    original.clear();
  }
  const std::filesystem::path folder(m_options.userFolder ? m_options.userFolder() : std::string());
  const std::string name = transfer_file::TargetName(original, objectId);
  // The name tried last is kept even when no file could be made, for the caller's message.
  std::filesystem::path path;
  std::FILE* target = transfer_file::CreateExclusive(folder, name, path);
  {
    // Locked because other threads read the path through GetTransferredFilePath.
    std::lock_guard lock(m_mutex);
    m_transferredPath = path.string();
  }
  if (!target) {
    QLOG(kLogError) << "Failed to create a temporary file named: " << path.string() << " to transfer object ("
                    << objectId << ") - hr: " << E_FAIL;
    return E_FAIL;
  }
  // The object streams through one buffer of the size the device asked for.
  std::string buffer(bufferSize > 0 ? bufferSize : 1, '\0');
  HRESULT result = S_OK;
  // A read of 0 bytes ends the copy, which is why the buffer has at least one byte. With a
  // 4096-byte buffer that is filled each time, 10000 bytes arrive as 4096, 4096 and 1808, then 0.
  for (;;) {
    std::size_t read = 0;
    if (const int status = source->Read(buffer.data(), buffer.size(), read); status < devices::kOk) {
      result = WPDUtil::ToResult(status);
      QLOG(kLogError) << "Failed to read " << buffer.size() << " bytes from the source stream - hr: " << result;
      break;
    }
    if (read == 0)
      break;
    if (std::fwrite(buffer.data(), 1, read, target) != read) {
      result = E_FAIL;
      QLOG(kLogError) << "Failed to write " << read
                      << " bytes of object data to the destination stream - hr: " << result;
      break;
    }
  }
  // Closing flushes what is still buffered, so a full disk may show only here. An earlier error
  // keeps its own code, and the file is closed in either case.
  if (std::fclose(target) != 0 && SUCCEEDED(result))
    result = E_FAIL;
  if (FAILED(result))
    QLOG(kLogError) << "Failed to transfer object from device - hr: " << result;
  return result;
}

void CWPDMgr::SendResponse(const std::string& path)
{
  // Copied out so that the posting happens without the lock.
  TargetId window = 0;
  UINT message = 0;
  {
    std::lock_guard lock(m_mutex);
    window = m_responseWindow;
    message = m_responseMessage;
  }
  if (window == 0) {
    QLOG(kLogError) << "A response was requested but no client window was registered";
    return;
  }
  // The posted message carries the string's address, so a successful post hands ownership to the
  // receiving window, which must delete it. If posting fails nobody will receive it, and it is
  // deleted here.
  auto* carried = new std::string(path);
  if (!PostMessage(window, message, 0, reinterpret_cast<LPARAM>(carried)))
    delete carried;
}

// Returns a copy of the last path tried, which the next transfer replaces.
std::string CWPDMgr::GetTransferredFilePath() const
{
  std::lock_guard lock(m_mutex);
  return m_transferredPath;
}
