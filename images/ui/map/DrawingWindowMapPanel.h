#pragma once
// The map acquisition panel's view of a drawing window of the diagram editor: the window's drawing,
// context and casebook, the drawing's "Map" layer and options sheet, and the editor frame the window
// lies in.

#include "images/ui/map/IMapPanelWindow.h"

#include <memory>

class kDrawingEditWnd;

std::unique_ptr<IMapPanelWindow> MakeDrawingWindowMapPanel(kDrawingEditWnd& window);
