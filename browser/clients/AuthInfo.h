#pragma once
// A server's request for credentials, as the map view sees it: the view fills in the user name and
// password.

#include <string>

struct AuthInfo {
  std::string host;   // the host that asks
  std::string realm;  // the realm it names
  std::string userName;
  std::string password;
};
