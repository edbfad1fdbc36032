#pragma once
// Start-up of the streets: the seams through which lower subsystems make stripe figures are filled.

// Installs the stripe figure maker.
void InstallStreets();
// Whether InstallStreets has run.
bool StreetsInstalled();
