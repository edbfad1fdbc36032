#pragma once
// Start-up of the symbol bar: the editor frame docks it in its "Symbols" pane, where the diagram editor
// view hands it the panel of its active layer.

#include <memory>

class CSymbolBar;
class IFrameSymbolBar;

// Installs the symbol bar as the frame's.
void InstallSymbolBar();
// Whether the installed bar maker is this one.
bool IsSymbolBarInstalled();
// The frame's part over a symbol bar: what the frame and the diagram editor view ask of the bar, for
// as long as the bar's window lives.
std::unique_ptr<IFrameSymbolBar> MakeSymbolBarPart(CSymbolBar& bar);
