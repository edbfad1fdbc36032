#pragma once
// Start-up of the streets: the seams through which lower subsystems make stripe figures and reach
// streets are filled.

// Installs the stripe figure maker and the street shape behind the drawing's street services, the
// street tool, the drop snapping and the layer's street list.
void InstallStreets();
// Whether InstallStreets has run.
bool StreetsInstalled();
