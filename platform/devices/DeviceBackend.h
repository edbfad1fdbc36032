#pragma once
// Cameras as the program reaches them: list the connected ones, open one, and on an open camera ask
// its abilities, trigger a picture, change a capture setting, wait for what it reports and read a file
// from it. A camera object is not safe to share between threads: the caller keeps every call on one
// open camera to one thread.
//
// Results are 0 for success or a negative failure number of the layer below (libgphoto2's).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devices {

inline constexpr int kOk = 0;
// A general failure of this layer, for what the layer below does not number.
inline constexpr int kFailed = -1;

// The identifier joins the camera's model and its port; models hold no bar.
inline constexpr char kIdSeparator = '|';

// A listed camera: its identifier "model|port" and its friendly name (the model).
struct ListedDevice {
  std::string id;
  std::string name;
};

// What a camera reported while the caller waited. kUnrecognised is a report of a kind this layer does
// not know.
enum class EventKind { kFileAdded, kFolderAdded, kFileChanged, kCaptureComplete, kTimeout, kUnknown, kUnrecognised };

struct DeviceEvent {
  EventKind kind = EventKind::kTimeout;
  // The object a file event names ("folder/name" on the camera); empty for other kinds.
  std::string objectId;
};

// An object's bytes as they come from the camera.
class ObjectStream {
public:
  virtual ~ObjectStream() = default;
  // Reads up to `size` bytes; `read` 0 at the end.
  virtual int Read(char* buffer, std::size_t size, std::size_t& read) = 0;
};

class Device {
public:
  virtual ~Device() = default;
  // Whether the camera can take a still picture (capture or trigger).
  virtual bool CanCaptureStills() = 0;
  virtual int TriggerCapture() = 0;
  // Sets the named capture setting ("flashmode", "expprogram") to the choice of the PTP value.
  virtual int SetSetting(const std::string& name, unsigned value) = 0;
  // Waits at most `milliseconds` for the camera's next report.
  virtual int WaitForEvent(int milliseconds, DeviceEvent& event) = 0;
  // Opens the object's bytes; `bufferSize` receives the size to read them in.
  virtual int OpenObject(const std::string& objectId, std::unique_ptr<ObjectStream>& stream,
                         std::size_t& bufferSize) = 0;
  // The file name the object had when the camera made it.
  virtual int OriginalName(const std::string& objectId, std::string& name) = 0;
  // Appends the identifier of every file the camera holds, folder by folder from its root.
  virtual int ListObjects(std::vector<std::string>& objectIds) = 0;
};

class Backend {
public:
  virtual ~Backend() = default;
  // Appends the connected cameras, in the layer's order.
  virtual int List(std::vector<ListedDevice>& devices) = 0;
  virtual int Open(const std::string& id, std::unique_ptr<Device>& device) = 0;
};

// The cameras the user named by model and port ("model|port"), read at each listing. Auto-detection
// finds only cameras on USB; a camera on another port, or libgphoto2's "Directory Browse" over a
// folder ("disk:<folder>"), is reached only this way.
using ConfiguredCameras = std::function<std::vector<std::string>()>;

// The backend over libgphoto2: the cameras it detects, then the configured ones whose model and port
// it knows.
std::unique_ptr<Backend> MakeGPhotoBackend(ConfiguredCameras configured = {});

}  // namespace devices
