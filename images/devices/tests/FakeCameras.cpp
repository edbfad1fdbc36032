/*
 * Plays scripted cameras held in a World: the backend lists and opens them, an opened device looks
 * its camera up by id on each call, and a stream plays back one file's bytes. Backend and devices
 * keep a reference to the world, whose mutex guards the script and counters they share with the
 * test's thread; a stream has its own copy of the bytes and takes no lock. To catch a device in
 * the middle of a wait, a test sets holdWaits, awaits the blocked wait and then calls Release.
 */
#include "images/devices/tests/FakeCameras.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace fake_cameras {

// The caller holds the mutex, which is not recursive, so it can't be taken here. The id must be
// that of a camera in the world, as the end of the list is not checked for.
Camera& World::Find(const std::string& id)
{
  return *std::find_if(cameras.begin(), cameras.end(), [&id](const Camera& camera) { return camera.id == id; });
}

void World::Release()
{
  {
    std::lock_guard lock(mutex);
    for (Camera& camera : cameras)
      camera.holdWaits = false;
  }
  // Wakes each waiter, not one, because waits on several cameras share this condition variable and
  // each checks its own camera's flag.
  released.notify_all();
}

bool World::AwaitHeldWait(std::chrono::milliseconds bound)
{
  std::unique_lock lock(mutex);
  // Nothing here lowers heldWaits, so a wait that began blocking before this call counts too and
  // the answer comes at once.
  return held.wait_for(lock, bound, [this] { return heldWaits > 0; });
}

namespace {

class Stream : public devices::ObjectStream {
public:
  Stream(std::string bytes, int failAfter) : m_bytes(std::move(bytes)), m_failAfter(failAfter) {}
  int Read(char* buffer, std::size_t size, std::size_t& read) override
  {
    // With failAfter 2 the first two reads succeed and the third returns -7; with 0 the first one
    // fails. A failed read leaves the read count untouched.
    if (m_failAfter >= 0 && m_reads++ >= m_failAfter)
      return -7;
    // Ten bytes read through a buffer of four come as 4, 4, 2 and then 0, so the end shows as kOk
    // with nothing read.
    read = std::min(size, m_bytes.size() - m_offset);
    std::copy_n(m_bytes.data() + m_offset, read, buffer);
    m_offset += read;
    return devices::kOk;
  }

private:
  std::string m_bytes;
  int m_failAfter;
  int m_reads = 0;
  std::size_t m_offset = 0;
};

class Device : public devices::Device {
public:
  Device(World& world, std::string id) : m_world(world), m_id(std::move(id)) {}
  bool CanCaptureStills() override
  {
    std::lock_guard lock(m_world.mutex);
    return m_world.Find(m_id).captures;
  }
  int TriggerCapture() override
  {
    std::lock_guard lock(m_world.mutex);
    Camera& camera = m_world.Find(m_id);
    ++camera.triggers;
    return camera.triggerResult;
  }
  int SetSetting(const std::string& name, unsigned value) override
  {
    std::lock_guard lock(m_world.mutex);
    Camera& camera = m_world.Find(m_id);
    const auto setting = camera.settings.find(name);
    // A setting the script lacks is refused and not added, which operator[] would do.
    if (setting == camera.settings.end())
      return -2;
    setting->second = value;
    return devices::kOk;
  }
  int WaitForEvent(int milliseconds, devices::DeviceEvent& event) override
  {
    std::unique_lock lock(m_world.mutex);
    // Counted under the lock before blocking, so AwaitHeldWait sees the count whether it starts
    // before or after this.
    if (m_world.Find(m_id).holdWaits) {
      ++m_world.heldWaits;
      m_world.held.notify_all();
    }
    m_world.released.wait(lock, [this] { return !m_world.Find(m_id).holdWaits; });
    Camera& camera = m_world.Find(m_id);
    ++camera.waits;
    // Queued reports go out first, even for a camera whose waitResult is a failure.
    if (!camera.events.empty()) {
      event = camera.events.front();
      camera.events.pop_front();
      return devices::kOk;
    }
    if (camera.waitResult != devices::kOk)
      return camera.waitResult;
    // Sleeps without the mutex so that other calls go on meanwhile, and for 2 milliseconds at
    // most, however long a wait was asked for.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 2)));
    event = devices::DeviceEvent{};
    return devices::kOk;
  }
  int OpenObject(const std::string& objectId, std::unique_ptr<devices::ObjectStream>& stream,
                 std::size_t& bufferSize) override
  {
    std::lock_guard lock(m_world.mutex);
    Camera& camera = m_world.Find(m_id);
    const auto file = camera.files.find(objectId);
    if (file == camera.files.end())
      return -6;
    stream = std::make_unique<Stream>(file->second, camera.failReadAfter);
    // So small that a caller keeping to it needs several reads for a file of more than four bytes,
    // which gives failReadAfter reads to count.
    bufferSize = 4;
    return devices::kOk;
  }
  int OriginalName(const std::string& objectId, std::string& name) override
  {
    std::lock_guard lock(m_world.mutex);
    Camera& camera = m_world.Find(m_id);
    const auto found = camera.originalNames.find(objectId);
    if (found == camera.originalNames.end())
      return -6;
    name = found->second;
    return devices::kOk;
  }
  int ListObjects(std::vector<std::string>& objectIds) override
  {
    std::lock_guard lock(m_world.mutex);
    for (const auto& [id, bytes] : m_world.Find(m_id).files)
      objectIds.push_back(id);
    return devices::kOk;
  }

private:
  World& m_world;
  std::string m_id;
};

class Backend : public devices::Backend {
public:
  explicit Backend(World& world) : m_world(world) {}
  int List(std::vector<devices::ListedDevice>& devices) override
  {
    std::lock_guard lock(m_world.mutex);
    ++m_world.listed;
    for (const Camera& camera : m_world.cameras)
      devices.push_back(devices::ListedDevice{camera.id, camera.name});
    return devices::kOk;
  }
  int Open(const std::string& id, std::unique_ptr<devices::Device>& device) override
  {
    std::lock_guard lock(m_world.mutex);
    Camera& camera = m_world.Find(id);
    if (!camera.opens)
      return -3;
    ++camera.opened;
    device = std::make_unique<Device>(m_world, id);
    return devices::kOk;
  }

private:
  World& m_world;
};

}  // namespace

std::unique_ptr<devices::Backend> MakeBackend(World& world)
{
  return std::make_unique<Backend>(world);
}

}  // namespace fake_cameras
