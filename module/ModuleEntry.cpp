// The control module's load and unload glue. Loading the library builds the module object and runs
// its instance start-up; unloading it runs ExitInstance and destroys the module object and the log
// while Boost.Log, a library this one depends on, is still intact.

#include "core/app/CEditorInstance.h"
#include "core/app/LibraryLoaders.h"
#include "core/app/PlenwickAppX.h"
#include "core/base/Log.h"
#include "core/globals/CConfigMgr.h"
#include "core/globals/GlobalsStartup.h"
#include "core/globals/LoaderGlobals.h"
#include "core/settings/PersistentStringList.h"

#include <memory>

namespace {

PlenwickAppX* g_module = nullptr;

kGlobals* ModuleGlobals()
{
  CConfigMgr* config = g_module ? g_module->GetConfigMgr() : nullptr;
  return config ? config->GetGlobals() : nullptr;
}

ModuleHooks MakeModuleHooks()
{
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  hooks.makeRecentFolders = [] { return std::make_unique<PersistentStringList>(); };
  // The globals live in the configuration manager, which the module object builds from these hooks.
  hooks.globals = std::make_shared<GlobalsStartup>(ModuleGlobals);
  // The template icons are not part of the module yet: the template loader draws none until they are.
  LibraryLoaderSources loaders;
  loaders.globals = std::make_shared<LoaderGlobals>(ModuleGlobals);
  loaders.canonicalTemplateFolders = [] { return CEditorInstance().GetCanonicalFolders(); };
  InstallLibraryLoaders(hooks, std::move(loaders));
  return hooks;
}

// Runs after every static object of the module is built: the glue is linked last.
__attribute__((constructor)) void LoadModule()
{
  g_module = new PlenwickAppX(MakeModuleHooks());
  g_module->InitInstance();
}

__attribute__((destructor)) void UnloadModule()
{
  if (!g_module)
    return;
  g_module->ExitInstance();
  delete g_module;
  g_module = nullptr;
  Log::DestroyInstance();
}

}  // namespace

// The number of live controls, or -1 when no module object exists; lets a host or a test look at the
// module without a control.
extern "C" __attribute__((visibility("default"))) int QuendaModuleInstanceCount()
{
  return g_module ? g_module->GetInstanceCount() : -1;
}
