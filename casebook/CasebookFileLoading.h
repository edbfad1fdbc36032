#pragma once
// Hands the lower subsystems that read drawings out of other casebook files (symbol rings) the
// module's document loader, and the globals their zeruriz file loader.

class kGlobals;

// Installs LoadDrawingDocFromFile, without a message box, as the casebook file loader.
void InstallCasebookFileLoader();
// Installs LoadZerurizFromFile as the globals' zeruriz file loader; the loader logs what does not
// load.
void InstallZerurizFileLoader(kGlobals& globals);
