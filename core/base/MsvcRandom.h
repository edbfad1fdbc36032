#pragma once
// The C run-time's pseudo-random sequence for code whose results depend on it, seeded per use instead
// of through the process-wide rand: x = x * 214013 + 2531011, each value (x >> 16) & 0x7FFF.

#include <cstdint>

class MsvcRandom {
public:
  explicit MsvcRandom(std::uint32_t seed) : m_state(seed) {}

  // The next value, 0 to 32767.
  int Next()
  {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
  }

private:
  std::uint32_t m_state;
};
