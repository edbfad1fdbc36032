// The hidden maintenance commands of the module object.

#include "core/app/CAppCommon.h"
#include "core/globals/CConfigMgr.h"

void CAppCommon::OnMaintenanceCommand()
{
  if (m_configMgr)
    m_configMgr->GetSettings()->RunMaintenanceCommand();
}
