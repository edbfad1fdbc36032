#pragma once
// The server side of a module: its class table, the answers of its exported entry points, and its
// registry entries. A module exports, with C linkage,
//   HRESULT DllGetClassObject(REFCLSID, REFIID, void**);
//   HRESULT DllCanUnloadNow();
//   HRESULT DllRegisterServer();
//   HRESULT DllUnregisterServer();
// and implements them with the functions below over its class table.

#include "com/IUnknown.h"

#include <filesystem>
#include <span>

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

// Writes the registry entries of every class (the ProgID with its CLSID, the CLSID with its ProgID,
// type name, in-process server path and threading model) and, when given, of the type library.
// SELFREG_E_TYPELIB or SELFREG_E_CLASS when the registry cannot be written.
HRESULT ModuleRegisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library,
                             const std::filesystem::path& modulePath);
// Removes what ModuleRegisterServer wrote. A class whose entries are already gone is no error.
HRESULT ModuleUnregisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library);

// The absolute path of the shared library or program that holds address (any function of it).
std::filesystem::path ModulePathOf(const void* address);
