/*
 * Fills two module hooks: one makes a new client on each call, the other is InitOpenSslLocks
 * itself.
 */
#include "exchange/cloud/CasebookCloudInstall.h"

#include "core/seams/module/ModuleHooks.h"
#include "exchange/cloud/CCasebookCloud.h"
#include "exchange/cloud/OpenSslLocks.h"

#include <memory>

void InstallCasebookCloud(ModuleHooks& hooks)
{
  hooks.makeCasebookCloud = [] { return std::make_unique<CCasebookCloud>(); };
  hooks.initOpenSslLocks = InitOpenSslLocks;
}
