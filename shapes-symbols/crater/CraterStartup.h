#pragma once
// Start-up of the crater: the layer's crater tool and the console's sample make kCrater.

// Installs the crater maker of the drawing tools' seam, keeping its other parts as they are.
void InstallCraters();
