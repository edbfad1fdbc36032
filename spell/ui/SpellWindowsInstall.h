#pragma once
// Start-up of the spelling windows: the spell manager runs the options sheet through the maker
// installed here.

// Installs the maker of the "Spell Checking Options" sheet in the spelling library's slot.
void InstallSpellWindows();
// Whether the installed maker is this one.
bool AreSpellWindowsInstalled();
