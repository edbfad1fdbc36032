#pragma once
// Hands the lower subsystems that read drawings out of other casebook files (symbol rings) the
// module's document loader, the globals their zeruriz file loader, and casebooks the globals' zeruriz
// list.

class kGlobals;

// Installs LoadDrawingDocFromFile, without a message box, as the casebook file loader.
void InstallCasebookFileLoader();
// Installs LoadZerurizFromFile as the globals' zeruriz file loader; the loader logs what does not
// load.
void InstallZerurizFileLoader(kGlobals& globals);
// Makes the current globals' zeruriz cache the list where casebooks find their zeruriz; none while
// there are no current globals.
void InstallZerurizList();
