#pragma once
// What start-up installs of the images: the core's image services answered by the image wrapper, the
// conversion settings of the exports, and the imaging library's one initialisation when the first
// control starts.

struct ModuleHooks;

// Installs the image type of file names, the image and thumbnail factories into the core's image
// services, the conversion settings and the image shape into the image shape's services, and makes the first
// control's start-up initialise the imaging library.
void InstallImages(ModuleHooks& hooks);
