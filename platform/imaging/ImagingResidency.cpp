#include "imaging/ImagingResidency.h"

#include <Magick++/Include.h>
#include <dlfcn.h>

bool KeepImagingLoaded()
{
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&MagickLib::InitializeMagick), &info) || !info.dli_fname)
    return false;
  // Loaded already: this only marks it never to be unloaded, and the reference it takes is never given back.
  return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
