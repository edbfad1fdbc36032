#pragma once
// Hands the lower subsystems that read drawings out of other casebook files (symbol rings) the
// module's document loader.

// Installs LoadDrawingDocFromFile, without a message box, as the casebook file loader.
void InstallCasebookFileLoader();
