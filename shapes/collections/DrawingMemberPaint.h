#pragma once
// The drawing paints the listed members of its layer of that name under the drawing's style; the
// drawing subsystem installs it, and the clipboard copy of shapes paints its bitmap through it.

#include "afx/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class IDrawing;
class SDC;

using DrawingMemberPaint =
    std::function<void(IDrawing& drawing, SDC& dc, const std::string& layerName, const std::vector<DWORD>& ids)>;
// Installs the services and returns the ones they replace.
DrawingMemberPaint SetDrawingMemberPaint(DrawingMemberPaint services);
// The installed services; empty while none are.
DrawingMemberPaint GetDrawingMemberPaint();
// Paints the members through the installed paint; nothing while none is installed.
void PaintDrawingMembers(IDrawing& drawing, SDC& dc, const std::string& layerName, const std::vector<DWORD>& ids);
