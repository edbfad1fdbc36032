/*
 * Turns clicks in a fixed table of drawing tools into commands posted to the owner window, and
 * tracks which buttons look checked. A click changes the checked set at once, ahead of the
 * drawing, because the posted command is handled later. Ntfy_Idle then rebuilds the set from the
 * drawing's active tool, which has the last word.
 */
#include "images/ui/tools/ImageAnnotationTools.h"

#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"

#include <algorithm>

namespace {

// The highlighter draws connected lines; its text is the highlighter's own string.
constexpr UINT kHighlighterText = 33828;

}  // namespace

ImageAnnotationTools::ImageAnnotationTools(IWindowDrawing& drawing, TargetId owner) : m_drawing(drawing), m_owner(owner)
{}

const std::vector<AnnotationTool>& ImageAnnotationTools::Tools()
{
  // Built on the first call and kept for the program's run, so callers may hold the returned
  // reference.
  static const std::vector<AnnotationTool> tools = {
      {Commands::kCalloutTool, 3042, Commands::kCalloutTool},
      {Commands::kConnectedLinesTool, 3043, kHighlighterText},
      {Commands::kBlastCraterTool, 3054, Commands::kBlastCraterTool},
      {Commands::kStarTool, 3056, Commands::kStarTool},
      {Commands::kTextBoxTool, 3045, Commands::kTextBoxTool},
      {Commands::kLineTool, 3040, Commands::kLineTool},
      {Commands::kArcTool, 3041, Commands::kArcTool},
      {Commands::kSquareTool, 3044, Commands::kSquareTool},
      {Commands::kRectangleTool, 3045, Commands::kRectangleTool},
      {Commands::kCircleTool, 3046, Commands::kCircleTool},
      {Commands::kEllipseTool, 3047, Commands::kEllipseTool},
  };
  return tools;
}

std::string ImageAnnotationTools::ButtonText(const AnnotationTool& tool)
{
  const std::string text = LoadResString(tool.textString);
  // Without a line break find gives npos and substr returns the whole string; "Star\nDraws a star"
  // gives "Star".
  return text.substr(0, text.find('\n'));
}

bool ImageAnnotationTools::Ntfy_Clicked(UINT command)
{
  const auto& tools = Tools();
  // A command outside the table is refused before anything is posted or checked.
  if (std::none_of(tools.begin(), tools.end(),
                   [command](const AnnotationTool& tool) { return tool.command == command; }))
    return false;
  if (CurrentTool() == command) {
    // A second click on the current tool puts it down; its button unchecks as the click left it.
    m_checked.erase(command);
    PostMessage(m_owner, Messages::kCommandWithParameter, Commands::kSelectionPointer, 0);
    return true;
  }
  // The tool chosen before stays in the set as well until the next Ntfy_Idle, which keeps just the
  // current one.
  m_checked.insert(command);
  PostMessage(m_owner, Messages::kCommandWithParameter, command, 1);
  return true;
}

void ImageAnnotationTools::Ntfy_Idle()
{
  const UINT current = CurrentTool();
  // Clearing first leaves the set empty when the current tool is not in the table.
  m_checked.clear();
  for (const AnnotationTool& tool : Tools())
    if (tool.command == current)
      m_checked.insert(tool.command);
}

UINT ImageAnnotationTools::CurrentTool() const
{
  IWindowDrawing::ActiveTool tool;
  return m_drawing.Qry_ActiveTool(tool) ? tool.command : 0;
}
