#pragma once
// Start-up of the symbol browser: the editor frame docks the symbol bar in its "Symbols" pane, the
// diagram editor view makes one browser per layer name as the bar's panel, and the layer it activates
// sets the symbol manager's diagram and layer.

#include <functional>
#include <memory>

class CSymbolBar;
class CSymbolMgr;
class IFrameSymbolBar;

// Installs the symbol bar as the frame's, the browser as the view's symbol panel and the manager's
// diagram and layer as the context the view sets; `manager` answers the module's manager, or null
// while there is none (the view then gets no panel and sets nothing).
void InstallSymbolBrowser(std::function<CSymbolMgr*()> manager);
// Whether the installed bar and panel makers are the browser's.
bool IsSymbolBrowserInstalled();
// The frame's part over a symbol bar: what the frame and the diagram editor view ask of the bar, for
// as long as the bar's window lives.
std::unique_ptr<IFrameSymbolBar> MakeSymbolBarPart(CSymbolBar& bar);
