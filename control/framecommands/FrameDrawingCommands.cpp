/*
 * Connects the basic tools button and the options command to a drawing. Both the button's facts
 * and EndBasicTool take a pending shape on the active layer as the sign of a running tool.
 */
#include "control/framecommands/FrameDrawingCommands.h"

#include "control/framecommands/FrameCommands.h"
#include "core/commands/DrawingCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <string>

namespace FrameCommands {

void AddEditorDrawingFacts(FrameCommandFacts& facts, kDrawing* drawing)
{
  // Cleared first, so facts filled for an earlier drawing do not survive when there is none now.
  facts.basicToolsAllowed = false;
  facts.selectionType = 0;
  if (!drawing)
    return;
  std::string text;
  facts.basicToolsAllowed = drawing->Qry_CommandEnabled(Commands::kLineTool, text);
  if (const kLayer* layer = drawing->Qry_ActiveLayer(); layer && layer->Qry_PendingShape())
    facts.selectionType = static_cast<UINT>(layer->Qry_PendingTool());
}

bool EndBasicTool(kDrawing& drawing)
{
  const kLayer* layer = drawing.Qry_ActiveLayer();
  // Leaving here keeps an ordinary selection intact when no tool is running.
  if (!layer || !layer->Qry_PendingShape())
    return false;
  // The pending shape is the tool's object: letting it go ends the tool.
  drawing.Exec_ClearSelection();
  return true;
}

void ShowDrawingOptions(kDrawing& drawing, kDrawWndContext* context)
{
  drawing.Exec_PropertiesDialog(context ? context->Qry_Window() : nullptr, context, kOptionsPage);
}

}  // namespace FrameCommands
