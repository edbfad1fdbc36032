/*
 * Implements the camera interfaces over the C API of libgphoto2. The backend lists detected and
 * configured cameras as "model|port" and opens one by looking up the model's abilities and the
 * port before initialising it. The device it creates then owns the camera and its context and
 * passes both to the library calls. A picture taken without a trigger leaves a queued event that
 * WaitForEvent hands out later. Library handles are released by hand, so a new early return has to
 * release what was acquired before it.
 */
#include "devices/DeviceBackend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <gphoto2/gphoto2.h>
#include <utility>

namespace devices {

namespace {

// The size the camera's files are read in.
constexpr std::size_t kReadSize = 64 * 1024;
// How deep the walk of a camera's folders goes: cameras keep pictures a few folders down
// ("/store_00010001/DCIM/100CANON"), and a folder camera's links could lead round in a ring.
constexpr int kMaxFolderDepth = 8;

// The names a camera list holds, in its order.
std::vector<std::string> ListedNames(CameraList* list)
{
  // The library's pointers belong to the list; copying the names lets the caller reset or free the
  // list afterwards. Entries whose name cannot be read are skipped.
  std::vector<std::string> names;
  for (int index = 0; index < gp_list_count(list); ++index) {
    const char* name = nullptr;
    if (gp_list_get_name(list, index, &name) >= GP_OK && name)
      names.emplace_back(name);
  }
  return names;
}

// The labels libgphoto2 gives the PTP values of the settings the program changes, by value from 1.
struct SettingLabels {
  const char* name;
  std::vector<const char*> labels;
};
// Value n takes the label at position n - 1, so flashmode 2 is "Flash off". Order and spelling
// both matter, because ChoiceLabel compares the label exactly with the camera's choices.
const std::array<SettingLabels, 2> kSettingLabels{{
    {"flashmode", {"Automatic Flash", "Flash off", "Fill flash", "Red-eye automatic", "Red-eye fill", "External sync"}},
    {"expprogram", {"M", "P", "A", "S", "Creative", "Action", "Portrait"}},
}};

// A file read whole from the camera, handed out in pieces.
class FileStream : public ObjectStream {
public:
  // Takes over the caller's reference to the file, which the destructor drops. The data pointer
  // leads into the file's own buffer and is valid only while that reference is held. If the data
  // cannot be had, the size stays 0 and the first Read reports the end.
  explicit FileStream(CameraFile* file) : m_file(file)
  {
    const char* data = nullptr;
    unsigned long size = 0;
    if (gp_file_get_data_and_size(m_file, &data, &size) == GP_OK) {
      m_data = data;
      m_size = size;
    }
  }
  ~FileStream() override { gp_file_unref(m_file); }
  int Read(char* buffer, std::size_t size, std::size_t& read) override
  {
    // The offset never passes the size, so the subtraction cannot wrap. Read in pieces of 65536, a
    // file of 100000 bytes comes as 65536, then 34464, then 0.
    read = std::min(size, m_size - m_offset);
    std::copy_n(m_data + m_offset, read, buffer);
    m_offset += read;
    return kOk;
  }

private:
  CameraFile* m_file;
  const char* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_offset = 0;
};

class GPhotoDevice : public Device {
public:
  // Receives the references to camera and context that Open created; the destructor gives them
  // back. Of the abilities only the bit mask of operations is kept.
  GPhotoDevice(Camera* camera, GPContext* context, const CameraAbilities& abilities)
      : m_camera(camera), m_context(context), m_operations(abilities.operations)
  {}
  ~GPhotoDevice() override
  {
    // Closing the connection needs both the camera and the context, so their references are
    // dropped afterwards.
    gp_camera_exit(m_camera, m_context);
    gp_camera_unref(m_camera);
    gp_context_unref(m_context);
  }

  bool CanCaptureStills() override
  {
    return (m_operations & (GP_OPERATION_CAPTURE_IMAGE | GP_OPERATION_TRIGGER_CAPTURE)) != 0;
  }

  int TriggerCapture() override
  {
    // Triggering is preferred where both operations exist; the new file is then reported by the
    // camera through WaitForEvent.
    if (m_operations & GP_OPERATION_TRIGGER_CAPTURE)
      return gp_camera_trigger_capture(m_camera, m_context);
    // A camera that cannot trigger takes the picture at once; its file is reported as added.
    CameraFilePath path{};
    // This call returns the file's path directly, so an event is queued to let callers wait for
    // the picture in the same way with either kind of camera.
    const int result = gp_camera_capture(m_camera, GP_CAPTURE_IMAGE, &path, m_context);
    if (result >= GP_OK)
      m_pending.push_back(DeviceEvent{EventKind::kFileAdded, JoinPath(path.folder, path.name)});
    return result < GP_OK ? result : kOk;
  }

  // Fetches the setting's widget, selects the choice that stands for the value and sends the
  // widget back. A value without a matching choice gives GP_ERROR_BAD_PARAMETERS, and nothing is
  // sent to the camera.
  int SetSetting(const std::string& name, unsigned value) override
  {
    CameraWidget* widget = nullptr;
    int result = gp_camera_get_single_config(m_camera, name.c_str(), &widget, m_context);
    if (result < GP_OK)
      return result;
    const std::string label = ChoiceLabel(*widget, name, value);
    result = label.empty() ? GP_ERROR_BAD_PARAMETERS : gp_widget_set_value(widget, label.c_str());
    // Setting the widget's value changed only the local copy; this call is what reaches the
    // camera.
    if (result >= GP_OK)
      result = gp_camera_set_single_config(m_camera, name.c_str(), widget, m_context);
    gp_widget_free(widget);
    return result < GP_OK ? result : kOk;
  }

  int WaitForEvent(int milliseconds, DeviceEvent& event) override
  {
    // Queued events go out first, one for each call, without asking the camera or waiting.
    if (!m_pending.empty()) {
      event = std::move(m_pending.front());
      m_pending.pop_front();
      return kOk;
    }
    CameraEventType type = GP_EVENT_TIMEOUT;
    void* data = nullptr;
    const int result = gp_camera_wait_for_event(m_camera, milliseconds, &type, &data, m_context);
    if (result < GP_OK)
      return result;
    // Clears the caller's object, so that an identifier from an earlier event does not survive
    // into one without a file.
    event = DeviceEvent{};
    switch (type) {
    case GP_EVENT_FILE_ADDED:
      event.kind = EventKind::kFileAdded;
      break;
    case GP_EVENT_FOLDER_ADDED:
      event.kind = EventKind::kFolderAdded;
      break;
    case GP_EVENT_FILE_CHANGED:
      event.kind = EventKind::kFileChanged;
      break;
    case GP_EVENT_CAPTURE_COMPLETE:
      event.kind = EventKind::kCaptureComplete;
      break;
    case GP_EVENT_TIMEOUT:
      event.kind = EventKind::kTimeout;
      break;
    case GP_EVENT_UNKNOWN:
      event.kind = EventKind::kUnknown;
      break;
    default:
      event.kind = EventKind::kUnrecognised;
      break;
    }
    // Only these three kinds carry a CameraFilePath. Other kinds may carry different data, such as
    // text with an unknown event, so the cast must stay behind this check.
    if (data && (type == GP_EVENT_FILE_ADDED || type == GP_EVENT_FOLDER_ADDED || type == GP_EVENT_FILE_CHANGED)) {
      const auto* path = static_cast<const CameraFilePath*>(data);
      event.objectId = JoinPath(path->folder, path->name);
    }
    // The library leaves the event's data to the caller, whatever its kind; free accepts null for
    // events without any.
    std::free(data);
    return kOk;
  }

  // Fetches the whole file before returning, so a failed transfer shows up here and not in a later
  // Read.
  int OpenObject(const std::string& objectId, std::unique_ptr<ObjectStream>& stream, std::size_t& bufferSize) override
  {
    const auto [folder, name] = SplitPath(objectId);
    CameraFile* file = nullptr;
    int result = gp_file_new(&file);
    if (result < GP_OK)
      return result;
    result = gp_camera_file_get(m_camera, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, file, m_context);
    if (result < GP_OK) {
      gp_file_unref(file);
      return result;
    }
    // From here on the stream holds the file's reference; before this point a failure has to drop
    // it by hand.
    stream = std::make_unique<FileStream>(file);
    bufferSize = kReadSize;
    return kOk;
  }

  int OriginalName(const std::string& objectId, std::string& name) override
  {
    // The name comes from the identifier alone, without asking the camera: "/DCIM/a.jpg" gives
    // "a.jpg". An identifier ending in a slash has no name and counts as not found.
    name = SplitPath(objectId).second;
    return name.empty() ? GP_ERROR_FILE_NOT_FOUND : kOk;
  }

  int ListObjects(std::vector<std::string>& objectIds) override { return ListFolder("/", 0, objectIds); }

private:
  // Appends the files of this folder, then walks its subfolders depth first. The root has depth 0;
  // a folder at depth 8 still has its files listed but is not descended into. The first failure
  // ends the walk, and identifiers appended before it stay in the caller's vector.
  int ListFolder(const std::string& folder, int depth, std::vector<std::string>& objectIds)
  {
    CameraList* list = nullptr;
    int result = gp_list_new(&list);
    if (result < GP_OK)
      return result;
    result = gp_camera_folder_list_files(m_camera, folder.c_str(), list, m_context);
    if (result >= GP_OK) {
      for (const std::string& name : ListedNames(list))
        objectIds.push_back(JoinPath(folder, name));
      // The same list receives the subfolders next, so the file names are cleared out first.
      gp_list_reset(list);
      if (depth < kMaxFolderDepth)
        result = gp_camera_folder_list_folders(m_camera, folder.c_str(), list, m_context);
    }
    // The names are copied and the list is freed before the recursion, so an early end of the loop
    // below leaves nothing to release.
    const std::vector<std::string> folders =
        result >= GP_OK && depth < kMaxFolderDepth ? ListedNames(list) : std::vector<std::string>();
    gp_list_free(list);
    for (const std::string& name : folders) {
      if (result < GP_OK)
        break;
      result = ListFolder(JoinPath(folder, name), depth + 1, objectIds);
    }
    return result < GP_OK ? result : kOk;
  }

  // Adds a slash only where the folder does not end in one: "/" and "DCIM" give "/DCIM", not
  // "//DCIM".
  static std::string JoinPath(const std::string& folder, const std::string& name)
  {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
  }

  // Undoes JoinPath at the last slash. "/DCIM/a.jpg" splits into "/DCIM" and "a.jpg", and "/a.jpg"
  // keeps "/" as its folder and not an empty string. Without a slash the object is taken to lie in
  // the root.
  static std::pair<std::string, std::string> SplitPath(const std::string& objectId)
  {
    const std::size_t slash = objectId.rfind('/');
    if (slash == std::string::npos)
      return {"/", objectId};
    return {slash == 0 ? "/" : objectId.substr(0, slash), objectId.substr(slash + 1)};
  }

  // The widget's choice that stands for the PTP value: its label as libgphoto2 names that value,
  // or the label it gives values it has no name for.
  static std::string ChoiceLabel(CameraWidget& widget, const std::string& name, unsigned value)
  {
    std::vector<std::string> wanted;
    for (const SettingLabels& setting : kSettingLabels) {
      // Value 0 and values past the end of the table have no known label and leave only the
      // fallback below.
      if (setting.name == name && value >= 1 && value <= setting.labels.size())
        wanted.emplace_back(setting.labels[value - 1]);
    }
    std::array<char, 32> unknown{};
    // The value is written in hexadecimal with at least four digits: 32784 becomes "Unknown value
    // 8010".
    std::snprintf(unknown.data(), unknown.size(), "Unknown value %04x", value);
    wanted.emplace_back(unknown.data());
    const int count = gp_widget_count_choices(&widget);
    // The known label is tried before the fallback, and a label is returned only if the camera
    // offers it. An empty result tells SetSetting that no choice matches.
    for (const std::string& label : wanted) {
      for (int index = 0; index < count; ++index) {
        const char* choice = nullptr;
        if (gp_widget_get_choice(&widget, index, &choice) >= GP_OK && choice && label == choice)
          return label;
      }
    }
    return {};
  }

  Camera* m_camera;
  GPContext* m_context;
  int m_operations;
  std::deque<DeviceEvent> m_pending;
};

class GPhotoBackend : public Backend {
public:
  explicit GPhotoBackend(ConfiguredCameras configured) : m_configured(std::move(configured)) {}

  int List(std::vector<ListedDevice>& devices) override
  {
    GPContext* context = gp_context_new();
    CameraList* list = nullptr;
    int result = gp_list_new(&list);
    if (result >= GP_OK)
      result = gp_camera_autodetect(list, context);
    // Marks where this call's entries begin, because the caller's vector may already hold others
    // that must not count as duplicates.
    const std::size_t first = devices.size();
    for (int index = 0; result >= GP_OK && index < gp_list_count(list); ++index) {
      const char* model = nullptr;
      const char* port = nullptr;
      if (gp_list_get_name(list, index, &model) >= GP_OK && gp_list_get_value(list, index, &port) >= GP_OK && model &&
          port)
        devices.push_back(ListedDevice{std::string(model) + kIdSeparator + port, model});
    }
    if (list)
      gp_list_free(list);
    bool configuredListed = false;
    for (const std::string& id : m_configured ? m_configured() : std::vector<std::string>()) {
      // The search also covers configured cameras added earlier in this loop, so an identifier
      // named twice is listed once.
      const auto listed = [&id](const ListedDevice& device) { return device.id == id; };
      if (std::any_of(devices.begin() + static_cast<std::ptrdiff_t>(first), devices.end(), listed))
        continue;
      // An identifier that is malformed, or whose model or port the library does not know, is
      // passed over without making the listing fail.
      if (std::string model; IsKnown(id, model, context)) {
        devices.push_back(ListedDevice{id, model});
        configuredListed = true;
      }
    }
    gp_context_unref(context);
    // A configured camera is listed even where detection fails (no access to the USB bus).
    return result < GP_OK && !configuredListed ? result : kOk;
  }

  // The order matters: the abilities select the driver and the port says where to connect, and
  // gp_camera_init needs both. After the first failure the remaining steps are skipped and its
  // code is returned.
  int Open(const std::string& id, std::unique_ptr<Device>& device) override
  {
    std::string model;
    std::string port;
    if (!SplitId(id, model, port))
      return GP_ERROR_BAD_PARAMETERS;
    GPContext* context = gp_context_new();
    Camera* camera = nullptr;
    CameraAbilities abilities{};
    int result = gp_camera_new(&camera);
    if (result >= GP_OK)
      result = LookUpAbilities(model, context, abilities);
    if (result >= GP_OK)
      result = gp_camera_set_abilities(camera, abilities);
    if (result >= GP_OK)
      result = SetPort(*camera, port);
    if (result >= GP_OK)
      result = gp_camera_init(camera, context);
    // On failure both references are dropped here; on success they pass to the device, and this
    // method must not touch them again.
    if (result < GP_OK) {
      if (camera)
        gp_camera_unref(camera);
      gp_context_unref(context);
      return result;
    }
    device = std::make_unique<GPhotoDevice>(camera, context, abilities);
    return kOk;
  }

private:
  static bool SplitId(const std::string& id, std::string& model, std::string& port)
  {
    // The first bar ends the model, so a port may itself contain bars: "Directory
    // Browse|disk:/a|b" gives the port "disk:/a|b".
    const std::size_t bar = id.find(kIdSeparator);
    if (bar == std::string::npos)
      return false;
    model = id.substr(0, bar);
    port = id.substr(bar + 1);
    return true;
  }

  // Whether libgphoto2 has a driver for the identifier's model and knows its port; `model` receives
  // the model.
  static bool IsKnown(const std::string& id, std::string& model, GPContext* context)
  {
    std::string port;
    CameraAbilities abilities{};
    // The port only has to be found, so the function handed to WithPort accepts it unused. The
    // camera itself is not contacted.
    return SplitId(id, model, port) && LookUpAbilities(model, context, abilities) >= GP_OK &&
           WithPort(port, [](GPPortInfo) { return GP_OK; }) >= GP_OK;
  }

  static int LookUpAbilities(const std::string& model, GPContext* context, CameraAbilities& abilities)
  {
    CameraAbilitiesList* list = nullptr;
    int result = gp_abilities_list_new(&list);
    if (result >= GP_OK)
      result = gp_abilities_list_load(list, context);
    if (result >= GP_OK)
      result = gp_abilities_list_lookup_model(list, model.c_str());
    // The lookup returned the model's index in the list, which serves as the argument here. The
    // abilities are copied into the caller's structure, so the list can be freed afterwards. On
    // success the returned value is not negative.
    if (result >= GP_OK)
      result = gp_abilities_list_get_abilities(list, result, &abilities);
    if (list)
      gp_abilities_list_free(list);
    return result;
  }

  static int SetPort(Camera& camera, const std::string& port)
  {
    return WithPort(port, [&camera](GPPortInfo info) { return gp_camera_set_port_info(&camera, info); });
  }

  // Hands the port's description to `use` while the list that holds it lives.
  static int WithPort(const std::string& port, const std::function<int(GPPortInfo)>& use)
  {
    GPPortInfoList* list = nullptr;
    int result = gp_port_info_list_new(&list);
    if (result >= GP_OK)
      result = gp_port_info_list_load(list);
    if (result >= GP_OK)
      result = gp_port_info_list_lookup_path(list, port.c_str());
    // The lookup's result is again an index, used to fetch the description. Once that succeeds,
    // the outcome of `use` becomes the result of the whole call.
    GPPortInfo info{};
    if (result >= GP_OK)
      result = gp_port_info_list_get_info(list, result, &info);
    if (result >= GP_OK)
      result = use(info);
    if (list)
      gp_port_info_list_free(list);
    return result;
  }

  ConfiguredCameras m_configured;
};

}  // namespace

// An empty function is accepted; List then offers only the detected cameras.
std::unique_ptr<Backend> MakeGPhotoBackend(ConfiguredCameras configured)
{
  return std::make_unique<GPhotoBackend>(std::move(configured));
}

}  // namespace devices
