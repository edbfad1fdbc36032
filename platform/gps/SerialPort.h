#pragma once
// A serial line opened raw, 8 data bits, no parity, one stop bit, at a given rate, read with a
// timeout. The descriptor closes with the object.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gps {

class SerialPort {
public:
  SerialPort() = default;
  ~SerialPort() { Close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // False when the device cannot be opened, is no terminal, or the rate is not a standard one
  // (1200 to 115200).
  bool Open(const std::string& device, int baudRate);
  bool IsOpen() const { return m_fd >= 0; }
  // Waits up to `timeout` for bytes and reads what is there: the count read, 0 after the timeout, -1
  // when the line failed (it is closed then).
  int Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout);
  void Close();

private:
  int m_fd = -1;
};

}  // namespace gps
