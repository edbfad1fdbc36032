#pragma once
// Start-up of the option pages: the sheet makes the pages of this folder in place of plain ones.

#include "attributes/ui/options/OptionPageFactory.h"

// The page of the template number for the pages this folder builds; null for any other number.
std::unique_ptr<COptionPage> MakeBuiltOptionPage(UINT templateId);
// Installs MakeBuiltOptionPage as the sheet's page factory; returns the factory it replaces.
OptionPageFactory InstallOptionPages();
// Whether the installed factory makes this folder's pages.
bool AreOptionPagesInstalled();
