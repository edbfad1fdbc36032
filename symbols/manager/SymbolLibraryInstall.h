#pragma once
// Start-up of the symbol library's services: the symbol rings of the shapes look their symbols up in
// the catalogue of the manager the module holds and open their documents through it.

#include <functional>

class CSymbolMgr;

// Installs the dictionary look-up and the document opening of the symbol rings; `manager` answers the
// module's manager, or null while there is none (the look-up then finds nothing, no document opens).
void InstallSymbolDictionaryLookup(std::function<CSymbolMgr*()> manager);
