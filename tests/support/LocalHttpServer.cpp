#include "tests/support/LocalHttpServer.h"

#include "tests/support/LocalSockets.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bounds the memory a client without a blank line can use. The size is tested before each read, so
// the head may pass the limit by less than one 4096-byte buffer.
constexpr std::size_t kMaxRequestHeadBytes = 65536;
// Longest wait before the loops look at the stop flag again.
constexpr int kPollMilliseconds = 20;

const char* ReasonPhrase(int status)
{
  switch (status) {
  case 200:
    return "OK";
  case 301:
    return "Moved Permanently";
  case 302:
    return "Found";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 403:
    return "Forbidden";
  case 404:
    return "Not Found";
  case 500:
    return "Internal Server Error";
  default:
    return "Other";
  }
}

// Expects the head without its closing blank line. A header is split at its first colon, so "Host:
// a:80" gives "Host" and "a:80". Lines without a colon are dropped; repeated headers are all kept,
// in order.
RecordedRequest ParseHead(const std::string& head)
{
  RecordedRequest request;
  std::size_t at = 0;
  bool first = true;
  while (at < head.size()) {
    std::size_t end = head.find("\r\n", at);
    // The last line has no line end of its own, as the caller cut it off.
    if (end == std::string::npos)
      end = head.size();
    const std::string line = head.substr(at, end - at);
    at = end + 2;
    if (first) {
      request.line = line;
      first = false;
      continue;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    std::size_t value = colon + 1;
    while (value < line.size() && line[value] == ' ')
      ++value;
    request.headers.emplace_back(line.substr(0, colon), line.substr(value));
  }
  return request;
}

// A reply that never comes: holds the connection until the client gives up (whatever it sends now, a
// TLS close alert, or its end of the connection) or the server stops.
void HoldUntilClosed(int connection, SSL* tls, const std::atomic<bool>& stop)
{
  char byte = 0;
  while (!stop) {
    pollfd waiting{connection, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMilliseconds) <= 0)
      continue;
    // A byte that does arrive is dropped and the wait goes on; zero or a negative result means the
    // client has gone.
    const int received = tls ? SSL_read(tls, &byte, 1) : static_cast<int>(::recv(connection, &byte, 1, 0));
    if (received <= 0)
      return;
  }
}

}  // namespace

struct LocalHttpServer::Tls {
  SSL_CTX* context = nullptr;
  // SSL_CTX_free accepts null, so this also holds when SSL_CTX_new failed and the constructor
  // throws.
  ~Tls() { SSL_CTX_free(context); }
};

// Returns the first header of that name, ignoring case, or null. The pointer leads into this
// request and is valid only as long as its headers are unchanged.
const std::string* RecordedRequest::Header(std::string_view name) const
{
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && ::strncasecmp(key.c_str(), name.data(), name.size()) == 0)
      return &value;
  }
  return nullptr;
}

// Takes what lies between the first and the last space: "GET /a?b=1 HTTP/1.1" gives "/a?b=1". With
// fewer than two spaces the result is empty.
std::string RecordedRequest::Target() const
{
  const std::size_t first = line.find(' ');
  const std::size_t second = line.rfind(' ');
  if (first == std::string::npos || second <= first)
    return {};
  return line.substr(first + 1, second - first - 1);
}

LocalHttpServer::LocalHttpServer()
{
  Start();
}

LocalHttpServer::LocalHttpServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : m_tls(std::make_unique<Tls>())
{
  m_tls->context = SSL_CTX_new(TLS_server_method());
  if (!m_tls->context || SSL_CTX_use_certificate_chain_file(m_tls->context, certificate.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(m_tls->context, key.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("the local server cannot use the test certificate");
  // Comes last because the thread it starts uses m_tls.
  Start();
}

LocalHttpServer::~LocalHttpServer()
{
  // The listener is closed only after the join, since Serve polls it until it sees the flag.
  m_stop = true;
  if (m_thread.joinable())
    m_thread.join();
  ::close(m_listener);
}

std::string LocalHttpServer::Origin() const
{
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

// Sets the fallback for paths without a reply of their own. It applies to requests handled from
// now on; one already being answered keeps its copy.
void LocalHttpServer::SetReply(CannedReply reply)
{
  std::lock_guard lock(m_mutex);
  m_reply = std::move(reply);
}

// The path must be given without a query: Answer cuts the target at '?' before the lookup, so "/a"
// also serves "/a?b=1".
void LocalHttpServer::SetReply(const std::string& path, CannedReply reply)
{
  std::lock_guard lock(m_mutex);
  m_pathReplies[path] = std::move(reply);
}

CannedReply DownloadReply(std::string body, const std::string& suggestedName)
{
  CannedReply reply;
  reply.body = std::move(body);
  reply.contentType = "application/octet-stream";
  reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + suggestedName + "\"");
  return reply;
}

CannedReply PageReply(std::string html, int status)
{
  CannedReply reply;
  reply.status = status;
  reply.body = std::move(html);
  reply.contentType = "text/html; charset=utf-8";
  return reply;
}

// Returns a copy, so the test can look at it while the server goes on. A request is recorded
// before its reply is sent, so a client that has received a reply will find its request here.
std::vector<RecordedRequest> LocalHttpServer::Requests() const
{
  std::lock_guard lock(m_mutex);
  return m_requests;
}

void LocalHttpServer::Start()
{
  // A client that drops the connection must not end the test process when the reply is written.
  std::signal(SIGPIPE, SIG_IGN);
  m_listener = BoundLocalSocket(m_port);
  // Listening begins before the thread does, so a client may connect as soon as the constructor
  // returns and waits in the queue until Serve accepts it.
  if (::listen(m_listener, 8) != 0)
    throw std::runtime_error("the local server cannot listen");
  m_thread = std::thread([this] { Serve(); });
}

void LocalHttpServer::Serve()
{
  while (!m_stop) {
    pollfd waiting{m_listener, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMilliseconds) <= 0)
      continue;
    // Close-on-exec keeps a program started meanwhile by the test process from inheriting the
    // connection and holding it open.
    const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
      continue;
    // A silent client would otherwise block this thread, and with it the destructor's join; a read
    // now gives up after five seconds.
    timeval limit{5, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    Answer(connection);
    ::close(connection);
  }
}

void LocalHttpServer::Answer(int connection)
{
  SSL* tls = nullptr;
  if (m_tls) {
    tls = SSL_new(m_tls->context);
    SSL_set_fd(tls, connection);
    if (SSL_accept(tls) != 1) {
      SSL_free(tls);
      // OpenSSL's error queue belongs to the thread, which goes on to serve other connections, so
      // leftovers are cleared. A failed handshake records no request.
      ERR_clear_error();
      return;
    }
  }
  const auto receive = [&](char* buffer, int size) {
    return tls ? SSL_read(tls, buffer, size) : static_cast<int>(::recv(connection, buffer, size, 0));
  };
  // Repeats until everything is written, as one call may take only part. MSG_NOSIGNAL covers plain
  // sockets; SSL_write has no such flag and relies on SIGPIPE being ignored in Start.
  const auto send = [&](const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const int written =
          tls ? SSL_write(tls, bytes.data() + sent, static_cast<int>(bytes.size() - sent))
              : static_cast<int>(::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL));
      if (written <= 0)
        return;
      sent += static_cast<std::size_t>(written);
    }
  };

  std::string head;
  char buffer[4096];
  // Stops at the blank line that ends the head. Any part of a request body read along with it is
  // not recorded.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHeadBytes) {
    const int received = receive(buffer, sizeof(buffer));
    if (received <= 0)
      break;
    head.append(buffer, static_cast<std::size_t>(received));
  }
  const std::size_t end = head.find("\r\n\r\n");
  // If the client closed, timed out or sent too long a head, nothing is recorded and no reply is
  // sent.
  if (end != std::string::npos) {
    CannedReply reply;
    {
      // Recording the request and choosing its reply happen under one lock; the reply is copied so
      // that sending needs none.
      std::lock_guard lock(m_mutex);
      m_requests.push_back(ParseHead(head.substr(0, end)));
      const std::string target = m_requests.back().Target();
      const auto found = m_pathReplies.find(target.substr(0, target.find('?')));
      reply = found == m_pathReplies.end() ? m_reply : found->second;
      // Any Authorization header is let through without looking at its credentials; a test can
      // check them in Requests().
      if (reply.basicRealm && !m_requests.back().Header("Authorization")) {
        // Copied first, because assigning the 401 page to `reply` overwrites the realm it holds.
        const std::string realm = *reply.basicRealm;
        reply = PageReply("<html><body>401</body></html>", 401);
        reply.headers.emplace_back("WWW-Authenticate", "Basic realm=\"" + realm + "\"");
      }
    }
    // The lock is released by now, so the test can still call Requests and SetReply, but no other
    // connection is served during the hold.
    if (reply.neverAnswer) {
      HoldUntilClosed(connection, tls, m_stop);
      SSL_free(tls);
      ERR_clear_error();
      return;
    }
    std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n" +
                        "Content-Type: " + reply.contentType + "\r\n";
    // Without a length the client can tell the end of the body only by the closing connection.
    if (!reply.unsized)
      bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers)
      bytes += name + ": " + value + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    // The length above still states the full body: for 10 bytes it says 10 while 5 are sent, so
    // the client sees the transfer break off.
    bytes += reply.cutShort ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
    send(bytes);
  }
  if (tls) {
    SSL_shutdown(tls);
    SSL_free(tls);
    ERR_clear_error();
  }
}

bool MakeTestCertificate(const std::filesystem::path& folder)
{
  // Named strings, because `arguments` keeps pointers into them until the program is started.
  const std::string key = (folder / "key.pem").string();
  const std::string certificate = (folder / "cert.pem").string();
  const char* arguments[] = {"openssl",
                             "req",
                             "-x509",
                             "-newkey",
                             "ec",
                             "-pkeyopt",
                             "ec_paramgen_curve:prime256v1",
                             "-nodes",
                             "-keyout",
                             key.c_str(),
                             "-out",
                             certificate.c_str(),
                             "-days",
                             "2",
                             "-subj",
                             "/CN=127.0.0.1",
                             "-addext",
                             "subjectAltName=IP:127.0.0.1",
                             nullptr};
  const pid_t child = ::fork();
  if (child < 0)
    return false;
  // If openssl cannot be started, the child leaves through _exit, which skips the exit handlers
  // copied from the test process; its code 127 makes the function return false.
  if (child == 0) {
    ::freopen("/dev/null", "w", stdout);
    ::freopen("/dev/null", "w", stderr);
    ::execvp("openssl", const_cast<char* const*>(arguments));
    ::_exit(127);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
