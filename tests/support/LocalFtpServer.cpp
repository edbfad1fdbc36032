/*
 * Runs a Python FTP server as a child process for the lifetime of the object. Both constructors go
 * through Start, which picks a port, passes the script and its settings on the command line, and
 * then probes the port until a connection succeeds. The destructor ends the child, and Log reads
 * the file that the child writes in the object's own temporary folder.
 */
#include "LocalFtpServer.h"

#include "tests/support/LocalSockets.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A successful connection is the only sign of readiness used; it is closed at once without any FTP
// exchange.
bool Accepts(int port)
{
  const int probe = ConnectedLocalSocket(port);
  if (probe < 0)
    return false;
  close(probe);
  return true;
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
  // Empty certificate and key paths become empty arguments, which the script takes as plain FTP.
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
  m_port = UnusedLocalPort();
  // With "-c" Python puts "-c" itself in sys.argv[0], so the port is sys.argv[1]. The order here
  // must match the script's unpacking of sys.argv[1:8].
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
  // These pointers lead into the strings of `arguments`, which must stay unchanged until
  // posix_spawn returns. The list must end with a null pointer.
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Keeps the child's console output out of the test's; the session events go to the log file
  // through the script's own handler.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0 || m_port == 0)
    throw std::runtime_error("The FTP server (python3-pyftpdlib) could not be started.");
  // A hundred tries 100 ms apart allow Python about ten seconds to load and start listening.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (Accepts(m_port))
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The destructor does not run when a constructor throws, so the child is ended and reaped here.
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
  throw std::runtime_error("The FTP server (python3-pyftpdlib, python3-openssl) did not start listening.");
}

LocalFtpServer::~LocalFtpServer()
{
  // Waiting reaps the child, and it also means the child is gone before m_logFolder, a member, is
  // destroyed after this body.
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
}

// Reads the file from its beginning at each call, so the result includes the connections made by
// the readiness probe.
std::string LocalFtpServer::Log() const
{
  return ReadWholeFile(m_logFolder / "ftp.log");
}
