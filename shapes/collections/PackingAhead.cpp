/*
 * Runs a bounded pipeline: lists are queued in store order, and each Take writes bodies from the
 * wanted list onward, hands them to the workers as tasks and waits for that list's future. Entries
 * and their counters belong to the model's thread; the mutex guards only the task queue and the
 * stop flag. Until the workers run, a task is executed where it is made.
 */
#include "shapes/collections/PackingAhead.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/base/Log.h"

#include <algorithm>
#include <exception>
#include <sched.h>
#include <system_error>
#include <utility>

namespace {
thread_local PackingAhead* t_current = nullptr;

// Past this many bytes of bodies written, starting the workers costs less than they save (measured in
// bench_casebook; see bench/README.md).
constexpr std::size_t kThreadThreshold = 128 * 1024;
constexpr std::size_t kMostThreads = 4;
// Bodies written ahead: enough to keep every worker busy while the model's thread writes the next.
constexpr std::size_t kWindowPerThread = 2;
constexpr std::size_t kMostBytesAhead = 16 * 1024 * 1024;
}  // namespace

PackingAhead::Options PackingAhead::Defaults()
{
  // The processors this process may run on; the model's thread writes bodies meanwhile, so one of
  // them is left to it.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const std::size_t processors = ::sched_getaffinity(0, sizeof(allowed), &allowed) == 0
                                     ? static_cast<std::size_t>(CPU_COUNT(&allowed))
                                     : std::thread::hardware_concurrency();
  // With 8 processors, 7 are left over and the limit makes it 4 threads and a window of 8; with 1
  // processor there is still 1 worker.
  const std::size_t threads = std::clamp<std::size_t>(processors > 1 ? processors - 1 : 1, 1, kMostThreads);
  return {threads, kThreadThreshold, kWindowPerThread * threads, kMostBytesAhead};
}

PackingAhead::PackingAhead(const CArchive& ar) : PackingAhead(ar, Defaults()) {}

PackingAhead::PackingAhead(const CArchive& ar, Options options)
    : m_document(ar.m_pDocument), m_options(std::move(options)), m_previous(t_current)
{
  t_current = this;
}

PackingAhead::~PackingAhead()
{
  {
    // The flag is set under the lock so that no worker can miss it between testing its condition
    // and going to sleep.
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_work.clear();
  }
  m_ready.notify_all();
  for (std::thread& worker : m_workers)
    worker.join();
  t_current = m_previous;
}

PackingAhead* PackingAhead::Current()
{
  return t_current;
}

void PackingAhead::Queue(const PackedListImage& image, PackedListImage::BodyIo writeBody)
{
  m_entries.push_back({&image, std::move(writeBody), {}, 0});
}

std::optional<PackedListImage::PackedBody> PackingAhead::Take(const PackedListImage& image)
{
  // The search starts at the first list not taken, so a list already taken or passed over yields
  // nothing and its Store packs it itself.
  const auto found = std::find_if(m_entries.begin() + static_cast<std::ptrdiff_t>(m_next), m_entries.end(),
                                  [&image](const Entry& entry) { return entry.image == &image; });
  if (found == m_entries.end())
    return std::nullopt;
  const auto index = static_cast<std::size_t>(found - m_entries.begin());
  // Lists passed over drop their work; nothing is written for those not reached yet.
  for (std::size_t skipped = m_next; skipped < index; ++skipped)
    m_entries[skipped].packed = {};
  m_next = index + 1;
  // After a jump, say to index 5 with 3 bodies written, writing resumes at 5, and lists 3 and 4
  // are never written.
  m_written = std::max(m_written, index);
  // The count covers earlier calls only, so the list that crosses the threshold is still packed
  // here and the workers start with the next Take.
  if (m_workers.empty() && m_options.threads > 0 && m_bytesWritten >= m_options.threshold)
    StartWorkers();
  WriteAhead(index);
  std::future<PackedListImage::PackedBody> packed = std::move(found->packed);
  try {
    // Waits for the worker if need be, and rethrows here whatever the packing threw.
    return packed.get();
  } catch (const CArchiveException&) {
    throw;
  } catch (const std::exception& error) {
    QLOG(kLogError) << "A layer list was not packed: " << error.what();
    throw CArchiveException(CArchiveException::genericException);
  }
}

void PackingAhead::StartWorkers()
{
  try {
    while (m_workers.size() < m_options.threads)
      m_workers.emplace_back([this] { Work(); });
  } catch (const std::system_error& error) {
    // Those that started do the packing; with none, it is done here.
    QLOG(kLogWarning) << "Layer lists are packed on " << m_workers.size() << " threads: " << error.what();
  }
}

void PackingAhead::Work()
{
  for (;;) {
    std::packaged_task<PackedListImage::PackedBody()> task;
    {
      std::unique_lock lock(m_mutex);
      m_ready.wait(lock, [this] { return m_stopping || !m_work.empty(); });
      if (m_stopping)
        return;
      task = std::move(m_work.front());
      m_work.pop_front();
    }
    // Runs outside the lock so that workers pack side by side; an exception goes into the task's
    // future and does not end the thread.
    task();
  }
}

void PackingAhead::WriteAhead(std::size_t index)
{
  std::size_t bytesAhead = 0;
  for (std::size_t i = index; i < m_written; ++i)
    bytesAhead += m_entries[i].bodyBytes;
  // The wanted list passes whatever the limits. With a window of 8, bodies run from index to index
  // + 7 at most, and the byte limit is tested before a body is written, so the last one may exceed
  // it.
  const auto roomAhead = [&] {
    return m_written == index ||
           (!m_workers.empty() && m_written - index < m_options.window && bytesAhead < m_options.windowBytes);
  };
  while (m_written < m_entries.size() && roomAhead()) {
    Entry& entry = m_entries[m_written++];
    std::vector<BYTE> body = PackedListImage::WriteBody(m_document, entry.writeBody);
    entry.bodyBytes = body.size();
    bytesAhead += body.size();
    m_bytesWritten += body.size();
    std::packaged_task<PackedListImage::PackedBody()> task(
        [pack = m_options.pack, body = std::move(body)] { return pack(body); });
    entry.packed = task.get_future();
    if (m_workers.empty()) {
      task();
      continue;
    }
    {
      std::lock_guard lock(m_mutex);
      m_work.push_back(std::move(task));
    }
    m_ready.notify_one();
  }
}
