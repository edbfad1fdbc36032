// Entry points of the test module.

#include "CTestCounter.h"
#include "com/modules/ComModule.h"
#include "com/objects/TypeLibrary.h"

#include <new>

namespace {

// Creation, registration and unregistration share this table. A new object starts with one
// reference, which passes to the caller of the lambda. The cast goes through IDispatch because
// each implemented interface brings its own IUnknown, and a failed allocation stays null.
const ComClass kClasses[] = {
    {CTestCounter::clsid, "QuendaTest.Counter.1", "Quenda Test Counter",
     []() -> IUnknown* { return static_cast<IDispatch*>(new (std::nothrow) CTestCounter); }},
};

}  // namespace

#define QUENDA_EXPORT extern "C" __attribute__((visibility("default")))

QUENDA_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
  return ModuleGetClassObject(kClasses, clsid, riid, object);
}

QUENDA_EXPORT HRESULT DllCanUnloadNow()
{
  return ModuleCanUnloadNow();
}

QUENDA_EXPORT HRESULT DllRegisterServer()
{
  const CTypeLib* library = TestModuleTypeLib();
  // Without the library nothing is registered.
  if (!library)
    return SELFREG_E_TYPELIB;
  // The function's own address serves as a pointer into this module.
  return ModuleRegisterServer(kClasses, &library->Definition(),
                              ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

QUENDA_EXPORT HRESULT DllUnregisterServer()
{
  // Unlike registration, removal goes ahead without a readable library and passes null for its
  // definition.
  const CTypeLib* library = TestModuleTypeLib();
  return ModuleUnregisterServer(kClasses, library ? &library->Definition() : nullptr);
}

QUENDA_EXPORT const char* DllRegistrationError()
{
  return ModuleRegistrationError();
}
