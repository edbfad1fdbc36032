#pragma once
// Start-up of field measurement and print to scale: workbooks print to scale through this
// subsystem's engine.

// Installs the maker of kPrintToScaleEngine through SetPrintToScaleServices.
void InstallPrintToScaleEngine();
// Whether the installed maker is this subsystem's.
bool IsPrintToScaleEngineInstalled();

// Installs kPrtSettingsEx as the casebook's print settings (InstallPrintSettingsTextMaker).
void InstallPrintSettingsText();
// Whether the installed maker makes kPrtSettingsEx.
bool IsPrintSettingsTextInstalled();
