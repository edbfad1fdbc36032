/*
 * Checks CPerfTimer's tick arithmetic against a counter moved by hand, then its behaviour on the
 * steady clock. Each test installs its counter before creating a timer, because the first timer
 * after that reads the counter twice to calibrate. Counter and calibration are shared by all
 * timers, so every test puts the previous counter back.
 */
#include "core/base/CPerfTimer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A counter the test moves by hand; the calibration's two reads see `calibration` apart. Installed for
// one test, the steady clock comes back afterwards.
class ScriptedCounter {
public:
  // Two reads `calibration` ticks apart make the measured overhead: 1000 and 1003 for a value of
  // 3.
  ScriptedCounter(std::int64_t frequency, std::int64_t calibration) : m_calibrationReads{1000, 1000 + calibration}
  {
    PerfCounter counter;
    // The installed function holds this object's address, which is why the class cannot be copied
    // and must uninstall itself before it dies.
    counter.now = [this] { return Read(); };
    counter.frequency = [frequency] { return frequency; };
    m_previous = SetPerfCounter(std::move(counter));
  }
  ~ScriptedCounter() { SetPerfCounter(std::move(m_previous)); }
  ScriptedCounter(const ScriptedCounter&) = delete;
  ScriptedCounter& operator=(const ScriptedCounter&) = delete;

  std::int64_t value = 5000;

private:
  std::int64_t Read()
  {
    // The scripted reads are handed out once, in order; after them each read gives `value`.
    if (m_next < m_calibrationReads.size())
      return m_calibrationReads[m_next++];
    return value;
  }

  std::vector<std::int64_t> m_calibrationReads;
  std::size_t m_next = 0;
  PerfCounter m_previous;
};

TEST(CPerfTimer, TheFirstTimerCalibratesAndLaterTimersSubtractTheOverhead)
{
  ScriptedCounter counter(1000, 3);
  CPerfTimer timer;
  EXPECT_EQ(CPerfTimer::Frequency(), 1000);
  // The overhead is kept as a negative number, 1000 - 1003, and is added to each measured span.
  EXPECT_EQ(CPerfTimer::Overhead(), -3);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(timer.Elapsed(), 0.0);

  // A second timer does not calibrate again: the counter's next value is its start.
  CPerfTimer second;
  EXPECT_EQ(CPerfTimer::Overhead(), -3);

  const struct {
    const char* name;
    std::int64_t ticks;
    double seconds;
  } cases[] = {
      {"shorter than the overhead", 2, 0.0},
      {"as long as the overhead", 3, 0.0},
      {"one tick over", 4, 0.001},
      {"thirteen ticks", 13, 0.010},
  };
  // Each case measures a span of `ticks` at 1000 ticks a second: 13 - 3 leaves 10 ticks or 0.010
  // s, and 2 - 3 would be negative but counts as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPerfTimer measured;
    counter.value = 20000;
    measured.Start();
    counter.value += c.ticks;
    measured.Stop();
    EXPECT_DOUBLE_EQ(measured.Elapsed(), c.seconds);
  }
}

TEST(CPerfTimer, StartResumesAStoppedTimerAndElapsedLeavesARunningOneRunning)
{
  ScriptedCounter counter(1000, 3);
  CPerfTimer timer;
  counter.value = 300;
  timer.Start();
  counter.value = 313;
  timer.Stop();
  EXPECT_DOUBLE_EQ(timer.Elapsed(), 0.010);

  // The stopped ten ticks carry on: five more, less the overhead again.
  counter.value = 400;
  timer.Start();
  counter.value = 405;
  // Ten ticks kept plus 5 - 3 for the running span make 12.
  EXPECT_DOUBLE_EQ(timer.Elapsed(), 0.012);
  EXPECT_TRUE(timer.IsRunning());
  counter.value = 420;
  timer.Stop();
  // The running span counts from 400 again, 20 - 3 = 17, and 10 + 17 = 27. Had the Elapsed call
  // above added its interim span to the total, this would be larger.
  EXPECT_DOUBLE_EQ(timer.Elapsed(), 0.027);
  // Stopping a stopped timer changes nothing.
  counter.value = 900;
  timer.Stop();
  EXPECT_DOUBLE_EQ(timer.Elapsed(), 0.027);
}

TEST(CPerfTimer, AFrequencyOfZeroCountsAsOne)
{
  // With no calibration distance the overhead is 0, so the seven ticks below read as seven whole
  // seconds.
  ScriptedCounter counter(0, 0);
  CPerfTimer timer;
  EXPECT_EQ(CPerfTimer::Frequency(), 1);
  counter.value = 100;
  timer.Start();
  counter.value = 107;
  EXPECT_DOUBLE_EQ(timer.Elapsed(), 7.0);
}

TEST(CPerfTimer, TheSteadyClockCountsForward)
{
  // An empty PerfCounter selects the steady clock, which counts in nanoseconds.
  const PerfCounter previous = SetPerfCounter({});
  CPerfTimer timer;
  EXPECT_EQ(CPerfTimer::Frequency(), 1'000'000'000);
  EXPECT_LE(CPerfTimer::Overhead(), 0);
  timer.Start();
  EXPECT_TRUE(timer.IsRunning());
  // Real readings vary, so only the sign is checked: subtracting the overhead must not push a
  // short span below zero.
  EXPECT_GE(timer.Elapsed(), 0.0);
  timer.Stop();
  EXPECT_GE(timer.Elapsed(), 0.0);
  SetPerfCounter(previous);
}

}  // namespace
