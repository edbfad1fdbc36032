/*
 * Turns a ProgID or CLSID into a live object: the registry gives the server's path, the module at
 * that path is loaded or taken from a shared map, and its class factory makes the object.
 * CoGetClassObject and CoGetModuleFunction both reach the module through ModuleOf, and
 * CoCreateInstance builds on the former. All threads share the map under one mutex, while the text
 * of a load failure is kept per thread.
 */
#include "com/modules/ComClient.h"

#include "com/interfaces/GuidText.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/IClassFactory.h"
#include "com/modules/ServerModule.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

std::mutex g_mutex;
// Keyed by the registered path, so classes registered with the same path share one module.
std::map<std::filesystem::path, std::shared_ptr<ServerModule>> g_modules;
thread_local std::string t_loadError;

// The registry could not be read: it is corrupt, unreadable, or locked by a process that does not let go.
bool RegistryUnreadable(LONG result)
{
  return result == ERROR_BADDB || result == ERROR_READ_FAULT || result == ERROR_LOCK_VIOLATION;
}

// The module serving clsid, loaded on first use.
HRESULT ModuleOf(REFCLSID clsid, std::shared_ptr<ServerModule>& module)
{
  CRegKey key;
  std::string path;
  const std::string keyPath = "CLSID\\" + GuidToString(clsid) + "\\InprocServer32";
  const LONG result = key.Open(HKEY_CLASSES_ROOT, keyPath);
  // Tested before the general failure below, or a damaged or locked registry would pass for a
  // class that is not registered.
  if (RegistryUnreadable(result))
    return REGDB_E_READREGDB;
  if (result != ERROR_SUCCESS || key.QueryStringValue("", path) != ERROR_SUCCESS || path.empty())
    return REGDB_E_CLASSNOTREG;
  // A relative path would be looked up along the library search path: only an absolute one is loaded.
  if (!std::filesystem::path(path).is_absolute()) {
    t_loadError = "the registered server path is not absolute: " + path;
    return CO_E_DLLNOTFOUND;
  }
  // Held across the load, so that two threads asking for the same path load it once.
  std::lock_guard lock(g_mutex);
  auto& loaded = g_modules[path];
  if (!loaded) {
    std::string error;
    loaded = ServerModule::Load(path, error);
    if (!loaded) {
      // The lookup above has already inserted an empty entry. Left there, it would make
      // CoFreeUnusedLibraries call through a null pointer.
      g_modules.erase(path);
      t_loadError = error;
      return std::filesystem::exists(path) ? CO_E_ERRORINDLL : CO_E_DLLNOTFOUND;
    }
  }
  // The caller's share keeps the module alive even if another thread drops the map entry
  // meanwhile.
  module = loaded;
  return S_OK;
}

}  // namespace

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid)
{
  if (!clsid)
    return E_POINTER;
  if (progId.empty())
    return CO_E_CLASSSTRING;
  CRegKey key;
  std::string text;
  const LONG result = key.Open(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID");
  if (RegistryUnreadable(result))
    return REGDB_E_READREGDB;
  if (result != ERROR_SUCCESS || key.QueryStringValue("", text) != ERROR_SUCCESS)
    return CO_E_CLASSSTRING;
  const auto guid = GuidFromString(text);
  if (!guid)
    return CO_E_CLASSSTRING;
  *clsid = *guid;
  return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  t_loadError.clear();
  if (!(context & CLSCTX_INPROC_SERVER))
    return REGDB_E_CLASSNOTREG;
  std::shared_ptr<ServerModule> module;
  const HRESULT hr = ModuleOf(clsid, module);
  if (FAILED(hr))
    return hr;
  return module->GetClassObject(clsid, riid, object);
}

HRESULT CoGetModuleFunction(REFCLSID clsid, const char* name, std::shared_ptr<ServerModule>& module, void** function)
{
  if (!function || !name)
    return E_POINTER;
  *function = nullptr;
  t_loadError.clear();
  const HRESULT hr = ModuleOf(clsid, module);
  if (FAILED(hr))
    return hr;
  *function = module->Symbol(name);
  return *function ? S_OK : E_NOINTERFACE;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IClassFactory::iid, reinterpret_cast<void**>(&factory));
  if (FAILED(hr))
    return hr;
  hr = factory->CreateInstance(outer, riid, object);
  // Released whether or not the creation succeeded; the factory is needed for this one call.
  factory->Release();
  return hr;
}

void CoFreeUnusedLibraries()
{
  std::lock_guard lock(g_mutex);
  // Erasing yields the next entry, so the loop never steps on from a removed one. A module shared
  // elsewhere lives until that holder lets go.
  for (auto it = g_modules.begin(); it != g_modules.end();)
    it = it->second->CanUnloadNow() == S_OK ? g_modules.erase(it) : std::next(it);
}

std::string CoLastLoadError()
{
  return t_loadError;
}
