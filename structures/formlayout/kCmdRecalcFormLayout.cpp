#include "structures/formlayout/kCmdRecalcFormLayout.h"

#include "drawing/commands/kCmdKinds.h"
#include "geometry/figures/olLn.h"
#include "shapes/collections/feColl.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/formlayout/flLine.h"

kCmdRecalcFormLayout::kCmdRecalcFormLayout(ICmdDrawing* drawing, std::vector<DWORD> path,
                                           std::unique_ptr<kFigure> formerFigure)
    : kCmd(drawing, std::move(path), 0, {}), m_formerFigure(std::move(formerFigure))
{}

int kCmdRecalcFormLayout::Exec_Do(kDrawWndContext& context)
{
  auto* line = dynamic_cast<flLine*>(Qry_Shape());
  kShape* container = Qry_Parent();
  auto* layout = dynamic_cast<IFormLayout*>(container);
  if (line == nullptr || layout == nullptr)
    return 0;
  if (const auto* before = dynamic_cast<const olLn*>(m_formerFigure.get()))
    layout->Qry_FormMembers().Exec_JoinLines(*line, *before);
  layout->Exec_Recalc();
  Exec_InvalidateShape(context, *container);
  return 1;
}

void RegisterFormLayoutCmdKinds()
{
  RegisterCmdKind("kCmdRecalcFormLayout", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdRecalcFormLayout>(drawing, request.path, std::move(request.formerFigure));
  });
}
