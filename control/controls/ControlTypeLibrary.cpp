/*
 * Parses the embedded type library text on first use and hands out type information by name from
 * that one shared copy.
 */
#include "control/controls/ControlTypeLibrary.h"

#include "com/interfaces/HResult.h"
#include "com/objects/TypeLibrary.h"

#include <memory>

extern const char kQuendaTypeLibrary[];

const CTypeLib* ControlTypeLibrary()
{
  static const std::unique_ptr<const CTypeLib> library = []() -> std::unique_ptr<const CTypeLib> {
    try {
      return std::make_unique<const CTypeLib>(ParseTypeLibrary(kQuendaTypeLibrary));
    } catch (const TypeLibraryError&) {
      // The null is kept too: a failed read is not tried again.
      return nullptr;
    }
  }();
  return library.get();
}

ITypeInfo* ControlTypeInfo(std::string_view name)
{
  const CTypeLib* library = ControlTypeLibrary();
  return library ? library->TypeInfoOfName(name) : nullptr;
}

HRESULT ProvideControlClassInfo(std::string_view name, ITypeInfo** info)
{
  if (!info)
    return E_POINTER;
  *info = ControlTypeInfo(name);
  // The lookup only lends its pointer, so the caller's reference is added here.
  if (!*info)
    return E_FAIL;
  (*info)->AddRef();
  return S_OK;
}
