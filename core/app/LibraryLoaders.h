#pragma once
// The background loaders of the symbol and the template library. The first control starts each on a
// thread of its own and goes on; whoever needs a library complete waits for its loader through the
// module object's slots. A loader is started at most once per process: its slot stays set after the
// thread has ended.

#include "core/seams/libraries/ITemplateMgr.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAppCommon;
class ILoaderGlobals;
class ISymbolMgr;
class LoaderThread;
struct ModuleHooks;

// Starts a thread running `body`; throws (or answers null) when no thread can be created.
using LoaderStarter = std::function<std::shared_ptr<LoaderThread>(std::function<void()> body)>;
std::shared_ptr<LoaderThread> StartLoaderThread(std::function<void()> body);

struct LibraryLoaderSources {
  std::shared_ptr<const ILoaderGlobals> globals;
  // Builds an editor instance on the calling thread and answers its canonical template folders (the
  // sub-folders of the canonical template data folder, then the private template folders). Empty:
  // no folders.
  std::function<std::vector<std::string>()> canonicalTemplateFolders;
  // Handed to the template library for template icons; may be empty.
  ITemplateMgr::IconCallback getIcon;
  LoaderStarter startThread = StartLoaderThread;
};

// First run of a user: when the user folder holds no "CollectionInactive.xml", the language's symbol
// configuration (<symbols folder>/Config/<language>, the language folder matched ignoring case) is
// copied into it, replacing files of the same name. Only once the globals are loaded.
void InitSymbolConfig(const ILoaderGlobals& globals);

// The first-run copy, then the symbol loader thread unless the slot is set already. A thread that
// cannot be created is logged and leaves the slot empty: the symbol library stays unloaded.
void StartSymbolLoader(CAppCommon& app, const LibraryLoaderSources& sources);
// The template loader thread unless the slot is set already; as the symbol loader, without a copy.
void StartTemplateLoader(CAppCommon& app, const LibraryLoaderSources& sources);

// The loader threads' bodies: initialise the manager they are given and log a failure; return 0.
int SymbolMgrThreadProc(ISymbolMgr& manager, const ILoaderGlobals& globals);
int TemplateMgrThreadProc(ITemplateMgr& manager, const LibraryLoaderSources& sources);

// Makes the module's start-up run the two loaders above.
void InstallLibraryLoaders(ModuleHooks& hooks, LibraryLoaderSources sources);
