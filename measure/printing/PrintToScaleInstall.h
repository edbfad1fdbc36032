#pragma once
// Start-up of field measurement and print to scale: workbooks print to scale through this
// subsystem's engine.

// Installs the maker of kPrintToScaleEngine through SetPrintToScaleServices.
void InstallPrintToScaleEngine();
// Whether the installed maker is this subsystem's.
bool IsPrintToScaleEngineInstalled();
