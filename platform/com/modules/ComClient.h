#pragma once
// The client side: creating objects of registered classes. A class is found through the registry
// (HKCR\<ProgID>\CLSID, HKCR\CLSID\{…}\InprocServer32); its module is loaded once and kept until
// CoFreeUnusedLibraries finds it unused.

#include "com/interfaces/IUnknown.h"

#include <memory>
#include <string>
#include <string_view>

class ServerModule;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// CO_E_CLASSSTRING when the ProgID is not registered or names no valid CLSID; REGDB_E_READREGDB when
// the registry cannot be read (also when another process holds its lock past the wait).
HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);
// The class factory (or another interface of the class object) of a registered class.
// REGDB_E_CLASSNOTREG when the class or its in-process server path is not registered, CO_E_DLLNOTFOUND
// when the module cannot be loaded (its path must be absolute), CO_E_ERRORINDLL when it is no server.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);
// A function the module serving the class exports by that name, the module loaded as for
// CoGetClassObject and kept while `module` holds it; the same failures, E_NOINTERFACE without the export.
HRESULT CoGetModuleFunction(REFCLSID clsid, const char* name, std::shared_ptr<ServerModule>& module, void** function);
// Unloads every loaded module whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();
// Why the last CoGetClassObject or CoCreateInstance of this thread failed to load a module, if it did.
std::string CoLastLoadError();
