#pragma once
// TCP sockets on 127.0.0.1 for the tests' local servers.

// A socket bound to a port of 127.0.0.1 the system picks, written to `port`; throws std::runtime_error
// when there is none.
int BoundLocalSocket(int& port);
// A socket connected to `port` of 127.0.0.1; -1 when the connection was refused.
int ConnectedLocalSocket(int port);
// A port of 127.0.0.1 nothing listens on now: the system's choice for a socket bound and closed.
int UnusedLocalPort();
