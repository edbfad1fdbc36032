#pragma once
// Start-up of the symbol library's services: the symbol rings of the shapes look their symbols up in
// the catalogue of the manager the module holds.

#include <functional>

class CSymbolMgr;

// Installs the dictionary look-up of the symbol rings; `manager` answers the module's manager, or null
// while there is none (the look-up then finds nothing).
void InstallSymbolDictionaryLookup(std::function<CSymbolMgr*()> manager);
