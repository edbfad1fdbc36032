/*
 * Carries out one row operation on a form page, or checks after a value change whether the form
 * should grow. Exec_Do first gathers the document, workbook, drawing and form helper, then follows
 * the repeating-row path for an item with a row key and the dynamic-row path for one without.
 * Repeating rows change through the RepeatingRow functions and end in Exec_AfterRowChange, while
 * dynamic rows change through the form helper and end in a recalculation of the form pages. The
 * growth check adds no row itself but posts a message to the window.
 */
#include "core/app/CAppCommon.h"
#include "core/commands/FormEntryCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/rows/FormRows.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/rows/kFormIndex.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/kBroadcastResources.h"

#include <utility>

namespace cmd_recalc_form_rows {
constexpr WORD kPropInstance = 1906;
constexpr int kGrowFromTrigger = 10;
constexpr int kGrowFromLast = 20;
constexpr const char* kRecalcKey = "RECALC";

// The editor frame of the thread; null without one.
IEditorFrame* Frame()
{
  CAppCommon* app = GetAppCommon();
  return app != nullptr ? app->GetMainWindow() : nullptr;
}
}  // namespace cmd_recalc_form_rows

kCmdRecalcFormRows::kCmdRecalcFormRows(ICmdDrawing* drawing, std::vector<DWORD> path, int operation)
    : kCmd(drawing, std::move(path), 0, {}), m_operation(operation)
{}

int kCmdRecalcFormRows::Exec_Do(kDrawWndContext& context)
{
  kShape* item = Qry_Shape();
  // The cast gives null when the command's drawing is not a kDrawing, which the check below turns
  // into the answer 0.
  auto* drawing = Qry_Drawing() != nullptr ? dynamic_cast<kDrawing*>(&Qry_Drawing()->Qry_Object()) : nullptr;
  ICasebookDocument* document = context.Qry_Document();
  IWorkbook* workbook = context.Qry_Workbook();
  if (item == nullptr || !IsFormItem(*item) || context.Qry_Window() == nullptr || document == nullptr ||
      workbook == nullptr || drawing == nullptr)
    return 0;
  kFormHelper* helper = drawing->GetFormHelper();
  if (helper == nullptr)
    return 0;
  // The frame may be null here, so its later uses test it first.
  auto resources =
      std::make_shared<kParentResources>(document, workbook, drawing, &context, cmd_recalc_form_rows::Frame());
  const std::string key = item->Qry_Property(kPropRowKey);
  if (key.empty()) {
    DynamicRow(*item, *drawing, *helper, *resources);
    return 1;
  }
  kLayer* layer = Qry_Layer();
  kShape* row = layer != nullptr ? layer->Qry_FormRowByKey(key) : nullptr;
  if (row == nullptr)
    return 1;
  const int type = row->Qry_PropertyInt(kPropFormRowType);
  if (type == kRepeatingRowType || type == 0)
    RepeatingRow(*item, *row, *drawing, resources);
  return 1;
}

void kCmdRecalcFormRows::RepeatingRow(kShape& item, kShape& row, kDrawing& drawing,
                                      const std::shared_ptr<kParentResources>& resources)
{
  // Evaluated only when called, so moves and additions ask for the scenes after the row has
  // changed.
  const auto showsScenes = [&row, &resources] { return !RepeatingRowViewedScenes(row, *resources).empty(); };
  switch (m_operation) {
  case kValueChanged: {
    // Read before the stamps are refreshed, so the growth test uses the instance number the row
    // had on entry.
    const int instance = row.Qry_PropertyInt(cmd_recalc_form_rows::kPropInstance);
    RepeatingRowRefreshStamps(row, resources);
    if (resources->windowContext == nullptr || !RepeatingRowCanAddRow(row))
      return;
    // Mode 10 grows only from the trigger item of instance 0, mode 20 from any item of the last
    // instance: instance 2 with a row count of 3 gives 2 + 1 == 3 and posts, with a count of 4 it
    // does not.
    const int mode = RepeatingRowAutoGrowMode(row);
    if ((mode == cmd_recalc_form_rows::kGrowFromTrigger && instance == 0 &&
         item.Qry_Id() == RepeatingRowTriggerItem(row, drawing)) ||
        (mode == cmd_recalc_form_rows::kGrowFromLast && instance + 1 == row.Qry_PropertyInt(kPropRowCount)))
      resources->windowContext->PostMessage(Messages::kAddFormRow, static_cast<WPARAM>(mode), row.Qry_Id());
    return;
  }
  case Commands::kRowMoveUp:
  case Commands::kRowMoveDown:
  case Commands::kRowMoveToTop:
  case Commands::kRowMoveToBottom: {
    const int step = m_operation == Commands::kRowMoveUp      ? -1
                     : m_operation == Commands::kRowMoveDown  ? 1
                     : m_operation == Commands::kRowMoveToTop ? -32767
                                                              : 32767;
    RepeatingRowMove(row, resources, step);
    Exec_AfterRowChange(drawing, resources, showsScenes());
    return;
  }
  case Commands::kRowDelete: {
    // Collected while the row still exists, because the frame is told of each scene before the
    // delete and the follow-up must know whether there were any.
    const std::vector<DWORD> scenes = RepeatingRowViewedScenes(row, *resources);
    if (resources->frame != nullptr)
      for (DWORD scene : scenes)
        resources->frame->SendMessage(Messages::kReplaceShown, drawing.Qry_Id(), scene);
    RepeatingRowDelete(row, resources);
    Exec_AfterRowChange(drawing, resources, !scenes.empty());
    return;
  }
  case Commands::kRowAppend:
  case Commands::kRowInsert:
  case Commands::kRowClone:
    // Only the operations that add a row need room; a refusal returns before the follow-up, since
    // nothing changed.
    if (!RepeatingRowCanAddRow(row))
      return;
    if (m_operation == Commands::kRowAppend)
      RepeatingRowAppend(row, resources);
    else if (m_operation == Commands::kRowInsert)
      RepeatingRowInsert(row, resources);
    else
      RepeatingRowClone(row, resources);
    Exec_AfterRowChange(drawing, resources, showsScenes());
    return;
  case Commands::kRowCollapse:
    RepeatingRowToggleCollapse(row, resources);
    Exec_AfterRowChange(drawing, resources, false);
    return;
  default:
    return;
  }
}

void kCmdRecalcFormRows::DynamicRow(kShape& item, kDrawing& drawing, kFormHelper& helper, kParentResources& resources)
{
  // The rows must be built before they are listed. The list and its count describe the state
  // before the operation.
  helper.Exec_EnsureRowsBuilt();
  std::vector<kFormRowHelper*> rows;
  helper.Qry_BuiltRows(rows);
  const int count = static_cast<int>(rows.size());
  if (m_operation == kValueChanged) {
    const std::string text = item.Qry_Property(kPropDynRowIndex);
    // An item without a row index must not pass for row 0, so empty text becomes -1 and ends the
    // check.
    const int index = text.empty() ? -1 : item.Qry_PropertyInt(kPropDynRowIndex);
    // Only the last counted row grows the form: index 2 passes with a drawing row count of 3,
    // index 1 does not. The bounds on index also ensure that rows is not empty when back() is
    // called.
    if (index < 0 || index >= count || drawing.Qry_PropertyInt(kPropDrawingRowCount) != index + 1 ||
        !helper.Qry_CanAddRow())
      return;
    if (const DWORD button = rows.back()->Qry_RowButton(drawing); button != 0)
      resources.windowContext->PostMessage(Messages::kAddDynamicRow, cmd_recalc_form_rows::kGrowFromLast, button);
    return;
  }
  // The moves and the insert do nothing when this is negative.
  const int row = helper.Qry_RowIndexAt(item.Qry_Bounds().Qry_Center());
  switch (m_operation) {
  case Commands::kDynamicMoveUp:
    if (row >= 1)
      helper.Exec_MoveRow(row, row - 1);
    break;
  case Commands::kDynamicMoveDown:
    if (row >= 0 && row < count - 1)
      helper.Exec_MoveRow(row, row + 1);
    break;
  case Commands::kDynamicDelete:
    helper.Exec_DeleteRow(row);
    resources.workbook->Exec_RecalcFormPages(resources.document);
    {
      // A dynamic delete broadcasts through the drawing itself and then returns, so the shared
      // recalculation at the end does not run a second time.
      kBroadcastResources recalc(resources.windowContext);
      recalc.document = resources.document;
      drawing.Ntfy_broadcast(cmd_recalc_form_rows::kRecalcKey, {}, recalc);
    }
    return;
  case Commands::kDynamicAddAtBottom:
  case Commands::kDynamicInsert:
    if (m_operation == Commands::kDynamicAddAtBottom)
      helper.Exec_AddRow(resources.document, false);
    else if (row >= 0)
      helper.Exec_InsertRow(resources.document, row);
    // The list from before the operation lacks a new row, so it is fetched again to apply the
    // enable rules to that row too.
    rows.clear();
    helper.Qry_BuiltRows(rows);
    for (kFormRowHelper* each : rows)
      each->Exec_ApplyEnableRules(drawing, resources);
    break;
  case Commands::kDynamicMoveToTop:
    if (row >= 1)
      helper.Exec_MoveRow(row, 0);
    break;
  case Commands::kDynamicMoveToBottom: {
    // Skips empty rows from the end. With three rows of which 0 and 1 are filled, last goes from 2
    // to 1 and row 0 moves there; with only row 0 filled, last reaches 0 and nothing moves.
    int last = count - 1;
    while (last > 0 && rows[last]->Qry_IsEmpty(drawing))
      --last;
    if (row >= 0 && last != row && last != 0)
      helper.Exec_MoveRow(row, last);
    break;
  }
  default:
    // An unknown operation leaves before the form pages are recalculated.
    return;
  }
  resources.workbook->Exec_RecalcFormPages(resources.document);
}

void kCmdRecalcFormRows::Exec_AfterRowChange(kDrawing& drawing, const std::shared_ptr<kParentResources>& resources,
                                             bool scenes)
{
  // The path begins with the layer's identifier. The form items are recalculated before the script
  // event and the form pages that follow.
  if (kLayer* layer = drawing.Qry_LayerById(Qry_Path().front()))
    layer->Exec_RecalcFormItems();
  // Emptied before the script event, so that the event does not meet keys gathered before the row
  // change.
  drawing.Qry_FormIndex()->Qry_Keys().clear();
  drawing.Exec_ScriptEvent(kRowChangedScriptEvent, *resources);
  resources->workbook->Exec_RecalcFormPages(resources->document);
  kBroadcastResources recalc(resources->windowContext);
  recalc.document = resources->document;
  // Unlike a dynamic delete, this broadcast goes through the workbook rather than through the one
  // drawing.
  resources->workbook->Ntfy_broadcast(cmd_recalc_form_rows::kRecalcKey, {}, recalc);
  if (scenes && resources->frame != nullptr)
    resources->frame->PostMessage(Messages::kRefreshNavigator, 0, 0);
}
