#include "devices/DeviceBackend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <gphoto2/gphoto2.h>
#include <utility>

namespace devices {

namespace {

// The identifier joins the model and the port; models hold no bar.
constexpr char kSeparator = '|';
// The size the camera's files are read in.
constexpr std::size_t kReadSize = 64 * 1024;

// The labels libgphoto2 gives the PTP values of the settings the program changes, by value from 1.
struct SettingLabels {
  const char* name;
  std::vector<const char*> labels;
};
const std::array<SettingLabels, 2> kSettingLabels{{
    {"flashmode", {"Automatic Flash", "Flash off", "Fill flash", "Red-eye automatic", "Red-eye fill", "External sync"}},
    {"expprogram", {"M", "P", "A", "S", "Creative", "Action", "Portrait"}},
}};

// A file read whole from the camera, handed out in pieces.
class FileStream : public ObjectStream {
public:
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
  GPhotoDevice(Camera* camera, GPContext* context, const CameraAbilities& abilities)
      : m_camera(camera), m_context(context), m_operations(abilities.operations)
  {}
  ~GPhotoDevice() override
  {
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
    if (m_operations & GP_OPERATION_TRIGGER_CAPTURE)
      return gp_camera_trigger_capture(m_camera, m_context);
    // A camera that cannot trigger takes the picture at once; its file is reported as added.
    CameraFilePath path{};
    const int result = gp_camera_capture(m_camera, GP_CAPTURE_IMAGE, &path, m_context);
    if (result >= GP_OK)
      m_pending.push_back(DeviceEvent{EventKind::kFileAdded, JoinPath(path.folder, path.name)});
    return result < GP_OK ? result : kOk;
  }

  int SetSetting(const std::string& name, unsigned value) override
  {
    CameraWidget* widget = nullptr;
    int result = gp_camera_get_single_config(m_camera, name.c_str(), &widget, m_context);
    if (result < GP_OK)
      return result;
    const std::string label = ChoiceLabel(*widget, name, value);
    result = label.empty() ? GP_ERROR_BAD_PARAMETERS : gp_widget_set_value(widget, label.c_str());
    if (result >= GP_OK)
      result = gp_camera_set_single_config(m_camera, name.c_str(), widget, m_context);
    gp_widget_free(widget);
    return result < GP_OK ? result : kOk;
  }

  int WaitForEvent(int milliseconds, DeviceEvent& event) override
  {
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
    if (data && (type == GP_EVENT_FILE_ADDED || type == GP_EVENT_FOLDER_ADDED || type == GP_EVENT_FILE_CHANGED)) {
      const auto* path = static_cast<const CameraFilePath*>(data);
      event.objectId = JoinPath(path->folder, path->name);
    }
    std::free(data);
    return kOk;
  }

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
    stream = std::make_unique<FileStream>(file);
    bufferSize = kReadSize;
    return kOk;
  }

  int OriginalName(const std::string& objectId, std::string& name) override
  {
    name = SplitPath(objectId).second;
    return name.empty() ? GP_ERROR_FILE_NOT_FOUND : kOk;
  }

private:
  static std::string JoinPath(const std::string& folder, const std::string& name)
  {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
  }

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
      if (setting.name == name && value >= 1 && value <= setting.labels.size())
        wanted.emplace_back(setting.labels[value - 1]);
    }
    std::array<char, 32> unknown{};
    std::snprintf(unknown.data(), unknown.size(), "Unknown value %04x", value);
    wanted.emplace_back(unknown.data());
    const int count = gp_widget_count_choices(&widget);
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
  int List(std::vector<ListedDevice>& devices) override
  {
    GPContext* context = gp_context_new();
    CameraList* list = nullptr;
    int result = gp_list_new(&list);
    if (result >= GP_OK)
      result = gp_camera_autodetect(list, context);
    for (int index = 0; result >= GP_OK && index < gp_list_count(list); ++index) {
      const char* model = nullptr;
      const char* port = nullptr;
      if (gp_list_get_name(list, index, &model) >= GP_OK && gp_list_get_value(list, index, &port) >= GP_OK && model &&
          port)
        devices.push_back(ListedDevice{std::string(model) + kSeparator + port, model});
    }
    if (list)
      gp_list_free(list);
    gp_context_unref(context);
    return result < GP_OK ? result : kOk;
  }

  int Open(const std::string& id, std::unique_ptr<Device>& device) override
  {
    const std::size_t bar = id.find(kSeparator);
    if (bar == std::string::npos)
      return GP_ERROR_BAD_PARAMETERS;
    const std::string model = id.substr(0, bar);
    const std::string port = id.substr(bar + 1);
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
  static int LookUpAbilities(const std::string& model, GPContext* context, CameraAbilities& abilities)
  {
    CameraAbilitiesList* list = nullptr;
    int result = gp_abilities_list_new(&list);
    if (result >= GP_OK)
      result = gp_abilities_list_load(list, context);
    if (result >= GP_OK)
      result = gp_abilities_list_lookup_model(list, model.c_str());
    if (result >= GP_OK)
      result = gp_abilities_list_get_abilities(list, result, &abilities);
    if (list)
      gp_abilities_list_free(list);
    return result;
  }

  static int SetPort(Camera& camera, const std::string& port)
  {
    GPPortInfoList* list = nullptr;
    int result = gp_port_info_list_new(&list);
    if (result >= GP_OK)
      result = gp_port_info_list_load(list);
    if (result >= GP_OK)
      result = gp_port_info_list_lookup_path(list, port.c_str());
    GPPortInfo info{};
    if (result >= GP_OK)
      result = gp_port_info_list_get_info(list, result, &info);
    if (result >= GP_OK)
      result = gp_camera_set_port_info(&camera, info);
    if (list)
      gp_port_info_list_free(list);
    return result;
  }
};

}  // namespace

std::unique_ptr<Backend> MakeGPhotoBackend()
{
  return std::make_unique<GPhotoBackend>();
}

}  // namespace devices
