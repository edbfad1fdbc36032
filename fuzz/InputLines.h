#pragma once
// The drop harnesses read their input as lines: keyword, arguments and point, one per line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The first N lines of the input, the missing ones empty; the last takes the rest, new lines included.
template <std::size_t N>
std::array<std::string, N> InputLines(const std::uint8_t* data, std::size_t size)
{
  std::array<std::string, N> lines;
  std::size_t line = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' && line + 1 < N) {
      ++line;
      continue;
    }
    lines[line].push_back(static_cast<char>(data[i]));
  }
  return lines;
}
