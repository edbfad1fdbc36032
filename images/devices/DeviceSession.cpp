#include "images/devices/DeviceSession.h"

#include <atomic>
#include <future>
#include <utility>

namespace {
std::atomic<unsigned> gListenerCount{0};
}  // namespace

DeviceSession::DeviceSession(std::string id, std::unique_ptr<devices::Device> device)
    : m_id(std::move(id)), m_device(std::move(device))
{}

DeviceSession::~DeviceSession()
{
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

int DeviceSession::Run(const Call& call, std::chrono::milliseconds timeout)
{
  std::unique_lock lock(m_mutex);
  if (!m_running || std::this_thread::get_id() == m_threadId) {
    lock.unlock();
    std::lock_guard deviceLock(m_deviceMutex);
    return call(*m_device);
  }
  auto task = std::make_shared<std::packaged_task<int()>>([this, call] { return call(*m_device); });
  std::future<int> result = task->get_future();
  m_calls.emplace_back([task] { (*task)(); });
  lock.unlock();
  m_changed.notify_all();
  if (result.wait_for(timeout) != std::future_status::ready)
    return devices::kFailed;
  return result.get();
}

bool DeviceSession::StartListening(Listener listener, int waitMilliseconds, std::string& name)
{
  std::lock_guard lock(m_mutex);
  if (m_running || m_thread.joinable())
    return false;
  m_listener = std::move(listener);
  m_stop = false;
  m_running = true;
  m_thread = std::thread([this, waitMilliseconds] { Listen(waitMilliseconds); });
  m_threadId = m_thread.get_id();
  name = "device listener " + std::to_string(++gListenerCount);
  return true;
}

bool DeviceSession::StopListening(std::chrono::milliseconds timeout)
{
  std::unique_lock lock(m_mutex);
  if (!m_thread.joinable())
    return true;
  m_stop = true;
  m_changed.notify_all();
  const bool stopped = m_changed.wait_for(lock, timeout, [this] { return !m_running; });
  lock.unlock();
  if (stopped)
    m_thread.join();
  return stopped;
}

void DeviceSession::Listen(int waitMilliseconds)
{
  std::unique_lock lock(m_mutex);
  while (!m_stop) {
    if (!m_calls.empty()) {
      RunFirstCall(lock);
      continue;
    }
    lock.unlock();
    devices::DeviceEvent event;
    const int result = m_device->WaitForEvent(waitMilliseconds, event);
    if (result == devices::kOk && event.kind != devices::EventKind::kTimeout && m_listener)
      m_listener(event);
    lock.lock();
    // A camera that cannot wait for reports (a folder, some drivers) answers at once with a failure:
    // the thread then waits the interval itself, woken early only by a call or the stop.
    if (result != devices::kOk)
      m_changed.wait_for(lock, std::chrono::milliseconds(waitMilliseconds),
                         [this] { return m_stop || !m_calls.empty(); });
  }
  // Calls still queued run here, so no caller waits on a call that never runs.
  while (!m_calls.empty())
    RunFirstCall(lock);
  m_running = false;
  m_changed.notify_all();
}

void DeviceSession::RunFirstCall(std::unique_lock<std::mutex>& lock)
{
  std::function<void()> call = std::move(m_calls.front());
  m_calls.pop_front();
  // The call runs unlocked, so that callers can queue more meanwhile.
  lock.unlock();
  call();
  lock.lock();
}
