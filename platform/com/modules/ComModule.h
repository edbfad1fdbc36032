#pragma once
// The server side of a module: its class table, the answers of its exported entry points, and its
// registry entries. A module exports, with C linkage,
//   HRESULT DllGetClassObject(REFCLSID, REFIID, void**);
//   HRESULT DllCanUnloadNow();
//   HRESULT DllRegisterServer();
//   HRESULT DllUnregisterServer();
// and implements them with the functions below over its class table. It may also export
//   const char* DllRegistrationError();
// answering ModuleRegistrationError(), so that a host can say why registration failed.

#include "com/interfaces/IUnknown.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

class RegTree;
struct TypeLibraryDefinition;

struct ComClass {
  CLSID clsid;
  const char* progId;
  const char* typeName;
  // A new object with one reference, or null when it cannot be made.
  IUnknown* (*create)();
  // Controls also register as such, with their miscellaneous status and toolbox bitmap resource.
  bool control = false;
  DWORD miscStatus = 0;
  UINT toolboxBitmap = 0;
};

// A class factory of the class clsid; CLASS_E_CLASSNOTAVAILABLE for a class the table lacks.
HRESULT ModuleGetClassObject(std::span<const ComClass> classes, REFCLSID clsid, REFIID riid, void** object);
// S_OK when no object, factory lock or type information reference of this module is alive, else S_FALSE.
HRESULT ModuleCanUnloadNow();

// Adds to tree the registry entries of every class (the ProgID with its CLSID, the CLSID with its
// ProgID, type name, in-process server path and threading model) and, when given, of the type library.
// Throws RegistryError for a name the registry cannot hold.
void AddServerEntries(RegTree& tree, std::span<const ComClass> classes, const TypeLibraryDefinition* library,
                      const std::filesystem::path& modulePath);
// Removes from tree what AddServerEntries adds. Entries already gone are no error.
void RemoveServerEntries(RegTree& tree, std::span<const ComClass> classes, const TypeLibraryDefinition* library);

// One update of the registry file: libraryStep, then classesStep change the tree, which is written when
// both return; on failure the file stays as it was. S_OK; SELFREG_E_TYPELIB when the file cannot be
// read or written or libraryStep throws RegistryError, SELFREG_E_CLASS when classesStep does; the
// reason is then ModuleRegistrationError().
HRESULT UpdateServerRegistry(const std::function<void(RegTree&)>& libraryStep,
                             const std::function<void(RegTree&)>& classesStep);

// Writes the entries of AddServerEntries into the registry file in one update: all of them or, on
// failure, none. SELFREG_E_TYPELIB when the registry cannot be read or written (or the type library's
// entries are refused), SELFREG_E_CLASS when a class's entries are refused; the reason is then
// ModuleRegistrationError().
HRESULT ModuleRegisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library,
                             const std::filesystem::path& modulePath);
// Removes what ModuleRegisterServer wrote, in one update, with the same results.
HRESULT ModuleUnregisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library);

// Why the last registration step of this thread failed, as a host shows it; empty when it succeeded.
// Plain storage of this thread, kept until the next step: it never outlives the module.
const char* ModuleRegistrationError();
// Sets the text ModuleRegistrationError answers (cut to 1,023 bytes); empty clears it.
void SetModuleRegistrationError(std::string_view reason);

// The absolute path of the shared library or program that holds address (any function of it).
std::filesystem::path ModulePathOf(const void* address);
