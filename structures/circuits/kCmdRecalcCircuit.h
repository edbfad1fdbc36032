#pragma once
// The recalculation command of a circuit after one of its wires was edited (path: the wire). It
// sits on the machine's recalculation list and runs after the edit itself; with the wire's line as
// it was before the edit, the wires whose ends lay on that line follow the wire to its new line.
// Then the circuit recalculates and is invalidated with its handles. Undo runs the same again, so
// that the circuit follows its restored wires.

#include "drawing/commands/kCmd.h"
#include "geometry/figures/figure/kFigure.h"

#include <memory>
#include <vector>

class kCmdRecalcCircuit : public kCmd {
public:
  // The former figure may be null: then only the recalculation runs.
  kCmdRecalcCircuit(ICmdDrawing* drawing, std::vector<DWORD> path, std::unique_ptr<kFigure> formerFigure);

  // 0 unless the path's object is a wire whose container is a circuit; else 1.
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override { Exec_Do(context); }
  int Qry_IsRecalc() const override { return 1; }

private:
  std::unique_ptr<kFigure> m_formerFigure;
};

// Registers the maker of kCmdRecalcCircuit (the request's path and its former figure, taken over);
// the structures' start-up runs it once.
void RegisterCircuitCmdKinds();
