#pragma once
// The frame's commands on the drawing a view shows: the basic drawing tools button (33004), which
// ends the tool under way, and the drawing options (40653), which open the drawing's properties.

#include "afx/WinTypes.h"

struct FrameCommandFacts;
class kDrawWndContext;
class kDrawing;

namespace FrameCommands {

// The tool whose availability enables the basic tools button, and the page the options open at.
inline constexpr UINT kOptionsPage = 1044;

// What the basic tools button shows of the diagram editor's drawing (null: none): whether it allows
// the Line tool and the tool of its active layer's pending shape.
void AddEditorDrawingFacts(FrameCommandFacts& facts, kDrawing* drawing);

// 33004: the active layer's tool object ends and the drawing's selection is cleared; false when no
// tool was under way.
bool EndBasicTool(kDrawing& drawing);

// 40653: the drawing's properties sheet over its window at the options page.
void ShowDrawingOptions(kDrawing& drawing, kDrawWndContext* context);

}  // namespace FrameCommands
