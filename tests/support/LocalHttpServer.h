#pragma once
// A small HTTP server on 127.0.0.1 for one test, on a port the system picks: it answers each request
// with the reply the test set for its path, else with the reply for every other path, and records each
// request's line and headers. With a certificate and key it speaks TLS (https). One connection at a
// time; each reply closes its connection.

#include "tests/support/LocalSockets.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct RecordedRequest {
  std::string line;  // "GET /tiles/10/511/340.png HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the first header of that name (ignoring case); nothing when absent.
  const std::string* Header(std::string_view name) const;
  // The request target of the line ("/tiles/10/511/340.png").
  std::string Target() const;
};

struct CannedReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/octet-stream";
  // Sends the headers and only the first half of the body, then closes the connection.
  bool cutShort = false;
  // Announces no Content-Length: the body ends where the connection closes.
  bool unsized = false;
  // Reads the request and never answers: holds the connection until the client gives up.
  bool neverAnswer = false;
  // Further headers, in order ("Content-Disposition", "Location" ...).
  std::vector<std::pair<std::string, std::string>> headers{};
  // When set, a request without an Authorization header is answered 401 with a Basic challenge for
  // this realm; one with the header gets the reply.
  std::optional<std::string> basicRealm{};
};

// A file download: the body as application/octet-stream, the suggested name in an attachment's
// Content-Disposition (given as it stands, quotes and all: a test may suggest anything).
CannedReply DownloadReply(std::string body, const std::string& suggestedName);
// An HTML page.
CannedReply PageReply(std::string html, int status = 200);

class LocalHttpServer {
public:
  // Plain HTTP.
  LocalHttpServer();
  // HTTPS with a PEM certificate and its key.
  LocalHttpServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>" (or https).
  std::string Origin() const;
  // The reply to every later request whose path has no reply of its own.
  void SetReply(CannedReply reply);
  // The reply to every later request for this path ("/secret"; the query does not count).
  void SetReply(const std::string& path, CannedReply reply);
  std::vector<RecordedRequest> Requests() const;

private:
  struct Tls;
  void Start();
  void Serve();
  void Answer(int connection);

  std::unique_ptr<Tls> m_tls;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  CannedReply m_reply;
  std::map<std::string, CannedReply> m_pathReplies;
  std::vector<RecordedRequest> m_requests;
  std::thread m_thread;
};

// Writes a throwaway self-signed certificate for the address 127.0.0.1 and its key into `folder`
// ("cert.pem", "key.pem") with the openssl program; false when that fails.
bool MakeTestCertificate(const std::filesystem::path& folder);
