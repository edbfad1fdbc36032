#pragma once
// A small interval timer over the high-resolution counter. A timer holds one signed tick value: while it
// runs, the (positive) counter value it started at; while it is stopped, minus the ticks it has
// counted (0 for none). The first timer of the process reads the counter's frequency and measures the
// overhead of a start and a stop, which every later stop subtracts; periods shorter than that overhead
// count as 0.

#include <cstdint>
#include <functional>

// The counter a timer reads: its current value and its ticks per second. The steady clock (10^9 ticks
// a second) unless a test installs its own; its values must be above 0, since a positive start marks a
// running timer.
struct PerfCounter {
  std::function<std::int64_t()> now;
  std::function<std::int64_t()> frequency;
};

// Installs the counter (empty functions bring the steady clock back) and returns the previous one. The
// next timer constructed reads the frequency and calibrates again.
PerfCounter SetPerfCounter(PerfCounter counter);

class CPerfTimer {
public:
  // Calibrates first when no timer has since the counter was installed; starts stopped with nothing
  // counted.
  CPerfTimer();
  // Copies under both timers' lock hooks.
  CPerfTimer(const CPerfTimer& other);
  CPerfTimer& operator=(const CPerfTimer& other);
  virtual ~CPerfTimer() = default;

  // Hooks around every change of the tick value; this class needs no lock.
  virtual void Lock() const {}
  virtual void Unlock() const {}

  // Starts a fresh timer, or resumes a stopped one with its counted ticks kept.
  void Start();
  // Stops a running timer, keeping its ticks less the calibration overhead (0 when they do not exceed
  // it); a stopped timer stays as it is.
  void Stop();
  // The counted seconds; a running timer goes on running.
  double Elapsed() const;
  // Whether the timer runs.
  bool IsRunning() const { return m_start > 0; }

  // The frequency and overhead the timers share (the overhead is minus the calibration's ticks).
  static std::int64_t Frequency();
  static std::int64_t Overhead();

private:
  std::int64_t m_start = 0;
};
