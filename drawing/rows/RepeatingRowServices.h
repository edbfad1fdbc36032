#pragma once
// What the scene operations of the control ask of the forms subsystem's repeating rows (fiFormRow,
// FormRowType 10) and text items (fiText): the row that holds an item, and the row operations that
// add, copy, remove and reorder the rows of a form page together with the diagrams their viewports
// show. The forms subsystem installs them at start-up; before that nothing is installed, no item
// has a row and no row takes another.

#include "afx/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class kDrawing;
class kLayer;
class kShape;
struct kParentResources;

struct RepeatingRowServices {
  using RowOperation = std::function<void(kShape& row, const std::shared_ptr<kParentResources>& context)>;

  // formItem::Qry_RepeatRowAnchor: the nearest repeating row of the layer that encloses the item; null
  // when none does.
  std::function<kShape*(kShape& item, kLayer& layer)> repeatRowAnchor;
  // fiFormRow::Qry_CanAddRow: a repeating row whose row count (1907) is below RowOccursMax (1902),
  // or whose RowOccursMax is 0.
  std::function<bool(kShape& row)> canAddRow;
  // fiFormRow::Exec_AppendRow (a new row after the group's last row, with a new empty diagram),
  // Exec_InsertRow (in front of the row), Exec_CloneRow (a copy of the row's items and its diagram)
  // and Exec_DeleteRow (the row and its diagram), in the form page of the context.
  RowOperation appendRow;
  RowOperation insertRow;
  RowOperation cloneRow;
  RowOperation deleteRow;
  // fiFormRow::Exec_MoveRow: one place on (+1) or back (-1), or to the last (+32767) or first
  // (-32767) place, with its diagram; a row already at that end stays.
  std::function<void(kShape& row, const std::shared_ptr<kParentResources>& context, int step)> moveRow;
  // fiFormRow::Exec_ToggleCollapse: folds or unfolds the row.
  RowOperation toggleCollapse;
  // fiFormRow::Qry_LinkedSceneIds: the identifiers of the drawings of the resources' workbook that
  // the viewports of the row and its descendants show.
  std::function<std::vector<DWORD>(kShape& row, kParentResources& resources)> viewedSceneIds;
  // fiFormRow::Qry_AutoAddMode (1912: 10 grows from the first instance's trigger item, 20 from the
  // last instance) and the trigger item of the form drawing, fiFormRow::Qry_LastEditableItemId.
  std::function<int(kShape& row)> autoGrowMode;
  std::function<DWORD(kShape& row, kDrawing& drawing)> triggerItemId;
  // fiFormRow::Exec_StampFirstEdit: after an edit in the row, the row and its parent rows stamp their
  // first-edit time (1910) and fill their empty time-stamp targets (1911), in the context's view.
  RowOperation refreshStamps;
};

// Installs the services and returns the ones they replace.
RepeatingRowServices SetRepeatingRowServices(RepeatingRowServices services);
// The installed services; all empty while none are.
RepeatingRowServices GetRepeatingRowServices();

// The installed answers: null and false while none is installed; the operations then do nothing.
kShape* RepeatRowAnchor(kShape& item, kLayer& layer);
bool RepeatingRowCanAddRow(kShape& row);
void RepeatingRowAppend(kShape& row, const std::shared_ptr<kParentResources>& context);
void RepeatingRowInsert(kShape& row, const std::shared_ptr<kParentResources>& context);
void RepeatingRowClone(kShape& row, const std::shared_ptr<kParentResources>& context);
void RepeatingRowDelete(kShape& row, const std::shared_ptr<kParentResources>& context);
void RepeatingRowMove(kShape& row, const std::shared_ptr<kParentResources>& context, int step);
void RepeatingRowToggleCollapse(kShape& row, const std::shared_ptr<kParentResources>& context);
// None, 0, 0 and nothing while none is installed.
std::vector<DWORD> RepeatingRowViewedScenes(kShape& row, kParentResources& resources);
int RepeatingRowAutoGrowMode(kShape& row);
DWORD RepeatingRowTriggerItem(kShape& row, kDrawing& drawing);
void RepeatingRowRefreshStamps(kShape& row, const std::shared_ptr<kParentResources>& context);
