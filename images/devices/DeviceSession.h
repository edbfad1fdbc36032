#pragma once
// One opened camera and the thread that owns it. A camera object must not be used from two threads,
// so every call on it runs on its thread while the thread runs (the caller waits for the result, at
// most for a time-out) and under the session's lock otherwise. While listening, the thread waits for
// the camera's reports between calls and hands each one to the listener, on that thread.

#include "devices/DeviceBackend.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class DeviceSession {
public:
  using Call = std::function<int(devices::Device&)>;
  using Listener = std::function<void(const devices::DeviceEvent&)>;

  DeviceSession(std::string id, std::unique_ptr<devices::Device> device);
  // Stops the thread and waits for it.
  ~DeviceSession();
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  const std::string& Id() const { return m_id; }

  // Runs the call on the camera's thread, or here when none runs or this is that thread; kFailed
  // when the thread did not answer within `timeout`.
  int Run(const Call& call, std::chrono::milliseconds timeout);

  // Starts the thread that waits `waitMilliseconds` at a time for the camera's reports; false when
  // one runs already. `name` receives the thread's name, which the manager logs.
  bool StartListening(Listener listener, int waitMilliseconds, std::string& name);
  // Asks the thread to stop and waits at most `timeout`; false when it did not stop in time (it is
  // then waited for when the session ends).
  bool StopListening(std::chrono::milliseconds timeout);

private:
  void Listen(int waitMilliseconds);
  // Takes the first queued call and runs it with the lock released; the lock is held again after.
  void RunFirstCall(std::unique_lock<std::mutex>& lock);

  const std::string m_id;
  std::unique_ptr<devices::Device> m_device;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::function<void()>> m_calls;
  Listener m_listener;
  bool m_stop = false;
  bool m_running = false;
  std::thread m_thread;
  std::thread::id m_threadId;
  // The camera's lock while no thread owns it.
  std::mutex m_deviceMutex;
};
