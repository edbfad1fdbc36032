#include "LocalFtpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

sockaddr_in Loopback(int port)
{
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port nothing listens on now: the system's choice for a socket bound to port 0.
int FreePort()
{
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  int port = 0;
  if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (probe >= 0)
    close(probe);
  return port;
}

bool Accepts(int port)
{
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const bool connected =
      client >= 0 && connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (client >= 0)
    close(client);
  return connected;
}

// The server: arguments port, root folder, user, password, log file, then the certificate and key
// (both empty for plain FTP). The readiness probe's bare connections are logged like any other.
constexpr const char* kServerScript = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

port, root, user, password, log, certificate, key = sys.argv[1:8]
logger = logging.getLogger("pyftpdlib")
output = logging.FileHandler(log)
output.setFormatter(logging.Formatter("%(message)s"))
logger.addHandler(output)
logger.setLevel(logging.INFO)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
if certificate:
    # A data connection stays readable while its handshake is under way: libcurl secures a passive
    # data connection before it sends the transfer command, and this pyftpdlib would drop it.
    class DataHandler(TLS_DTPHandler):
        def readable(self):
            return self._ssl_accepting or super().readable()

    class Handler(TLS_FTPHandler):
        dtp_handler = DataHandler
        certfile = certificate
        keyfile = key
        tls_control_required = True
        tls_data_required = True
else:
    class Handler(FTPHandler):
        pass
Handler.authorizer = authorizer
# A refused login is answered at once: the tests need no pause against guessing.
Handler.auth_failed_timeout = 0
FTPServer(("127.0.0.1", int(port)), Handler).serve_forever()
)";

}  // namespace

LocalFtpServer::LocalFtpServer(const std::filesystem::path& folder, const std::string& user,
                               const std::string& password)
{
  Start(folder, user, password, {});
}

LocalFtpServer::LocalFtpServer(const std::filesystem::path& folder, const std::string& user,
                               const std::string& password, const Tls& tls)
{
  Start(folder, user, password, tls);
}

void LocalFtpServer::Start(const std::filesystem::path& folder, const std::string& user, const std::string& password,
                           const Tls& tls)
{
  m_port = FreePort();
  std::vector<std::string> arguments = {"/usr/bin/python3",
                                        "-c",
                                        kServerScript,
                                        std::to_string(m_port),
                                        folder.string(),
                                        user,
                                        password,
                                        (m_logFolder / "ftp.log").string(),
                                        tls.certificate.string(),
                                        tls.key.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0 || m_port == 0)
    throw std::runtime_error("The FTP server (python3-pyftpdlib) could not be started.");
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (Accepts(m_port))
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
  throw std::runtime_error("The FTP server (python3-pyftpdlib, python3-openssl) did not start listening.");
}

LocalFtpServer::~LocalFtpServer()
{
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
}

std::string LocalFtpServer::Log() const
{
  return ReadWholeFile(m_logFolder / "ftp.log");
}
