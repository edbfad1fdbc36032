#pragma once
// Start-up of the structures: the seams through which the layer's structure tool, the closed
// figure's "Convert to a Structure" and the layer console's samples make walls and structures are
// filled with seWall and scStructure.

// Installs the structure parts of each seam, keeping the other parts as they are.
void InstallStructures();
