#pragma once
// What the library's start-up glue hands the module object before it is built: one factory per
// singleton, the application globals, and the steps of other subsystems that start-up, the control
// release and unload run. An empty factory leaves its singleton null (as a failed allocation does);
// an empty step is skipped.

#include <functional>
#include <memory>

class CAppCommon;
class CConfigMgr;
class ICasebookCloud;
class ILuaMgr;
class ISpellMgr;
class ISymbolMgr;
class IStartupGlobals;
class ITemplateMgr;
class IWPDMgr;
class PersistentStringList;

struct ModuleHooks {
  template <class T>
  using Factory = std::function<std::unique_ptr<T>()>;

  // The singletons, built in this order and destroyed in reverse.
  Factory<CConfigMgr> makeConfigMgr;
  Factory<ISymbolMgr> makeSymbolMgr;
  Factory<ITemplateMgr> makeTemplateMgr;
  Factory<ISpellMgr> makeSpellMgr;
  Factory<ILuaMgr> makeLuaMgr;
  Factory<IWPDMgr> makeWPDMgr;
  Factory<PersistentStringList> makeRecentFolders;
  Factory<ICasebookCloud> makeCasebookCloud;

  // The application globals as start-up uses them; without them stage 2 cannot run.
  std::shared_ptr<IStartupGlobals> globals;

  // Module load: installs the TLS library's locking, right after the HTTP library's initialisation.
  std::function<void()> initOpenSslLocks;

  // First control, in the order they run.
  std::function<void()> initVisualManager;
  std::function<void()> startImaging;
  std::function<void()> createDocManager;
  std::function<void(CAppCommon&)> initSymbolMgr;    // starts the symbol loader
  std::function<void(CAppCommon&)> initTemplateMgr;  // starts the template loader

  // Last control released: keeps the module's clipboard data once its windows are gone.
  std::function<void()> flushClipboard;

  // Unload: the counterpart of startImaging.
  std::function<void()> stopImaging;
};
