/*
 * Gives the hooks a factory that builds a new CTemplateMgr on each call.
 */
#include "templates/manager/TemplateLibraryInstall.h"

#include "core/seams/module/ModuleHooks.h"
#include "templates/manager/CTemplateMgr.h"

#include <memory>

void InstallTemplateLibrary(ModuleHooks& hooks)
{
  hooks.makeTemplateMgr = [] { return std::make_unique<CTemplateMgr>(); };
}
