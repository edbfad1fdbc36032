#pragma once
// An FTP server on 127.0.0.1 for one test: Debian's pyftpdlib, started as a child process that serves
// one folder with write access to one user, on a free port. Plain FTP, which offers no TLS, or with a
// certificate explicit TLS (AUTH TLS) that it requires on the control and on every data connection.
// Active mode (PORT) and passive mode are both accepted. It writes its session events to a log that the
// test may read.

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

class LocalFtpServer {
public:
  // The server's certificate and its key, as PEM files.
  struct Tls {
    std::filesystem::path certificate;
    std::filesystem::path key;
  };

  // Starts the server and waits until it accepts connections; throws std::runtime_error when it does
  // not within ten seconds.
  LocalFtpServer(const std::filesystem::path& folder, const std::string& user, const std::string& password);
  LocalFtpServer(const std::filesystem::path& folder, const std::string& user, const std::string& password,
                 const Tls& tls);
  ~LocalFtpServer();
  LocalFtpServer(const LocalFtpServer&) = delete;
  LocalFtpServer& operator=(const LocalFtpServer&) = delete;

  int Port() const { return m_port; }
  // The server's log so far, one event a line: "... FTP session opened (connect)", "... USER 'name'
  // logged in.", "... STOR /path completed=1 ...".
  std::string Log() const;

private:
  void Start(const std::filesystem::path& folder, const std::string& user, const std::string& password, const Tls& tls);

  TempFolder m_logFolder{"quenda-ftp-log"};
  pid_t m_pid = -1;
  int m_port = 0;
};
