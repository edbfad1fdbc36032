#include "tests/support/ScopedTimeZone.h"

#include <ctime>

ScopedTimeZone::ScopedTimeZone(const char* zone) : m_env(std::in_place, "TZ", zone)
{
  tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
  // The variable goes back before the zone is read again.
  m_env.reset();
  tzset();
}
