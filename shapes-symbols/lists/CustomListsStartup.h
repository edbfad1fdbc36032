#pragma once
// Start-up of the custom lists: casebook documents make their collection as a kCustomListColl.

// Installs the casebook's custom list maker.
void InstallCustomLists();
