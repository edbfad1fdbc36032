/*
 * Opens a terminal device in raw mode and reads it with a time limit. Open stores the descriptor
 * only after every setting has been applied, so a failed Open leaves the port closed. Read polls
 * first and reads afterwards; when the line fails it closes the port itself, which callers can see
 * through IsOpen.
 */
#include "gps/SerialPort.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace gps {
namespace {

bool SpeedOf(int baudRate, speed_t& speed)
{
  switch (baudRate) {
  case 1200:
    speed = B1200;
    return true;
  case 2400:
    speed = B2400;
    return true;
  case 4800:
    speed = B4800;
    return true;
  case 9600:
    speed = B9600;
    return true;
  case 19200:
    speed = B19200;
    return true;
  case 38400:
    speed = B38400;
    return true;
  case 57600:
    speed = B57600;
    return true;
  case 115200:
    speed = B115200;
    return true;
  default:
    return false;
  }
}

}  // namespace

bool SerialPort::Open(const std::string& device, int baudRate)
{
  Close();
  speed_t speed{};
  if (device.empty() || !SpeedOf(baudRate, speed))
    return false;
  // No controlling terminal and no wait for carrier: a receiver needs neither.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  // Reading the settings also proves that the device is a terminal; for other files tcgetattr
  // fails.
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) {
    ::close(fd);
    return false;
  }
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  ::cfsetispeed(&settings, speed);
  ::cfsetospeed(&settings, speed);
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  return true;
}

int SerialPort::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout)
{
  if (m_fd < 0)
    return -1;
  pollfd waiting{m_fd, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, static_cast<int>(timeout.count()));
  // A signal that interrupts the poll counts as no data, not as a failure, so the caller may
  // simply try again.
  if (ready == 0 || (ready < 0 && errno == EINTR))
    return 0;
  // A hang-up alone is not tested here, so bytes still queued can be read before read reports the
  // end.
  if (ready < 0 || (waiting.revents & (POLLERR | POLLNVAL)) != 0) {
    Close();
    return -1;
  }
  const ssize_t count = ::read(m_fd, buffer.data(), buffer.size());
  if (count > 0)
    return static_cast<int>(count);
  if (count < 0 && (errno == EAGAIN || errno == EINTR))
    return 0;
  // End of the line (the other side hung up) or a read error.
  Close();
  return -1;
}

void SerialPort::Close()
{
  if (m_fd >= 0)
    ::close(m_fd);
  // Resetting the descriptor makes a second Close harmless; otherwise it could close an unrelated
  // file that got the same number.
  m_fd = -1;
}

}  // namespace gps
