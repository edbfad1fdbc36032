/*
 * Turns a COM port number into a device path and reads that serial line until a position arrives.
 * Open first resets everything through Close, then looks up the path and opens it. Wait moves
 * bytes from the port into the line reader, which holds the fix until the next Close.
 */
#include "gps/GpsLibrary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace gps {
namespace {
// How long one read waits before the stop request and the deadline are looked at again.
constexpr std::chrono::milliseconds kReadSlice{50};
}  // namespace

std::string DefaultDevicePath(int port)
{
  if (port >= 1 && port <= 4)
    return "/dev/ttyUSB" + std::to_string(port - 1);
  if (port >= 5 && port <= 8)
    return "/dev/ttyACM" + std::to_string(port - 5);
  if (port >= 9 && port <= kLastComPort)
    return "/dev/ttyS" + std::to_string(port - 9);
  return {};
}

SerialGpsLibrary::SerialGpsLibrary(std::function<std::string(int)> devicePath, int baudRate,
                                   std::chrono::milliseconds wait)
    : m_devicePath(std::move(devicePath)), m_baudRate(baudRate), m_wait(wait)
{}

bool SerialGpsLibrary::Open(int port)
{
  Close();
  if (port < kFirstComPort || port > kLastComPort || !m_devicePath)
    return false;
  return m_port.Open(m_devicePath(port), m_baudRate);
}

void SerialGpsLibrary::Wait(std::stop_token stop)
{
  const auto deadline = std::chrono::steady_clock::now() + m_wait;
  std::array<std::uint8_t, 256> buffer{};
  // Read closes the port when the line fails, so IsOpen ends the loop in that case. A fix already
  // held makes Wait return at once.
  while (m_port.IsOpen() && !stop.stop_requested() && !m_reader.Qry_LatestFix()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return;
    const int count = m_port.Read(buffer, std::min(left, kReadSlice));
    if (count > 0)
      m_reader.Feed(std::span(buffer.data(), static_cast<std::size_t>(count)));
  }
}

void SerialGpsLibrary::Close()
{
  m_port.Close();
  // A fresh reader drops the old fix and a half-read sentence, so neither carries over to the next
  // port.
  m_reader = NmeaLineReader();
}

}  // namespace gps
