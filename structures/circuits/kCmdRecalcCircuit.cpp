/*
 * Carries a wire's edit over to its circuit. Exec_Do takes the wire and its container from the
 * path, joins neighbouring wires while the former line is known, then recalculates. Registration
 * lets a request build the command by name.
 */
#include "structures/circuits/kCmdRecalcCircuit.h"

#include "drawing/commands/kCmdKinds.h"
#include "geometry/figures/outline/olLn.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"

kCmdRecalcCircuit::kCmdRecalcCircuit(ICmdDrawing* drawing, std::vector<DWORD> path,
                                     std::unique_ptr<kFigure> formerFigure)
    : kCmd(drawing, std::move(path), 0, {}), m_formerFigure(std::move(formerFigure))
{}

int kCmdRecalcCircuit::Exec_Do(kDrawWndContext& context)
{
  auto* wire = dynamic_cast<ceWire*>(Qry_Shape());
  auto* circuit = dynamic_cast<kCircuit*>(Qry_Parent());
  if (wire == nullptr || circuit == nullptr)
    return 0;
  // A former figure that is no olLn skips the joining just as a null one does.
  if (const auto* before = dynamic_cast<const olLn*>(m_formerFigure.get()))
    circuit->Qry_Members().Exec_JoinWires(*wire, *before);
  circuit->Exec_Recalc();
  Exec_InvalidateShape(context, *circuit);
  return 1;
}

void RegisterCircuitCmdKinds()
{
  RegisterCmdKind("kCmdRecalcCircuit", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdRecalcCircuit>(drawing, request.path, std::move(request.formerFigure));
  });
}
