#pragma once
// Installs the shadow line and the linear symbol behind the symbol seams: a layer's line symbols
// are built from them.

void InstallLinearSymbols();
