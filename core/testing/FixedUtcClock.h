#pragma once
// Installs a clock that stands at a moment the test sets, in whole seconds since 1970, and puts the
// previous clock back at the end of its scope.

#include "core/seams/module/UtcClock.h"

#include <chrono>
#include <cstdint>

class FixedUtcClock {
public:
  explicit FixedUtcClock(std::int64_t seconds)
      : m_now(seconds), m_previous(InstallUtcClock([this] { return std::chrono::system_clock::time_point(m_now); }))
  {}
  ~FixedUtcClock() { InstallUtcClock(m_previous); }
  FixedUtcClock(const FixedUtcClock&) = delete;
  FixedUtcClock& operator=(const FixedUtcClock&) = delete;

  void Set(std::int64_t seconds) { m_now = std::chrono::seconds(seconds); }

private:
  std::chrono::seconds m_now;
  UtcClock m_previous;
};
