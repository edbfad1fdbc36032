#pragma once
// Start-up of the custom lists: casebook documents make their collection as a kCustomListColl.

// Installs the new-collection part of g_casebookParts, keeping the other parts as they are.
void InstallCustomLists();
