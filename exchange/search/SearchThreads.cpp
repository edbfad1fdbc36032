/*
 * Keeps the search workers in one list behind a mutex. A start first drops the workers whose loop
 * has returned, then adds a new one and returns its post address; the join empties the list and
 * waits for each worker.
 */
#include "exchange/search/SearchThreads.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace casebook_search_threads {
namespace {

struct Threads {
  std::mutex mutex;
  std::vector<std::unique_ptr<CThreadSearchCasebooks>> running;
};

Threads& TheThreads()
{
  static Threads threads;
  return threads;
}

}  // namespace
}  // namespace casebook_search_threads

using namespace casebook_search_threads;

TargetId StartCasebookSearchThread(TargetId page, CThreadSearchCasebooks::Searcher search)
{
  Threads& threads = TheThreads();
  std::lock_guard lock(threads.mutex);
  // Threads whose page is gone have ended: joining them takes no time.
  std::erase_if(threads.running,
                [](const std::unique_ptr<CThreadSearchCasebooks>& thread) { return thread->HasEnded(); });
  try {
    threads.running.push_back(std::make_unique<CThreadSearchCasebooks>(page, std::move(search)));
  } catch (const std::system_error&) {
    // A thread that can't be created throws before push_back runs, so the list gains no entry.
    return 0;
  }
  return threads.running.back()->Id();
}

void JoinCasebookSearchThreads()
{
  // Swapped out under the lock but destroyed after it is released, so the wait for a casebook in
  // progress doesn't block other callers.
  std::vector<std::unique_ptr<CThreadSearchCasebooks>> ending;
  {
    Threads& threads = TheThreads();
    std::lock_guard lock(threads.mutex);
    ending.swap(threads.running);
  }
  // Each destructor posts the quit and waits.
  ending.clear();
}

int CasebookSearchThreadCount()
{
  Threads& threads = TheThreads();
  std::lock_guard lock(threads.mutex);
  return static_cast<int>(threads.running.size());
}
