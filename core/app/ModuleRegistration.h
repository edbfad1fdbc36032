#pragma once
// Self-registration of the control module: its type library and its ten classes written into, or
// removed from, the registry, each step logged. All entries go into the registry file in one update:
// a registration that fails leaves the file as it was.

#include "com/interfaces/IUnknown.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

struct TypeLibraryDefinition;

struct ModuleRegistration {
  // The module file the class entries point at.
  std::filesystem::path modulePath;
  // The module's type library; null when it could not be read (the type library step then fails).
  const TypeLibraryDefinition* typeLibrary = nullptr;
  // Loads the application globals unless they are loaded already (the type names come from their
  // language library); false when they cannot load.
  std::function<bool()> loadGlobals;
};

// S_OK; E_FAIL when the globals cannot load; SELFREG_E_TYPELIB (0x80040200) when the type library
// cannot be registered or the registry cannot be read or written; SELFREG_E_CLASS (0x80040201) when a
// class cannot be registered. On failure ModuleRegistrationError() gives the reason, with the log file.
HRESULT RegisterModule(const ModuleRegistration& registration);
// The same steps removing the entries, with the same results.
HRESULT UnregisterModule(const ModuleRegistration& registration);

// The globals step of the module's own exports: the globals of the module object when it has them;
// otherwise the English language library of the program folder ($QUENDA_PROGRAM_DIR, else the
// module's folder, then Lang/EN) is made current, unless a library is current already.
bool LoadRegistrationGlobals();

// The type library of a definition text; null, with the reason logged, when the text cannot be read.
std::unique_ptr<const TypeLibraryDefinition> ReadModuleTypeLibrary(std::string_view text);
