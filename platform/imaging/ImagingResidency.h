#pragma once
// GraphicsMagick and the libraries it brings (the OpenMP runtime, the HEIF and H.265 decoders) allocate
// process-wide state in their load constructors and never free it. A module that brings them into a host
// would orphan that state at every unload, so the module keeps GraphicsMagick loaded until the process
// ends instead; its dependencies stay with it.

// Makes GraphicsMagick stay loaded when everything that loaded it is unloaded; false when it cannot be
// pinned.
bool KeepImagingLoaded();
