// The module's COM entry points: class objects, unloading and self-registration, over the class
// table and the type library compiled into the module.

#include "com/modules/ComModule.h"
#include "com/objects/TypeLibrary.h"
#include "core/app/ModuleClasses.h"
#include "core/app/ModuleRegistration.h"

#include <memory>

extern const char kQuendaTypeLibrary[];

namespace {

// The module's type library, read once; null when its text cannot be read.
const TypeLibraryDefinition* ModuleTypeLibrary()
{
  static const std::unique_ptr<const TypeLibraryDefinition> library = ReadModuleTypeLibrary(kQuendaTypeLibrary);
  return library.get();
}

ModuleRegistration MakeRegistration(const void* entry)
{
  return {ModulePathOf(entry), ModuleTypeLibrary(), LoadRegistrationGlobals};
}

}  // namespace

#define QUENDA_EXPORT extern "C" __attribute__((visibility("default")))

QUENDA_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
  return GetModuleClassObject(clsid, riid, object);
}

QUENDA_EXPORT HRESULT DllCanUnloadNow()
{
  return ModuleCanUnloadNow();
}

QUENDA_EXPORT HRESULT DllRegisterServer()
{
  return RegisterModule(MakeRegistration(reinterpret_cast<const void*>(&DllRegisterServer)));
}

QUENDA_EXPORT HRESULT DllUnregisterServer()
{
  return UnregisterModule(MakeRegistration(reinterpret_cast<const void*>(&DllUnregisterServer)));
}

QUENDA_EXPORT const char* DllRegistrationError()
{
  return ModuleRegistrationError();
}
