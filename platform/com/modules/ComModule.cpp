/*
 * Answers for a module's class table: it hands out class factories, tells whether the module may
 * be unloaded, and writes or removes the registry entries of the classes and the type library.
 * Registering and unregistering both pass through UpdateServerRegistry, which runs a library step
 * and a classes step inside one store update. A registry failure there becomes a result code plus
 * a text kept for the calling thread, which ModuleRegistrationError then returns.
 */
#include "com/modules/ComModule.h"

#include "com/interfaces/GuidText.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/IClassFactory.h"
#include "com/modules/ModuleLock.h"
#include "com/objects/CComObject.h"
#include "com/objects/TypeLibrary.h"
#include "registry/RegError.h"
#include "registry/RegTree.h"
#include "registry/RegistryStore.h"

#include <algorithm>
#include <dlfcn.h>
#include <functional>
#include <new>

namespace {

class CClassFactory final : public CComObject<IClassFactory> {
public:
  explicit CClassFactory(const ComClass& cls) : class_(cls) {}

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
  {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    if (outer)
      return CLASS_E_NOAGGREGATION;
    IUnknown* created = nullptr;
    // An exception must not cross the module boundary to the host. It ends as a null object and is
    // reported like one, as out of memory.
    try {
      created = class_.create();
    } catch (...) {
      created = nullptr;
    }
    if (!created)
      return E_OUTOFMEMORY;
    const HRESULT hr = created->QueryInterface(riid, object);
    // Gives up the reference that came with creation. After a successful query the caller's
    // reference remains; after a failed one this destroys the object.
    created->Release();
    return hr;
  }

  HRESULT LockServer(BOOL lock) override
  {
    // A server lock counts like a live object: ModuleCanUnloadNow answers S_FALSE until a matching
    // unlock.
    if (lock)
      ModuleLock();
    else
      ModuleUnlock();
    return S_OK;
  }

private:
  // Refers into the class table instead of copying the entry, so the table must outlive the
  // factory.
  const ComClass& class_;
};

void SetText(RegTree& tree, const std::string& path, const std::string& name, const std::string& value)
{
  tree.SetValue(HKEY_CLASSES_ROOT, path, name, RegValue::String(value));
}

constexpr std::size_t kErrorCapacity = 1024;
// No destructor, so that this thread's storage never keeps the module loaded after a host unloads it.
thread_local char t_registrationError[kErrorCapacity];

std::string VersionText(const TypeLibraryDefinition& library)
{
  return std::to_string(library.major) + "." + std::to_string(library.minor);
}

void AddLibraryEntries(RegTree& tree, const TypeLibraryDefinition* library, const std::filesystem::path& modulePath)
{
  if (!library)
    return;
  // For version 1.0 the module path ends up under TypeLib\{libid}\1.0\0\linux.
  const std::string key = "TypeLib\\" + GuidToString(library->libid) + "\\" + VersionText(*library);
  SetText(tree, key, "", library->help.empty() ? library->name : library->help);
  SetText(tree, key + "\\0\\linux", "", modulePath.string());
  SetText(tree, key + "\\FLAGS", "", "0");
  SetText(tree, key + "\\HELPDIR", "", modulePath.parent_path().string());
}

void AddClassEntries(RegTree& tree, std::span<const ComClass> classes, const TypeLibraryDefinition* library,
                     const std::filesystem::path& modulePath)
{
  const std::string path = modulePath.string();
  for (const ComClass& cls : classes) {
    const std::string clsid = GuidToString(cls.clsid);
    const std::string key = "CLSID\\" + clsid;
    SetText(tree, cls.progId, "", cls.typeName);
    // CLSIDFromProgID follows this link from the ProgID to the CLSID.
    SetText(tree, std::string(cls.progId) + "\\CLSID", "", clsid);
    SetText(tree, key, "", cls.typeName);
    SetText(tree, key + "\\ProgID", "", cls.progId);
    // This is the value the client loads from. It refuses a relative path, so modulePath has to be
    // absolute for the class to be created.
    SetText(tree, key + "\\InprocServer32", "", path);
    SetText(tree, key + "\\InprocServer32", "ThreadingModel", "Apartment");
    if (library) {
      SetText(tree, key + "\\TypeLib", "", GuidToString(library->libid));
      SetText(tree, key + "\\Version", "", VersionText(*library));
    }
    if (cls.control) {
      SetText(tree, key + "\\Control", "", "");
      SetText(tree, key + "\\MiscStatus", "", "0");
      SetText(tree, key + "\\MiscStatus\\1", "", std::to_string(cls.miscStatus));
      // Path and resource number share one value, such as "/opt/a.so, 101".
      SetText(tree, key + "\\ToolboxBitmap32", "", path + ", " + std::to_string(cls.toolboxBitmap));
    }
  }
}

void RemoveLibraryEntries(RegTree& tree, const TypeLibraryDefinition* library)
{
  // Removed at the library's identifier, one level above the version key that AddLibraryEntries
  // fills.
  if (library)
    tree.Remove(HKEY_CLASSES_ROOT, "TypeLib\\" + GuidToString(library->libid));
}

void RemoveClassEntries(RegTree& tree, std::span<const ComClass> classes)
{
  for (const ComClass& cls : classes) {
    tree.Remove(HKEY_CLASSES_ROOT, cls.progId);
    tree.Remove(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(cls.clsid));
  }
}

}  // namespace

HRESULT ModuleGetClassObject(std::span<const ComClass> classes, REFCLSID clsid, REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  for (const ComClass& cls : classes) {
    if (cls.clsid != clsid)
      continue;
    // Does not throw when memory runs out, so the failure reaches the host as a result code.
    auto* factory = new (std::nothrow) CClassFactory(cls);
    if (!factory)
      return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(riid, object);
    // The query took its own reference, so the caller is left as the owner, or the factory is
    // destroyed when it lacks riid.
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ModuleCanUnloadNow()
{
  return ModuleLockCount() == 0 ? S_OK : S_FALSE;
}

void AddServerEntries(RegTree& tree, std::span<const ComClass> classes, const TypeLibraryDefinition* library,
                      const std::filesystem::path& modulePath)
{
  AddLibraryEntries(tree, library, modulePath);
  AddClassEntries(tree, classes, library, modulePath);
}

void RemoveServerEntries(RegTree& tree, std::span<const ComClass> classes, const TypeLibraryDefinition* library)
{
  RemoveLibraryEntries(tree, library);
  RemoveClassEntries(tree, classes);
}

HRESULT UpdateServerRegistry(const std::function<void(RegTree&)>& libraryStep,
                             const std::function<void(RegTree&)>& classesStep)
{
  // Cleared first, so that the text is empty after a success and never tells of an earlier
  // failure.
  SetModuleRegistrationError({});
  // The step that is running; reading and writing the file count as the first.
  HRESULT step = SELFREG_E_TYPELIB;
  try {
    // The lambda changes step by reference, so when an exception arrives below, step still names
    // the stage that threw it.
    RegistryStore(RegistryStore::DefaultPath()).Update([&](RegTree& tree) {
      libraryStep(tree);
      step = SELFREG_E_CLASS;
      classesStep(tree);
      // The tree is written after this lambda returns, and a failed write must not be blamed on
      // the classes.
      step = SELFREG_E_TYPELIB;
      return true;
    });
    return S_OK;
  } catch (const RegistryError& e) {
    SetModuleRegistrationError(e.what());
  } catch (const std::bad_alloc&) {
    // The setter copies into fixed storage, so reporting this needs no memory.
    SetModuleRegistrationError("out of memory");
  }
  return step;
}

HRESULT ModuleRegisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library,
                             const std::filesystem::path& modulePath)
{
  // Passed as two steps instead of one AddServerEntries call, so that a refused name can be traced
  // to the library or to the classes.
  return UpdateServerRegistry([&](RegTree& tree) { AddLibraryEntries(tree, library, modulePath); },
                              [&](RegTree& tree) { AddClassEntries(tree, classes, library, modulePath); });
}

HRESULT ModuleUnregisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library)
{
  return UpdateServerRegistry([&](RegTree& tree) { RemoveLibraryEntries(tree, library); },
                              [&](RegTree& tree) { RemoveClassEntries(tree, classes); });
}

const char* ModuleRegistrationError()
{
  return t_registrationError;
}

void SetModuleRegistrationError(std::string_view reason)
{
  // Leaves room for the terminator. Of 2,000 bytes 1,023 would be kept, but if byte 1,023
  // continues a two-byte character begun at 1,022, the length drops to 1,022 and the whole
  // character is left out.
  std::size_t length = std::min(reason.size(), kErrorCapacity - 1);
  // A cut text ends before a character, never inside its UTF-8 sequence.
  while (length < reason.size() && length > 0 && (static_cast<unsigned char>(reason[length]) & 0xC0) == 0x80)
    --length;
  std::copy_n(reason.data(), length, t_registrationError);
  // For an empty reason nothing was copied, and this terminator alone clears the text.
  t_registrationError[length] = '\0';
}

std::filesystem::path ModulePathOf(const void* address)
{
  Dl_info info{};
  // An empty path tells that no loaded file was found for the address.
  if (!::dladdr(address, &info) || !info.dli_fname)
    return {};
  std::error_code ec;
  const auto path = std::filesystem::canonical(info.dli_fname, ec);
  // Resolving links needs the file to exist. If that fails, say because the file was moved after
  // loading, the name the loader recorded is made absolute instead.
  return ec ? std::filesystem::absolute(info.dli_fname) : path;
}
