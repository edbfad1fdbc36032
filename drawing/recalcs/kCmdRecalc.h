#pragma once
// The recalculation commands: derived structure rebuilt after edits. Both kinds here go to the
// machine's recalculation list (Qry_IsRecalc 1), which runs its first recalculation command once
// after the other commands.
//
// kCmdRecalcStreets (path: the street layer's identifier) rebuilds the intersections and curb
// returns of a street layer, and does the same again on undo, so that they follow the restored
// streets.
//
// kCmdRecalcFormRows (path: the form item acted on) carries the row operations of form pages and
// the automatic growth of rows after a value change (operation 1). With a row key (508) on the item
// it acts on the repeating row (fiFormRow, FormRowType 10 or 0) of that key on the path's layer:
//   1 refresh and growth, 40501 up, 40502 down, 40503 delete, 40504 append, 40505 to top, 40506 to
//   bottom, 40507 insert, 40509 collapse or expand, 40510 clone (menu 2612);
// without one on the form's dynamic row whose rectangle holds the item's centre:
//   1 growth check, 40110 up, 40111 down, 40112 delete, 40113 append, 40114 to top, 40115 to the last
//   filled row, 40116 insert (menu 2613).
// It answers 0 when the window context (a window), the document, the workbook, the drawing or its
// form helper is missing, else 1 whatever the operation did. It has no undo action; a machine of
// only a row operation stays out of the undo history (kCmdMachine::Qry_BelongsInHistory).

#include "drawing/commands/kCmd.h"

#include <memory>

class kDrawing;
class kFormHelper;
struct kParentResources;

class kCmdRecalcStreets : public kCmd {
public:
  kCmdRecalcStreets(ICmdDrawing* drawing, DWORD layerId);

  // 0 unless the path's layer is a street layer (kStrtLayer). The edited street the layer reports
  // (Qry_CollectIds) drops its handles; the layer is invalidated, its intersections recalculated
  // with "legacyIsect" = "true" at the drawing's scale, and invalidated with handles.
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override { Exec_Do(context); }
  int Qry_IsRecalc() const override { return 1; }
};

class kCmdRecalcFormRows : public kCmd {
public:
  // The operation after a value change.
  static constexpr int kValueChanged = 1;
  // The script event raised after a repeating-row operation.
  static constexpr int kRowChangedScriptEvent = 9;

  kCmdRecalcFormRows(ICmdDrawing* drawing, std::vector<DWORD> path, int operation);

  int Exec_Do(kDrawWndContext& context) override;
  int Qry_IsRecalc() const override { return 1; }
  // A row operation proper (not the refresh after a value change).
  bool Qry_IsRowOperation() const override { return m_operation != kValueChanged; }
  int Qry_Operation() const { return m_operation; }

private:
  void RepeatingRow(kShape& item, kShape& row, kDrawing& drawing, const std::shared_ptr<kParentResources>& resources);
  void DynamicRow(kShape& item, kDrawing& drawing, kFormHelper& helper, kParentResources& resources);
  // The follow-up of a repeating-row operation: the layer's form items, the form index, script event
  // 9, the form pages, "RECALC", and message 1822 to the frame when `scenes`.
  void Exec_AfterRowChange(kDrawing& drawing, const std::shared_ptr<kParentResources>& resources, bool scenes);

  int m_operation;
};

// Registers the makers of kCmdRecalcStreets (the request's first path identifier) and
// kCmdRecalcFormRows (the request's path and `command` as the operation); the module's start-up
// runs it once.
void RegisterRecalcCmdKinds();
