#pragma once
// Start-up of the spelling windows: the spell manager runs the options sheet through the maker
// installed here, and the spell-checking edit controls open the spell check dialog installed here.

// Installs the maker of the "Spell Checking Options" sheet in the spelling library's slot.
void InstallSpellWindows();
// Whether the installed maker is this one.
bool AreSpellWindowsInstalled();

// Installs the "Spelling" dialog in the edit controls' spell dialog slot.
void InstallSpellCheckDialog();
// Whether the installed dialog is this one.
bool IsSpellCheckDialogInstalled();
