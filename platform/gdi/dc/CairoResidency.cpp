#include "gdi/dc/CairoResidency.h"

#include <cairo.h>
#include <dlfcn.h>

bool KeepCairoLoaded()
{
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&cairo_create), &info) || !info.dli_fname)
    return false;
  // Loaded already: this only marks it never to be unloaded, and the reference it takes is never given back.
  return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
