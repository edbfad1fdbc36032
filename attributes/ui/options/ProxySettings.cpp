#include "attributes/ui/options/ProxySettings.h"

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
}

std::string LoadProxyPassword(const std::string& serverName)
{
  return LookupSecret(kProxyServer, serverName).value_or(std::string());
}

bool SaveProxyPassword(const std::string& serverName, const std::string& password)
{
  return KeepSecret(kProxyServer, serverName, "Proxy Server " + serverName, password);
}
