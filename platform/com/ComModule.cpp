/*
 * Serves a module's class table: hands out class factories, writes and removes registry entries,
 * and reports whether the module may unload. A lookup by CLSID wraps the matching table entry in a
 * factory, whose CreateInstance calls that entry's create function and asks the new object for the
 * wanted interface. Registration and removal walk the same kind of table and build their key names
 * from the same identifiers, so a change to the key layout in one needs the matching change in the
 * other.
 */
#include "com/ComModule.h"

#include "com/CComObject.h"
#include "com/GuidText.h"
#include "com/HResult.h"
#include "com/IClassFactory.h"
#include "com/ModuleLock.h"
#include "com/TypeLibrary.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"

#include <dlfcn.h>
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
    // An exception must not cross the binary interface, so a throw counts like a null result and
    // becomes E_OUTOFMEMORY.
    try {
      created = class_.create();
    } catch (...) {
      created = nullptr;
    }
    if (!created)
      return E_OUTOFMEMORY;
    const HRESULT hr = created->QueryInterface(riid, object);
    // Drops the reference from creation: on success the caller's own keeps the object alive, on
    // failure none is left.
    created->Release();
    return hr;
  }

  HRESULT LockServer(BOOL lock) override
  {
    if (lock)
      ModuleLock();
    else
      ModuleUnlock();
    return S_OK;
  }

private:
  // Refers to the caller's table entry, so the class table must outlive each factory made from it.
  const ComClass& class_;
};

// Sets the default value (name empty) or a named value of HKCR\path, creating the key.
bool SetText(const std::string& path, const std::string& name, const std::string& value)
{
  CRegKey key;
  return key.Create(HKEY_CLASSES_ROOT, path) == ERROR_SUCCESS && key.SetStringValue(name, value) == ERROR_SUCCESS;
}

bool DeleteTree(const std::string& parent, const std::string& child)
{
  CRegKey key;
  const LONG opened = key.Open(HKEY_CLASSES_ROOT, parent);
  // Without the parent there is nothing to delete, which counts as success, as does a missing
  // child below; other errors fail.
  if (opened == ERROR_FILE_NOT_FOUND)
    return true;
  if (opened != ERROR_SUCCESS)
    return false;
  const LONG result = key.RecurseDeleteKey(child);
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

std::string VersionText(const TypeLibraryDefinition& library)
{
  return std::to_string(library.major) + "." + std::to_string(library.minor);
}

}  // namespace

HRESULT ModuleGetClassObject(std::span<const ComClass> classes, REFCLSID clsid, REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  // The first match decides, so a duplicate CLSID further down is never reached.
  for (const ComClass& cls : classes) {
    if (cls.clsid != clsid)
      continue;
    auto* factory = new (std::nothrow) CClassFactory(cls);
    if (!factory)
      return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(riid, object);
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ModuleCanUnloadNow()
{
  return ModuleLockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT ModuleRegisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library,
                             const std::filesystem::path& modulePath)
{
  const std::string path = modulePath.string();
  if (library) {
    const std::string key = "TypeLib\\" + GuidToString(library->libid) + "\\" + VersionText(*library);
    // The && chains stop at the first failed write; entries written before it stay in the
    // registry.
    const bool ok = SetText(key, "", library->help.empty() ? library->name : library->help) &&
                    SetText(key + "\\0\\linux", "", path) && SetText(key + "\\FLAGS", "", "0") &&
                    SetText(key + "\\HELPDIR", "", modulePath.parent_path().string());
    if (!ok)
      return SELFREG_E_TYPELIB;
  }
  for (const ComClass& cls : classes) {
    const std::string clsid = GuidToString(cls.clsid);
    const std::string key = "CLSID\\" + clsid;
    bool ok = SetText(cls.progId, "", cls.typeName) && SetText(std::string(cls.progId) + "\\CLSID", "", clsid) &&
              SetText(key, "", cls.typeName) && SetText(key + "\\ProgID", "", cls.progId) &&
              SetText(key + "\\InprocServer32", "", path) &&
              SetText(key + "\\InprocServer32", "ThreadingModel", "Apartment");
    // ok is tested first so that these writes cannot hide an earlier failure.
    if (ok && library)
      ok = SetText(key + "\\TypeLib", "", GuidToString(library->libid)) &&
           SetText(key + "\\Version", "", VersionText(*library));
    // The plain MiscStatus stays 0, and the class's own bits go under its subkey 1.
    if (ok && cls.control)
      ok = SetText(key + "\\Control", "", "") && SetText(key + "\\MiscStatus", "", "0") &&
           SetText(key + "\\MiscStatus\\1", "", std::to_string(cls.miscStatus)) &&
           SetText(key + "\\ToolboxBitmap32", "", path + ", " + std::to_string(cls.toolboxBitmap));
    if (!ok)
      return SELFREG_E_CLASS;
  }
  return S_OK;
}

HRESULT ModuleUnregisterServer(std::span<const ComClass> classes, const TypeLibraryDefinition* library)
{
  // Goes by the identifier alone, one level above the version key that registration writes.
  if (library && !DeleteTree("TypeLib", GuidToString(library->libid)))
    return SELFREG_E_TYPELIB;
  for (const ComClass& cls : classes)
    if (!DeleteTree("", cls.progId) || !DeleteTree("CLSID", GuidToString(cls.clsid)))
      return SELFREG_E_CLASS;
  return S_OK;
}

std::filesystem::path ModulePathOf(const void* address)
{
  Dl_info info{};
  if (!::dladdr(address, &info) || !info.dli_fname)
    return {};
  std::error_code ec;
  // Resolves symbolic links and relative names; when that fails, the name is only made absolute.
  const auto path = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::filesystem::absolute(info.dli_fname) : path;
}
