#pragma once
// The drawing paints the listed members of its layer of that name under the drawing's style; the
// drawing subsystem installs it, and the clipboard copy of shapes paints its bitmap through it.

#include "afx/WinTypes.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <string>
#include <vector>

class IDrawing;
class SDC;

using DrawingMemberPaint =
    std::function<void(IDrawing& drawing, SDC& dc, const std::string& layerName, const std::vector<DWORD>& ids)>;
inline ServiceSlot<DrawingMemberPaint> g_drawingMemberPaint;
