#pragma once
// Start-up of the symbol browser: the diagram editor view makes one browser per layer name as the
// symbol bar's panel, and the layer it activates sets the symbol manager's diagram and layer. The bar
// itself is the shell's (ui/), which start-up installs as the frame's.

#include <functional>

class CSymbolMgr;

// Installs the browser as the view's symbol panel and the manager's diagram and layer as the context
// the view sets; `manager` answers the module's manager, or null while there is none (the view then
// gets no panel and sets nothing).
void InstallSymbolBrowser(std::function<CSymbolMgr*()> manager);
// Whether the installed panel maker and context are the browser's.
bool IsSymbolBrowserInstalled();
