#pragma once
// Installs the articulated symbol as the maker the layer's symbol path, grouping and the console's
// samples use.

void InstallArticulatedSymbols();
