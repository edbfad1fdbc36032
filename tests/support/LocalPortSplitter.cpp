/*
 * Tells two kinds of client apart by whether they send anything soon after connecting, then copies
 * bytes between the client and the server chosen for it. An accept thread starts one relay thread
 * per connection and keeps it in a list for the destructor to join. Both loops poll briefly so
 * that they notice the stop flag.
 */
#include "tests/support/LocalPortSplitter.h"

#include "tests/support/LocalSockets.h"

#include <array>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollMilliseconds = 20;
// How long a client may stay silent before it counts as one waiting for a greeting.
constexpr int kFirstWordMilliseconds = 300;

// Sends every byte; false when the peer has gone.
bool SendAll(int socketFd, const char* data, std::size_t size)
{
  while (size > 0) {
    // send may take part of the data, hence the loop; MSG_NOSIGNAL turns a vanished peer into an
    // error return instead of a SIGPIPE that would end the test process.
    const ssize_t sent = ::send(socketFd, data, size, MSG_NOSIGNAL);
    if (sent <= 0)
      return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace

LocalPortSplitter::LocalPortSplitter(int speaksFirstPort, int waitsForGreetingPort)
    : m_speaksFirstPort(speaksFirstPort), m_waitsForGreetingPort(waitsForGreetingPort)
{
  m_listener = BoundLocalSocket(m_port);
  if (::listen(m_listener, 8) != 0) {
    ::close(m_listener);
    throw std::runtime_error("the local splitter cannot listen");
  }
  m_thread = std::thread([this] { Serve(); });
}

LocalPortSplitter::~LocalPortSplitter()
{
  // The accept thread is joined first, so no relay can join the list while it is walked. Relay
  // never takes the mutex, so joining under the lock cannot deadlock.
  m_stop = true;
  m_thread.join();
  std::lock_guard lock(m_mutex);
  for (std::thread& relay : m_relays)
    relay.join();
  ::close(m_listener);
}

void LocalPortSplitter::Serve()
{
  while (!m_stop) {
    pollfd waiting{m_listener, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMilliseconds) <= 0)
      continue;
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
      continue;
    std::lock_guard lock(m_mutex);
    m_relays.emplace_back([this, client] { Relay(client); });
  }
}

void LocalPortSplitter::Relay(int client)
{
  pollfd firstWord{client, POLLIN, 0};
  // poll leaves the first bytes unread for the loop below to forward. A client that closes within
  // the wait also counts as speaking first.
  const bool speaksFirst = ::poll(&firstWord, 1, kFirstWordMilliseconds) > 0;
  const int server = ConnectedLocalSocket(speaksFirst ? m_speaksFirstPort : m_waitsForGreetingPort);
  if (server < 0) {
    ::close(client);
    return;
  }
  // Bytes go both ways until either side closes; then both ends close.
  std::array<pollfd, 2> ends{pollfd{client, POLLIN, 0}, pollfd{server, POLLIN, 0}};
  std::array<char, 16384> buffer{};
  bool open = true;
  while (open && !m_stop) {
    if (::poll(ends.data(), ends.size(), kPollMilliseconds) <= 0)
      continue;
    for (std::size_t from = 0; from < ends.size() && open; ++from) {
      if (ends[from].revents == 0)
        continue;
      const ssize_t received = ::recv(ends[from].fd, buffer.data(), buffer.size(), 0);
      // With from 0 the client's bytes go to the server, with 1 the reverse. A recv of 0 (closed)
      // or below (error) ends both directions.
      open = received > 0 && SendAll(ends[1 - from].fd, buffer.data(), static_cast<std::size_t>(received));
    }
  }
  ::close(server);
  ::close(client);
}
