#pragma once
// The recalculation of a form layout after one of its lines was edited (path: the line). With the
// line's placed segment as it was before the edit, the lines whose ends lay on that segment follow
// the line to its new place. Then the layout recalculates and is invalidated with its handles. An
// ordinary command: undone, it runs before the line's own move is taken back, so it sends the lines
// that followed the line back to the line's former place.

#include "drawing/commands/kCmd.h"
#include "geometry/figures/figure/kFigure.h"

#include <memory>

class IFormLayout;
class flLine;
#include <vector>

class kCmdRecalcFormLayout : public kCmd {
public:
  // The former figure may be null: then only the recalculation runs.
  kCmdRecalcFormLayout(ICmdDrawing* drawing, std::vector<DWORD> path, std::unique_ptr<kFigure> formerFigure);

  // 0 unless the path's object is a line whose container is a form layout; else 1.
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;

private:
  // The line and its layout the path names; false when it names no line in a form layout.
  bool Qry_LineInLayout(flLine*& line, IFormLayout*& layout);

  std::unique_ptr<kFigure> m_formerFigure;
};

// Registers the maker of kCmdRecalcFormLayout (the request's path and its former figure, taken
// over); the form layouts' start-up runs it once.
void RegisterFormLayoutCmdKinds();
