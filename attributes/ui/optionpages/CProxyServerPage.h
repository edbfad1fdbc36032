#pragma once
// The proxy server page: the HTTP version, server, port and user id of the sheet's [ProxyServer]
// values, and the password, which only the desktop's secret store keeps (never app.ini).

#include "attributes/ui/options/COptionPage.h"

#include <string>

class CProxyServerPage : public COptionPage {
public:
  CProxyServerPage();

  void StoreControls() override;
  // Keeps the typed password in the secret store under the server's name.
  void OnOK() override;

protected:
  void OnInitDialog() override;

private:
  std::string m_password;
};
