#pragma once
// The proxy server settings: [ProxyServer] of app.ini without the password, which the desktop's
// secret store keeps under "ProxyServer" and the server's name. The options sheet, the proxy page and
// the proxy server dialog read and write them here.

#include "attributes/ui/options/OptionFields.h"
#include "attributes/ui/options/OptionsStore.h"

#include <string>

ProxyServerFields LoadProxyServer(const IOptionsStore& store);
// Writes the four values, never a password, and removes a password an older version left in the
// clear.
void SaveProxyServer(IOptionsStore& store, const ProxyServerFields& proxy);

// The server's password in the secret store; empty when none is stored or no store answers.
std::string LoadProxyPassword(const std::string& serverName);
// Keeps the server's password in the secret store (an empty one forgets it); false when no store
// took it: it is then kept nowhere, which is logged and said in a message box.
bool SaveProxyPassword(const std::string& serverName, const std::string& password);
