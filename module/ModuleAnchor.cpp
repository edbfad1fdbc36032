// The control module's own translation unit; everything else comes from the linked libraries.

#include "gdi/dc/CairoResidency.h"
#include "imaging/ImagingResidency.h"
#include "wx/ToolkitResidency.h"

namespace {

// Once the module has brought cairo, GTK and GraphicsMagick into the host, they stay for the life of the
// process, so that unloading the module orphans none of their process-wide state.
__attribute__((constructor)) void KeepDrawingLibraryLoaded()
{
  KeepCairoLoaded();
  KeepToolkitLoaded();
  KeepImagingLoaded();
}

}  // namespace
