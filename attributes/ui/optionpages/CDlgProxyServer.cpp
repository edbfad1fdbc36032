/*
 * Create fills the controls from the settings store and the secret store, and OK has to pass
 * validation before Accept writes both back; the settings are read first on either path because
 * the password is kept under the server name.
 */
#include "attributes/ui/optionpages/CDlgProxyServer.h"

#include "attributes/ui/optionpages/ProxyServerControls.h"
#include "attributes/ui/options/ProxySettings.h"
#include "wx/WxResources.h"

// The class declares m_ownStore before m_store, so the fallback store exists when m_store takes
// its pointer.
CDlgProxyServer::CDlgProxyServer(IOptionsStore* store)
    : m_ownStore(store == nullptr ? std::make_unique<ProfileOptionsStore>() : nullptr),
      m_store(store != nullptr ? store : m_ownStore.get())
{}

bool CDlgProxyServer::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_proxy = LoadProxyServer(*m_store);
  SetUpProxyControls(*this);
  ShowProxySettings(*this, m_proxy, LoadProxyPassword(m_proxy.serverName));
  Bind(wxEVT_BUTTON, &CDlgProxyServer::OnOk, this, wxID_OK);
  return true;
}

void CDlgProxyServer::Accept()
{
  std::string password;
  ReadProxySettings(*this, m_proxy, password);
  SaveProxyServer(*m_store, m_proxy);
  SaveProxyPassword(m_proxy.serverName, password);
}

void CDlgProxyServer::OnOk(wxCommandEvent&)
{
  if (!Validate() || !TransferDataFromWindow())
    return;
  Accept();
  EndModal(wxID_OK);
}

bool RunProxyServerDialog(wxWindow* parent)
{
  CDlgProxyServer dialog;
  return dialog.Create(parent) && dialog.ShowModal() == wxID_OK;
}
