#include "attributes/ui/options/ProxySettings.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/OptionsSections.h"
#include "core/seams/desktop/Secrets.h"

ProxyServerFields LoadProxyServer(const IOptionsStore& store)
{
  ProxyServerFields proxy;
  proxy.httpVersion = store.ReadString(kProxyServer, "HttpVersion", "1.0");
  proxy.serverName = store.ReadString(kProxyServer, "ServerName", "");
  proxy.serverPort = store.ReadInt(kProxyServer, "ServerPort", 8080);
  proxy.userId = store.ReadString(kProxyServer, "UserId", "");
  return proxy;
}

void SaveProxyServer(IOptionsStore& store, const ProxyServerFields& proxy)
{
  store.Write(kProxyServer, "HttpVersion", proxy.httpVersion);
  store.Write(kProxyServer, "ServerName", proxy.serverName);
  store.WriteInt(kProxyServer, "ServerPort", proxy.serverPort);
  store.Write(kProxyServer, "UserId", proxy.userId);
  // Older versions kept the password here in the clear; the secret store keeps it now.
  if (store.Read(kProxyServer, "UserPassword"))
    store.Remove(kProxyServer, "UserPassword");
}

std::string LoadProxyPassword(const std::string& serverName)
{
  return LookupSecret(kProxyServer, serverName).value_or(std::string());
}

bool SaveProxyPassword(const std::string& serverName, const std::string& password)
{
  if (KeepSecret(kProxyServer, serverName, "Proxy Server " + serverName, password))
    return true;
  // Never written anywhere else: the user hears that it is lost and can type it again next time.
  AfxMessageBox(
      "The password of the proxy server could not be saved: no password store of the desktop "
      "answered. It is not kept, and must be typed again.",
      MB_OK | MB_ICONWARNING);
  return false;
}
