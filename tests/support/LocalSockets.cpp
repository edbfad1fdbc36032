/*
 * Creates the IPv4 loopback sockets for the local servers and their clients. Binding and
 * connecting build their address in one helper, and the caller owns the descriptor it gets back.
 */
#include "tests/support/LocalSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(int port)
{
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

}  // namespace

int BoundLocalSocket(int& port)
{
  const int socketFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketFd < 0)
    throw std::runtime_error("no socket for the local server");
  // Port 0 lets the system choose; getsockname then overwrites the address with the port it chose.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof(address);
  if (::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
  {
    ::close(socketFd);
    throw std::runtime_error("the local server cannot bind 127.0.0.1");
  }
  // The address holds the port in network byte order, so it is swapped back for the caller. The
  // socket is bound but not yet listening.
  port = ntohs(address.sin_port);
  return socketFd;
}

int ConnectedLocalSocket(int port)
{
  const int socketFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketFd < 0)
    return -1;
  const sockaddr_in address = Loopback(port);
  if (::connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(socketFd);
    return -1;
  }
  return socketFd;
}

int UnusedLocalPort()
{
  int port = 0;
  ::close(BoundLocalSocket(port));
  return port;
}
