#pragma once
// USB device notices written by a test: each byte written is one notice, 'a' an arrival, 'r' a
// removal, anything else one of no interest. The test keeps the writing end.

#include "devices/UsbMonitor.h"

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace pipe_usb_events {

class PipeUsbEvents : public devices::UsbEvents {
public:
  explicit PipeUsbEvents(int readEnd) : m_read(readEnd) {}
  ~PipeUsbEvents() override { ::close(m_read); }
  int Descriptor() const override { return m_read; }
  devices::UsbChange Receive() override
  {
    char notice = 0;
    if (::read(m_read, &notice, 1) != 1)
      return devices::UsbChange::kNone;
    return notice == 'a'   ? devices::UsbChange::kArrival
           : notice == 'r' ? devices::UsbChange::kRemoval
                           : devices::UsbChange::kNone;
  }

private:
  int m_read;
};

// The writing end of a pipe whose reading end a PipeUsbEvents takes.
class NoticeWriter {
public:
  NoticeWriter()
  {
    if (::pipe2(m_ends, O_CLOEXEC) != 0)
      m_ends[0] = m_ends[1] = -1;
  }
  ~NoticeWriter()
  {
    if (m_ends[1] >= 0)
      ::close(m_ends[1]);
    if (m_ends[0] >= 0)
      ::close(m_ends[0]);
  }
  NoticeWriter(const NoticeWriter&) = delete;
  NoticeWriter& operator=(const NoticeWriter&) = delete;

  // The source over the reading end; once only.
  std::unique_ptr<devices::UsbEvents> Source()
  {
    const int read = m_ends[0];
    m_ends[0] = -1;
    return read >= 0 ? std::make_unique<PipeUsbEvents>(read) : nullptr;
  }
  bool Write(char notice) { return m_ends[1] >= 0 && ::write(m_ends[1], &notice, 1) == 1; }
  void Close()
  {
    if (m_ends[1] >= 0)
      ::close(m_ends[1]);
    m_ends[1] = -1;
  }

private:
  int m_ends[2] = {-1, -1};
};

}  // namespace pipe_usb_events
