#pragma once
// Start-up of the ribbon: every editor frame builds its ribbon from RibbonSettings.

// Installs RibbonSettings as the maker of the frames' ribbon settings.
void InstallRibbonSettings();
// Whether the installed maker is this one.
bool IsRibbonSettingsInstalled();
