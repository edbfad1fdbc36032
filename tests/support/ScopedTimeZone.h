#pragma once
// Local time follows the zone `zone` (a TZ value) for one test; afterwards the earlier zone is restored
// and taken up again.

#include "tests/support/ScopedEnv.h"

class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
  std::optional<ScopedEnv> m_env;
};
