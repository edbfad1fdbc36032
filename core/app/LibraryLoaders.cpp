/*
 * Starts the symbol and template managers on background threads and keeps each thread object in a
 * slot of the application object. InstallLibraryLoaders stores the two start functions as hooks;
 * each checks its manager and slot, then has CreateLoader start a thread running the matching
 * thread procedure. A filled slot prevents a second start, while a failed one leaves it null, so a
 * later call tries again.
 */
#include "core/app/LibraryLoaders.h"

#include "core/app/CAppCommon.h"
#include "core/app/LoaderThread.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/seams/module/ILoaderGlobals.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/ProfileAccess.h"

#include <exception>
#include <filesystem>

namespace {

// Creates a loader through the starter; null, after an exception record, when no thread came of it.
std::shared_ptr<LoaderThread> CreateLoader(const LoaderStarter& start, std::function<void()> body, const char* failure)
{
  std::shared_ptr<LoaderThread> loader;
  try {
    // An empty starter, a null answer and a standard exception all end as a null loader, so
    // callers handle one kind of failure.
    loader = start ? start(std::move(body)) : nullptr;
  } catch (const std::exception&) {
    loader = nullptr;
  }
  if (!loader)
    QLOG(kLogException) << failure;
  return loader;
}

}  // namespace

std::shared_ptr<LoaderThread> StartLoaderThread(std::function<void()> body)
{
  return std::make_shared<LoaderThread>(std::move(body));
}

void InitSymbolConfig(const ILoaderGlobals& globals)
{
  if (!globals.IsLoaded())
    return;
  const std::filesystem::path user = globals.GetUserFolder();
  // This file marks a user folder that is already set up; while it exists nothing is copied, which
  // preserves the user's own configuration.
  if (std::filesystem::exists(user / "CollectionInactive.xml"))
    return;
  // The language folder is installed in one spelling ("en") whatever case the language is configured
  // in ("EN"); the symbol context reads the same folder.
  const std::string source = FileUtil::ResolvePathIgnoringCase(
      (std::filesystem::path(globals.GetSymbolsFolder()) / "Config" / globals.GetLanguageCode()).string());
  FileUtil::CopyFolderTree(source, user.string());
}

void StartSymbolLoader(CAppCommon& app, const LibraryLoaderSources& sources)
{
  if (!sources.globals)
    return;
  // The copy runs before the thread starts because the manager is initialised with the same user
  // folder. It also comes before the slot check, so it is considered on each call.
  InitSymbolConfig(*sources.globals);
  if (app.GetSymbolLoader())
    return;
  ISymbolMgr* manager = app.GetSymbolMgr();
  if (!manager) {
    QLOG(kLogWarning) << "SymbolMgr not available - Symbols will be disabled";
    return;
  }
  // The thread's body holds this shared pointer, which keeps the globals alive while it runs. The
  // manager is captured as a raw pointer and must outlive the thread.
  std::shared_ptr<const ILoaderGlobals> globals = sources.globals;
  app.SetSymbolLoader(CreateLoader(
      sources.startThread, [manager, globals] { SymbolMgrThreadProc(*manager, *globals); },
      "Failure initializing thread for SymbolMgr - Symbols will be disabled"));
}

void StartTemplateLoader(CAppCommon& app, const LibraryLoaderSources& sources)
{
  if (!sources.globals || app.GetTemplateLoader())
    return;
  ITemplateMgr* manager = app.GetTemplateMgr();
  if (!manager) {
    QLOG(kLogWarning) << "TemplateMgr not available - Templates will be disabled";
    return;
  }
  app.SetTemplateLoader(CreateLoader(
      sources.startThread, [manager, sources] { TemplateMgrThreadProc(*manager, sources); },
      "Failure initializing thread for TemplateMgr - Templates will be disabled"));
}

int SymbolMgrThreadProc(ISymbolMgr& manager, const ILoaderGlobals& globals)
{
  manager.CreateEngine();
  manager.SetApplication(globals.GetProductAcronym());
  const std::int32_t result = manager.Initialize(globals.GetLanguageCode(), globals.GetProgramFolder(),
                                                 globals.GetDataFolder(), globals.GetUserFolder());
  // A failure is only logged; the procedure returns 0 either way, so its result does not tell
  // whether the library is usable.
  if (result != 0)
    QLOG(kLogMessageBox) << "SymbolMgr - Initialization failure";
  return 0;
}

int TemplateMgrThreadProc(ITemplateMgr& manager, const LibraryLoaderSources& sources)
{
  if (!sources.globals)
    return 0;
  // The folders are collected on the loader thread, before the manager is marked as loading.
  const std::vector<std::string> folders =
      sources.canonicalTemplateFolders ? sources.canonicalTemplateFolders() : std::vector<std::string>();
  manager.MarkLoading();
  const int autoUpdateCache = IniReadInt("PrivTemplates", "AutoUpdateCache", 1);
  const ILoaderGlobals& globals = *sources.globals;
  const std::int32_t result =
      manager.Initialize(folders, globals.GetLanguageCode(), globals.GetProgramFolder(), globals.GetDataFolder(),
                         globals.GetUserFolder(), autoUpdateCache, sources.getIcon);
  if (result != 0)
    QLOG(kLogError) << "TemplateMgr - Initialization failure";
  return 0;
}

void InstallLibraryLoaders(ModuleHooks& hooks, LibraryLoaderSources sources)
{
  // Each hook captures its own copy of the sources, so both stay valid after this call returns.
  hooks.initSymbolMgr = [sources](CAppCommon& app) { StartSymbolLoader(app, sources); };
  hooks.initTemplateMgr = [sources](CAppCommon& app) { StartTemplateLoader(app, sources); };
}
