#pragma once
// Start-up of the backstage's pages: the editor frame makes them through its page part.

// Installs the pages built so far as the frame's; the other tabs keep the pages the part made before.
void InstallBackstagePages();
// Whether the installed page maker is this one.
bool AreBackstagePagesInstalled();
