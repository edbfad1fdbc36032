#pragma once
// Start-up of the line shapes: the seams through which figures, layers, the drawing tools, the symbol
// code and the navigator make line shapes and read their figures are filled with kLnWrap; the
// layer's tape and parking tools make kLnTp and kLnParking; structures make kStructDimLine.

// Installs the line-shape parts of each seam, keeping the other parts as they are.
void InstallLineShapes();
// The structures' dimension-line maker alone: kStructDimLine.
void InstallStructDimLines();
