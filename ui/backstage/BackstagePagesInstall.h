#pragma once
// Start-up of the backstage's pages: the editor frame makes them through its page part.

// Installs the pages built so far as the frame's; the other tabs keep the pages the part made before.
void InstallBackstagePages();
// Whether the installed page maker is this one.
bool AreBackstagePagesInstalled();
// Whether an editor frame built now (the toolkit started when it does not run) carries the four pages
// of the shell in its backstage; the pages' layouts come from the current language library.
bool FrameBackstageCarriesTheFourPages();
