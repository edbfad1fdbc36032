#pragma once
// A pseudo-terminal standing in for a GPS receiver on a serial line: the reading side opens the
// device path like a serial port, and the receiver side keeps sending a sentence every few
// milliseconds from a thread of its own until it is stopped.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

class PseudoTerminal {
public:
  PseudoTerminal()
  {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
      throw std::runtime_error("no pseudo-terminal");
    m_device = ::ptsname(m_master);
    // A full line queue while no one reads drops the sentence instead of blocking the sender.
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal()
  {
    Stop();
    ::close(m_master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The path the reading side opens.
  const std::string& Device() const { return m_device; }
  // Sends the sentence (with its line end) every `period` until Stop.
  void Send(std::string sentence, std::chrono::milliseconds period = std::chrono::milliseconds(20))
  {
    Stop();
    m_running = true;
    m_sender = std::thread([this, sentence = std::move(sentence), period] {
      while (m_running) {
        // A write fails while no one holds the line open or its queue is full; the next one tries again.
        [[maybe_unused]] const ssize_t written = ::write(m_master, sentence.data(), sentence.size());
        std::this_thread::sleep_for(period);
      }
    });
  }
  void Stop()
  {
    m_running = false;
    if (m_sender.joinable())
      m_sender.join();
  }

private:
  int m_master = -1;
  std::string m_device;
  std::atomic<bool> m_running{false};
  std::thread m_sender;
};
