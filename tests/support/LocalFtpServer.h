#pragma once
// An FTP server on 127.0.0.1 for one test: Debian's pyftpdlib, started as a child process that serves
// one folder with write access to one user, on a free port. Plain FTP (it offers no TLS).

#include <filesystem>
#include <string>
#include <sys/types.h>

class LocalFtpServer {
public:
  // Starts the server and waits until it accepts connections; throws std::runtime_error when it does
  // not within ten seconds.
  LocalFtpServer(const std::filesystem::path& folder, const std::string& user, const std::string& password);
  ~LocalFtpServer();
  LocalFtpServer(const LocalFtpServer&) = delete;
  LocalFtpServer& operator=(const LocalFtpServer&) = delete;

  int Port() const { return m_port; }

private:
  pid_t m_pid = -1;
  int m_port = 0;
};
