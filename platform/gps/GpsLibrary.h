#pragma once
// The GPS layer a position reading relies on: start the layer, open a numbered COM port, wait for a
// position, read the latest fix, close. SerialGpsLibrary reads NMEA 0183 sentences from the serial
// device a COM port maps to; tests of the reading put a fake in its place.

#include "gps/NmeaSentence.h"
#include "gps/SerialPort.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace gps {

// COM ports are numbered 1 to 16.
inline constexpr int kFirstComPort = 1;
inline constexpr int kLastComPort = 16;
// The rate receivers speak NMEA 0183 at unless set otherwise.
inline constexpr int kDefaultBaudRate = 4800;

// The device of a COM port when nothing else is set: 1-4 /dev/ttyUSB0-3, 5-8 /dev/ttyACM0-3, 9-16
// /dev/ttyS0-7; empty outside 1 to 16.
std::string DefaultDevicePath(int port);

class IGpsLibrary {
public:
  virtual ~IGpsLibrary() = default;
  // False when the layer cannot start.
  virtual bool Attach() = 0;
  // Opens the 1-based COM port; false when it cannot be opened. One port is open at a time.
  virtual bool Open(int port) = 0;
  // Lets the open port deliver data: returns once a fix has arrived, the wait is over or a stop is
  // requested.
  virtual void Wait(std::stop_token stop) = 0;
  // The latest valid fix of the open port; nothing when none has arrived.
  virtual std::optional<GpsFix> Qry_LatestFix() = 0;
  virtual void Close() = 0;
};

class SerialGpsLibrary : public IGpsLibrary {
public:
  // `devicePath` names the device of a COM port (empty: the port does not exist); `wait` is the
  // longest wait for a fix on one port.
  SerialGpsLibrary(std::function<std::string(int port)> devicePath, int baudRate, std::chrono::milliseconds wait);

  bool Attach() override { return true; }
  bool Open(int port) override;
  void Wait(std::stop_token stop) override;
  std::optional<GpsFix> Qry_LatestFix() override { return m_reader.Qry_LatestFix(); }
  void Close() override;

private:
  std::function<std::string(int)> m_devicePath;
  int m_baudRate;
  std::chrono::milliseconds m_wait;
  SerialPort m_port;
  NmeaLineReader m_reader;
};

}  // namespace gps
