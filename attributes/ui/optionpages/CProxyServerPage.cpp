/*
 * Carries the proxy values between the sheet and the controls, with the password on a path of its
 * own: from the secret store into m_password, to the controls and back. The sheet's server name is
 * the key for both loading and saving it.
 */
#include "attributes/ui/optionpages/CProxyServerPage.h"

#include "attributes/ui/optionpages/ProxyServerControls.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/options/ProxySettings.h"

CProxyServerPage::CProxyServerPage() : COptionPage(kProxyServerPageId) {}

void CProxyServerPage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  wxWindow* window = ControlParent();
  if (sheet == nullptr || window == nullptr)
    return;
  const ProxyServerFields& proxy = sheet->Fields().proxyServer;
  m_password = LoadProxyPassword(proxy.serverName);
  SetUpProxyControls(*window);
  ShowProxySettings(*window, proxy, m_password);
}

void CProxyServerPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet != nullptr && GetWindow() != nullptr)
    ReadProxySettings(*GetWindow(), sheet->Fields().proxyServer, m_password);
}

void CProxyServerPage::OnOK()
{
  COptionPage::OnOK();
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr || GetWindow() == nullptr)
    return;
  // Must run before the save, since it refreshes both the server name and m_password; otherwise
  // the password would be filed under the old name.
  StoreControls();
  SaveProxyPassword(sheet->Fields().proxyServer.serverName, m_password);
}
