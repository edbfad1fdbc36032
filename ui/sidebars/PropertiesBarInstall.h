#pragma once
// Start-up of the properties side bar: the editor frame docks it along its bottom and drives it
// through its frame part.

#include "afx/WinTypes.h"

#include <memory>

class CPropertiesBar;
class ICasebookDocument;
class IFramePropertiesBar;
class kDrawWndContext;

// Installs the properties bar as the frame's.
void InstallPropertiesBar();
// Whether the installed bar maker is this one.
bool IsPropertiesBarInstalled();
// The frame's part over a properties bar: what the frame asks of the bar, for as long as the bar's
// window lives. The drawing window's context comes from the frame's diagram editor view.
std::unique_ptr<IFramePropertiesBar> MakePropertiesBarPart(CPropertiesBar& bar);
// The panel kind the installed bar shows, in a frame of its own, for the selection of the document's
// drawing; 0 when it shows none or no bar can be made.
UINT PanelKindShownFor(ICasebookDocument& document, DWORD drawingId, kDrawWndContext& context);
