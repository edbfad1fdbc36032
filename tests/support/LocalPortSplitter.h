#pragma once
// One port on 127.0.0.1 in front of two local servers, for a client that reaches both through one
// address: a connection whose client speaks first (a TLS or HTTP client) is relayed to the first
// server, one whose client waits for a greeting (FTP) to the second. Connections the second server
// opens back to the client (FTP's active data connections) do not pass through it.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class LocalPortSplitter {
public:
  LocalPortSplitter(int speaksFirstPort, int waitsForGreetingPort);
  ~LocalPortSplitter();
  LocalPortSplitter(const LocalPortSplitter&) = delete;
  LocalPortSplitter& operator=(const LocalPortSplitter&) = delete;

  int Port() const { return m_port; }

private:
  void Serve();
  void Relay(int client);

  int m_speaksFirstPort;
  int m_waitsForGreetingPort;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::thread> m_relays;
  std::thread m_thread;
};
