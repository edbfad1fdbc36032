// A host program without windows of its own, for the exit tests of the control module:
//   quenda-module-exit-host MODULE [--window PROBE] [--unload]
// loads the module, registers it, asks for a control's class object, with --window has a window
// opened and served through the window probe library, unregisters the module and returns from main,
// with the module still loaded unless --unload. Its exit status names the first step that failed;
// a crash at exit shows as a signal.

#include "com/interfaces/HResult.h"
#include "com/interfaces/IClassFactory.h"

#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

// The current Standard control of the module.
constexpr CLSID kStandardControl{0x80D168B6, 0x1975, 0x4BF7, {0xB7, 0x3D, 0x85, 0x4B, 0x71, 0x8C, 0xE5, 0x00}};

template <class Function>
Function Entry(void* library, const char* name)
{
  return reinterpret_cast<Function>(dlsym(library, name));
}

int OpenWindow(const char* probePath)
{
  void* probe = dlopen(probePath, RTLD_NOW | RTLD_LOCAL);
  if (!probe)
    return 40;
  const auto start = Entry<int (*)()>(probe, "QuendaWxProbeStart");
  const auto message = Entry<int (*)()>(probe, "QuendaWxProbeMessage");
  if (!start || start() != 0)
    return 41;
  if (!message || message() != 0)
    return 42;
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
    return 2;
  const char* probe = nullptr;
  bool unload = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc)
      probe = argv[++i];
    else if (std::strcmp(argv[i], "--unload") == 0)
      unload = true;
    else
      return 2;
  }

  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 10;
  const auto registerServer = Entry<HRESULT (*)()>(module, "DllRegisterServer");
  const auto unregisterServer = Entry<HRESULT (*)()>(module, "DllUnregisterServer");
  const auto getClassObject = Entry<HRESULT (*)(REFCLSID, REFIID, void**)>(module, "DllGetClassObject");
  if (!registerServer || !unregisterServer || !getClassObject)
    return 11;
  if (registerServer() != S_OK)
    return 20;

  // A control's factory when the control subsystem has made the class creatable; until then the
  // module answers that the class is not available.
  IClassFactory* factory = nullptr;
  const HRESULT hr = getClassObject(kStandardControl, IClassFactory::iid, reinterpret_cast<void**>(&factory));
  if (hr == S_OK) {
    IUnknown* control = nullptr;
    if (factory->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(&control)) != S_OK)
      return 31;
    control->Release();
    factory->Release();
  } else if (hr != CLASS_E_CLASSNOTAVAILABLE) {
    return 30;
  }

  if (probe)
    if (const int failed = OpenWindow(probe))
      return failed;
  if (unregisterServer() != S_OK)
    return 50;
  if (unload && dlclose(module) != 0)
    return 60;
  return 0;
}
