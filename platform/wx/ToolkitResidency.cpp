#include "wx/ToolkitResidency.h"

#include <dlfcn.h>

namespace {
// The toolkit the window layer is built on; its dependencies (GDK among them) stay with it.
constexpr const char* kToolkitLibrary = "libgtk-3.so.0";
}  // namespace

bool KeepToolkitLoaded()
{
  // Loaded already: this only marks it never to be unloaded, and the reference it takes is never given back.
  return dlopen(kToolkitLibrary, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

bool KeepLibraryLoaded(const void* address)
{
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fname)
    return false;
  return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
