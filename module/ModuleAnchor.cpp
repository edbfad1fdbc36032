// The control module's own translation unit; everything else comes from the linked libraries.

#include "gdi/CairoResidency.h"

namespace {

// Once the module has brought cairo into the host, cairo stays for the life of the process, so that
// unloading the module orphans none of cairo's process-wide caches.
__attribute__((constructor)) void KeepDrawingLibraryLoaded()
{
  KeepCairoLoaded();
}

}  // namespace
