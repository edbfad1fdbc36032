#pragma once
// "Select Template." and "Erase & Start Over": the drawing's contents replaced by a template the
// user chooses in the template selection dialog (or by a blank drawing of a scene type), as one
// undoable step. The drawing keeps its identity: Label (18), the form group (77, 78), its zeruriz
// name (1003) and display size (1008, 1009) survive the change. Because the whole drawing changes,
// the command keeps whole-drawing snapshots: the one from before the first run for undo, the one
// from after it for redo.

#include "afx/GlobalBlock.h"
#include "drawing/commands/kCmd.h"

#include <memory>
#include <string>

class kDrawing;
struct TemplateChoice;

class kCmdSelectTemplate : public kCmd {
  DECLARE_DYNAMIC(kCmdSelectTemplate)

public:
  // "Select Template."
  static constexpr UINT kTitle = 5601;

  kCmdSelectTemplate(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description);

  // First run: the dialog's choice replaces the drawing's contents; 1 when it did, 0 when the user
  // cancelled or nothing could be loaded (the drawing then keeps its contents). As redo: the after
  // snapshot comes back, 1. Either way the frame's pane is refreshed (1771, 1868) afterwards.
  int Exec_Do(kDrawWndContext& context) override;
  // The before snapshot comes back with the layer that was active (else the first layer) active.
  void Exec_Undo(kDrawWndContext& context) override;

  const GlobalBlock& Qry_Before() const { return m_before; }
  const GlobalBlock& Qry_After() const { return m_after; }

private:
  int Exec_FirstDo(kDrawing& drawing, kDrawWndContext& context);
  int Exec_Redo(kDrawing& drawing, kDrawWndContext& context);
  // The drawing the choice stands for: the chosen file's first drawing (without an empty "Map"
  // layer), the default template's first drawing, or a blank drawing of the scene type; each
  // conformed to the drawing's name. Null when the chosen file gives none.
  static std::unique_ptr<kDrawing> Qry_ChosenDrawing(const std::string& drawingName, const TemplateChoice& choice,
                                                     kDrawWndContext& context);

  GlobalBlock m_before;
  GlobalBlock m_after;
};
