#include "core/base/CPerfTimer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

namespace {

std::int64_t SteadyTicks()
{
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr std::int64_t kSteadyFrequency = 1'000'000'000;

std::mutex g_counterMutex;
PerfCounter g_counter;
// 0 until a timer has calibrated against the installed counter.
std::atomic<std::int64_t> g_frequency{0};
std::atomic<std::int64_t> g_overhead{0};

std::int64_t CounterNow()
{
  std::function<std::int64_t()> now;
  {
    std::lock_guard lock(g_counterMutex);
    now = g_counter.now;
  }
  return now ? now() : SteadyTicks();
}

// The tick value a running timer that started at `start` keeps when stopped now: minus its ticks less
// the overhead (both are negative), or 0 when the ticks do not exceed the overhead.
std::int64_t StoppedValue(std::int64_t start, std::int64_t overhead)
{
  const std::int64_t counted = start - CounterNow();
  return counted < overhead ? counted - overhead : 0;
}

void Calibrate()
{
  std::lock_guard lock(g_counterMutex);
  if (g_frequency.load() != 0)
    return;
  const std::int64_t frequency = g_counter.frequency ? g_counter.frequency() : kSteadyFrequency;
  const auto now = g_counter.now ? g_counter.now : std::function<std::int64_t()>(SteadyTicks);
  // A start and an immediate stop with no overhead yet: what is left is the cost of the pair.
  const std::int64_t start = now();
  const std::int64_t counted = start - now();
  g_overhead.store(counted < 0 ? counted : 0);
  g_frequency.store(frequency != 0 ? frequency : 1);
}

}  // namespace

PerfCounter SetPerfCounter(PerfCounter counter)
{
  std::lock_guard lock(g_counterMutex);
  PerfCounter previous = std::exchange(g_counter, std::move(counter));
  g_frequency.store(0);
  g_overhead.store(0);
  return previous;
}

CPerfTimer::CPerfTimer()
{
  if (g_frequency.load() == 0)
    Calibrate();
}

CPerfTimer::CPerfTimer(const CPerfTimer& other)
{
  other.Lock();
  Lock();
  m_start = other.m_start;
  Unlock();
  other.Unlock();
}

CPerfTimer& CPerfTimer::operator=(const CPerfTimer& other)
{
  if (this == &other)
    return *this;
  other.Lock();
  Lock();
  m_start = other.m_start;
  Unlock();
  other.Unlock();
  return *this;
}

void CPerfTimer::Start()
{
  Lock();
  // A stopped timer that has counted resumes: the counter value less its ticks so far.
  if (m_start < 0)
    m_start += CounterNow();
  else
    m_start = CounterNow();
  Unlock();
}

void CPerfTimer::Stop()
{
  Lock();
  if (m_start > 0)
    m_start = StoppedValue(m_start, g_overhead.load());
  Unlock();
}

double CPerfTimer::Elapsed() const
{
  CPerfTimer copy(*this);
  copy.Stop();
  return static_cast<double>(-copy.m_start) / static_cast<double>(Frequency());
}

std::int64_t CPerfTimer::Frequency()
{
  const std::int64_t frequency = g_frequency.load();
  return frequency != 0 ? frequency : 1;
}

std::int64_t CPerfTimer::Overhead()
{
  return g_overhead.load();
}
