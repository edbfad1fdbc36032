/*
 * Fills the sign-in fields from the settings, then connects through the client in two steps: the
 * server's name comes first, and the user is signed in only once that name is known and both
 * credentials are present.
 */
#include "exchange/wizard/ExplorerConnect.h"

#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/cloud/CCasebookCloud.h"
#include "exchange/wizard/ExplorerSettings.h"

namespace case_wizard {

void ExplorerConnect::Start()
{
  if (serverId.empty())
    serverId = IniReadString(kExplorerSection, kExplorerServerKey, "");
  if (userId.empty())
    userId = IniReadString(kExplorerSection, kExplorerUserKey, "");
  password.clear();
}

void ExplorerConnect::EditServerId(std::string text)
{
  serverId = std::move(text);
  serverName.clear();
}

bool ExplorerConnect::Connect()
{
  // Cleared first, so that an early return cannot leave the flag of an earlier sign-in standing.
  connected = false;
  if (serverId.empty()) {
    serverName = LoadResString(kStrNeedServerId);
    return false;
  }
  status = LoadResString(kStrConnecting);
  if (repaint)
    repaint();
  // The id goes in before the name is asked for, because the client queries the server it was last
  // given.
  m_client->SetServerId(serverId);
  m_client->SetName(m_client->GetNameFromServer());
  serverName = m_client->GetName();
  if (serverName.empty()) {
    status = LoadResString(kStrNoServer);
    return false;
  }
  if (userId.empty() || password.empty()) {
    status = LoadResString(kStrNeedCredentials);
    return false;
  }
  std::string message;
  connected = m_client->AuthenticateUser(userId, password, message);
  status = connected ? LoadResString(kStrSignedIn) : message;
  return connected;
}

}  // namespace case_wizard
