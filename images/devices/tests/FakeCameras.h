#pragma once
// Scripted cameras behind the devices layer's calls, for the manager's tests: what each lists as,
// whether it opens and captures, its settings, files and reports.

#include "devices/DeviceBackend.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fake_cameras {

struct Camera {
  std::string id;
  std::string name;
  bool opens = true;
  bool captures = true;
  // The settings it has, with their values.
  std::map<std::string, unsigned> settings{};
  int triggers = 0;
  int triggerResult = devices::kOk;
  // Objects: their bytes and the names they were made under ("" for none).
  std::map<std::string, std::string> files{};
  std::map<std::string, std::string> originalNames{};
  // A read fails after this many good reads; -1 never.
  int failReadAfter = -1;
  std::deque<devices::DeviceEvent> events{};
  // While set, waiting for a report blocks until it is cleared.
  bool holdWaits = false;
  // What a wait for a report answers when no report is queued: kOk after a short wait, or at once
  // this failure (a driver that has no reports); and how many waits there were.
  int waitResult = devices::kOk;
  int waits = 0;
  int opened = 0;
};

struct World {
  std::mutex mutex;
  std::condition_variable released;
  // Told each time a wait for a report starts blocking on a held camera.
  std::condition_variable held;
  std::vector<Camera> cameras;
  int listed = 0;
  int heldWaits = 0;

  Camera& Find(const std::string& id);
  void Release();
  // Whether a wait for a report blocks on a held camera within the bound.
  bool AwaitHeldWait(std::chrono::milliseconds bound);
};

// The backend over the world's cameras; the world outlives it.
std::unique_ptr<devices::Backend> MakeBackend(World& world);

}  // namespace fake_cameras
