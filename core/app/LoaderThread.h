#pragma once
// A background library loader: runs its body on a thread of its own. The object outlives its thread,
// so every wait after the body has returned comes back at once.

#include <functional>
#include <mutex>
#include <thread>

class LoaderThread {
public:
  // Starts `body` at once.
  explicit LoaderThread(std::function<void()> body);
  // Waits for the body: no loader may outlive the code it runs.
  virtual ~LoaderThread();
  LoaderThread(const LoaderThread&) = delete;
  LoaderThread& operator=(const LoaderThread&) = delete;

  // Blocks, without a time limit, until the body has returned. Any thread may wait, any number of times.
  virtual void Wait();

protected:
  // For loaders whose work runs elsewhere; Wait then returns at once.
  LoaderThread() = default;

private:
  std::mutex m_joinMutex;
  std::thread m_thread;
};
