#include "structures/formlayout/kCmdRecalcFormLayout.h"

#include "drawing/commands/kCmdKinds.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/feColl.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/formlayout/flLine.h"

kCmdRecalcFormLayout::kCmdRecalcFormLayout(ICmdDrawing* drawing, std::vector<DWORD> path,
                                           std::unique_ptr<kFigure> formerFigure)
    : kCmd(drawing, std::move(path), 0, {}), m_formerFigure(std::move(formerFigure))
{}

bool kCmdRecalcFormLayout::Qry_LineInLayout(flLine*& line, IFormLayout*& layout)
{
  line = dynamic_cast<flLine*>(Qry_Shape());
  layout = dynamic_cast<IFormLayout*>(Qry_Parent());
  return line != nullptr && layout != nullptr;
}

int kCmdRecalcFormLayout::Exec_Do(kDrawWndContext& context)
{
  flLine* line = nullptr;
  IFormLayout* layout = nullptr;
  if (!Qry_LineInLayout(line, layout))
    return 0;
  if (const auto* before = dynamic_cast<const olLn*>(m_formerFigure.get()))
    layout->Qry_FormMembers().Exec_JoinLines(*line, *before);
  layout->Exec_Recalc();
  Exec_InvalidateShape(context, *Qry_Parent());
  return 1;
}

void kCmdRecalcFormLayout::Exec_Undo(kDrawWndContext& context)
{
  flLine* line = nullptr;
  IFormLayout* layout = nullptr;
  if (!Qry_LineInLayout(line, layout))
    return;
  // The line still lies where it was moved to: the lines that met it there follow it back to its
  // former place, as if it were moved from here to there; the command before puts the line back.
  if (const auto* before = dynamic_cast<const olLn*>(m_formerFigure.get())) {
    const olLn now = line->Qry_Line();
    line->SetCentreLine(*before);
    layout->Qry_FormMembers().Exec_JoinLines(*line, now);
    line->SetCentreLine(now);
  }
  layout->Exec_Recalc();
  Exec_InvalidateShape(context, *Qry_Parent());
}

void RegisterFormLayoutCmdKinds()
{
  RegisterCmdKind("kCmdRecalcFormLayout", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdRecalcFormLayout>(drawing, request.path, std::move(request.formerFigure));
  });
}
