/*
 * Carries out the commands that add, delete, move, fold, save and load rows. Row changes go
 * through Exec_Rebuild, which leaves and frees the entry items, sends the code to the drawing as a
 * shape attribute event, builds new items and returns what it noted about the old ones.
 * Qry_FocusAfter turns that record into an index, and Exec_PlaceFocus posts an enter for it.
 * Loading remembered rows follows its own sequence in Exec_RowMemory. Entry item pointers don't
 * survive a rebuild, so ids, paths and row objects are carried across it instead.
 */
#include "forms/entry/FormEntryRowCommands.h"

#include "afx/MessageBox.h"
#include "afx/MessageTarget.h"
#include "core/app/CAppCommon.h"
#include "core/commands/FormEntryCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/rows/kFormIndex.h"
#include "drawing/rows/kFormRowHelper.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/IRowCommandWindow.h"
#include "forms/entry/feBtn.h"
#include "forms/entry/feItem.h"
#include "forms/rows/CRowKey.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>

using namespace row_commands;

namespace {
constexpr const char* kRowAttribute = "FORMROW";
constexpr const char* kEntryLayer = "Form Entry";
constexpr int kRowManagementEvent = 9;

bool IsFormRowMove(UINT code)
{
  return code == Commands::kRowMoveUp || code == Commands::kRowMoveDown || code == Commands::kRowMoveToTop ||
         code == Commands::kRowMoveToBottom;
}

bool IsDynamicRowMove(UINT code)
{
  return code == Commands::kDynamicMoveUp || code == Commands::kDynamicMoveDown ||
         code == Commands::kDynamicMoveToTop || code == Commands::kDynamicMoveToBottom;
}

bool AddsFormRow(UINT code)
{
  return code == Commands::kRowAppend || code == Commands::kRowInsert || code == Commands::kRowClone;
}

// The wait cursor for the life of the scope.
class BusyScope {
public:
  explicit BusyScope(IRowCommandWindow& window) : m_window(window) { m_window.Exec_ShowBusy(true); }
  // Resets the cursor on every way out of the scope, including the early return after a save in
  // Exec_RowMemory.
  ~BusyScope() { m_window.Exec_ShowBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

private:
  IRowCommandWindow& m_window;
};
}  // namespace

void FormEntryRowCommands::Exec_Command(UINT command)
{
  // The target is read before the command runs, because Exec_LeaveAll resets it to -1 during the
  // rebuild.
  const int target = m_window.Items().Qry_TargetIndex();
  if (IsDynamicRowCommand(command))
    Exec_DynamicRowCommand(target, command);
  else if (IsFormRowCommand(command))
    Exec_FormRowCommand(target, command);
}

void FormEntryRowCommands::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  FormEntryItems& items = m_window.Items();
  const auto index = static_cast<int>(wParam);
  switch (msg) {
  case Messages::kAddDynamicRow: {
    // The first entry item of the form item named by lParam.
    int target = -1;
    for (int at = 0; at < items.Qry_Count() && target < 0; ++at)
      if (items.Qry_Item(at)->Qry_ItemId() == static_cast<DWORD>(lParam))
        target = at;
    // With no matching item target is still -1, and Exec_DynamicRowCommand returns without
    // changing anything.
    Exec_DynamicRowCommand(target, Commands::kDynamicAutoAdd);
    break;
  }
  case Messages::kAddFormRow: {
    // The entry item bound to the row lParam names.
    int target = -1;
    for (int at = 0; at < items.Qry_Count() && target < 0; ++at)
      if (items.Qry_Item(at)->Qry_RowId() == static_cast<int>(lParam))
        target = at;
    // Enters queued so far hold indexes into the present list, which the command may replace, so
    // they are dropped first.
    items.DropQueuedEnters();
    // Here wParam is a mode, not an item index: kAddRowFocusNew inserts a row and moves the focus
    // into it, while any other value appends one and leaves the focus to be found by its old path.
    Exec_FormRowCommand(target,
                        wParam == form_entry::kAddRowFocusNew ? Commands::kRowInsert : Commands::kRowAutoAppend);
    break;
  }
  case Messages::kCollapseRow:
    Exec_CollapseRow(index);
    break;
  case Messages::kAppendRow:
    Exec_FormRowCommand(index, Commands::kRowAppend);
    break;
  case Messages::kCloneRow:
    Exec_FormRowCommand(index, Commands::kRowClone);
    break;
  case Messages::kDeleteRow:
    Exec_FormRowCommand(index, Commands::kRowDelete);
    break;
  case Messages::kRememberRow:
  case Messages::kLoadRow:
    Exec_RowMemory(index, msg == Messages::kRememberRow);
    break;
  default:
    break;
  }
}

void FormEntryRowCommands::Exec_DynamicRowCommand(int target, UINT command)
{
  const feItem* item = m_window.Items().Qry_Item(target);
  kDrawing* drawing = m_window.EntryWindow().Qry_Drawing();
  if (item == nullptr || drawing == nullptr)
    return;
  // The id is copied because item is deleted inside Exec_Rebuild. Below, the moves are recognised
  // by the code sent, but adding at the bottom by the command as it was given.
  const DWORD targetId = item->Qry_ItemId();
  const UINT code = Qry_SentCode(command);
  const Before before = Exec_Rebuild(item->Qry_IdPath(), code);
  const std::vector<EntryFacts> entries = Qry_EntryFacts();
  int found = -1;
  if (IsDynamicRowMove(code)) {
    // The moved row is known by its menu button, the target; its first field takes the focus.
    std::vector<kFormRowHelper*> rows;
    if (kFormHelper* helper = drawing->GetFormHelper())
      helper->Qry_Rows(rows);
    // A target id of 0 matches no row, not even one whose button id is 0 as well.
    const auto moved = std::ranges::find_if(
        rows, [&](kFormRowHelper* row) { return targetId != 0 && row->Qry_RowButton(*drawing) == targetId; });
    if (moved != rows.end())
      found = Qry_IndexOfItem(entries, (*moved)->Qry_FirstField(*drawing));
  } else if (command == Commands::kDynamicAddAtBottom) {
    found = Qry_FirstNewItem(entries, before.ids);
  }
  // Queued enters are kept here. When the request came from Exec_RunQueuedRowRequests, that method
  // drops the enter posted here, and the leave it serves picks the next item.
  Exec_PlaceFocus(Qry_FocusAfter(before, found), false);
}

void FormEntryRowCommands::Exec_FormRowCommand(int target, UINT command)
{
  const feItem* item = m_window.Items().Qry_Item(target);
  kDrawing* drawing = m_window.EntryWindow().Qry_Drawing();
  if (item == nullptr || drawing == nullptr)
    return;
  std::vector<DWORD> path = item->Qry_IdPath();
  // A button bound to a row acts on the row.
  if (const int rowId = item->Qry_RowId(); rowId != 0 && !path.empty())
    path.back() = static_cast<DWORD>(rowId);
  auto* row = dynamic_cast<fiFormRow*>(item->Qry_RowItem());
  // Rows are known by object, not by id: a moved row's shapes are issued new ids.
  const kShape* nextRow = nullptr;
  if (command == Commands::kRowDelete && row != nullptr) {
    // The question is asked while the entry items are still in place, so a No leaves the page as
    // it was. An empty row is deleted without asking.
    if (!drawing->Qry_RowIsEmpty(*row) && !Ask(*row, kAskDeleteFilledRow))
      return;
    // The instance after the deleted one takes the focus, or the one before it when it was the last.
    if (const kLayer* entry = drawing->Qry_Layer(kEntryLayer)) {
      // In a group of A, B and C, deleting B picks C, deleting C picks B, and a sole instance
      // leaves nextRow null. The group is read now because the neighbours can't be found from the
      // row once it is deleted.
      const std::vector<kShape*> group = row->Qry_InstanceGroup(*entry);
      if (const auto at = std::ranges::find(group, static_cast<kShape*>(row)); at != group.end()) {
        if (at + 1 != group.end())
          nextRow = *(at + 1);
        else if (at != group.begin())
          nextRow = *(at - 1);
      }
    }
  }
  const UINT code = Qry_SentCode(command);
  // The window count needs the present items, so it is taken before Exec_Rebuild frees them. A
  // refusal returns here with nothing left or changed.
  if (AddsFormRow(code) && !Qry_RoomForRow(Qry_WindowOwningItems())) {
    if (CAppCommon* app = GetAppCommon())
      app->ShowMessage(kNoMoreRowsText, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const Before before = Exec_Rebuild(path, code);
  // An automatic append keeps found at -1, so Qry_FocusAfter looks for the item that had the focus
  // before. The row pointers may be stale by now, which is why they go through Qry_RowEntryIndex
  // and are not used directly.
  int found = -1;
  if (code == Commands::kRowDelete)
    found = Qry_RowEntryIndex(*drawing, nextRow);
  else if (IsFormRowMove(code))
    found = Qry_RowEntryIndex(*drawing, row);
  else if (AddsFormRow(code) && command != Commands::kRowAutoAppend)
    found = Qry_FirstNewItem(Qry_EntryFacts(), before.ids);
  Exec_PlaceFocus(Qry_FocusAfter(before, found), true);
}

void FormEntryRowCommands::Exec_CollapseRow(int index)
{
  feItem* item = m_window.Items().Qry_Item(index);
  kDrawing* drawing = m_window.EntryWindow().Qry_Drawing();
  if (item == nullptr || drawing == nullptr)
    return;
  std::vector<DWORD> path = item->Qry_IdPath();
  // Only a feBtn supplies a key; for other items the key stays empty and the path is used
  // unchanged.
  const formItem* button = dynamic_cast<feBtn*>(item) != nullptr ? item->Qry_FormItem() : nullptr;
  const std::string key = button != nullptr ? button->Qry_Property(formItem::kPropRowKey) : std::string();
  // An empty key gives null without a search, so a missing parent or child key never matches an
  // item.
  const auto rowOfKey = [drawing](const CRowKey& rowKey) {
    return rowKey.IsEmpty()
               ? nullptr
               : drawing->Qry_FormItemByProperty(RUNTIME_CLASS(fiFormRow), formItem::kPropRowKey, rowKey.ToString());
  };
  if (!key.empty() && rowOfKey(CRowKey(key)) != nullptr && !path.empty()) {
    // The button folds the row around its own, unless its own row has a summary row to stay open.
    const kShape* summary = rowOfKey(CRowKey(key).GetFirstChildKey());
    const kShape* parent = rowOfKey(CRowKey(key).GetParentKey());
    if ((summary == nullptr || summary->Qry_PropertyInt(formItem::kPropRowType) != fiFormRow::kSummaryRow) &&
        parent != nullptr)
      path.back() = parent->Qry_Id();
  }
  // The returned record is not used, so no item is entered after a fold and the focus stays at -1.
  Exec_Rebuild(path, Commands::kRowCollapse);
}

void FormEntryRowCommands::Exec_RowMemory(int index, bool saving)
{
  IFormEntryWindow& window = m_window.EntryWindow();
  kDrawing* drawing = window.Qry_Drawing();
  kDrawWndContext* context = window.Qry_Context();
  ICasebookDocument* document = context != nullptr ? context->Qry_Document() : nullptr;
  const feItem* button = m_window.Items().Qry_Item(index);
  kLayer* entry = drawing != nullptr ? drawing->Qry_Layer(kEntryLayer) : nullptr;
  if (document == nullptr || entry == nullptr || button == nullptr)
    return;
  const std::string tag = button->Qry_ItemProperty(kPropBtnRowTag);
  if (tag.empty())
    return;
  kParentResources resources(document, context->Qry_Workbook(), drawing, context, nullptr);
  // The tag is evaluated to find the row; a result that is not a form row ends the command.
  auto* row = dynamic_cast<fiFormRow*>(drawing->Qry_FormItemValue(tag, resources, true));
  if (row == nullptr)
    return;
  const std::string path = row->Qry_RememberPath(resources, !saving);
  if (path.empty())
    return;
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  // A question id of 0 means there is nothing to confirm. This is the last point where the command
  // can be called off, and no entry item has been left yet.
  if (const UINT question = row->Qry_RememberQuestion(rows, items, saving); question != 0 && !Ask(*row, question))
    return;
  const BusyScope busy(m_window);
  if (saving) {
    row->Exec_RememberSave(path, resources);
    return;
  }
  // Leaving commits open edits before the load, so they can't overwrite the loaded values
  // afterwards. The items are then freed before the shapes they are bound to are changed.
  m_window.Items().Exec_LeaveAll();
  m_window.Items().Exec_FreeEntryItems();
  row->Exec_RememberLoad(path, resources);
  drawing->Exec_RecalcFormEntry();
  drawing->Qry_FormIndex()->Qry_Keys().clear();
  drawing->Exec_ScriptEvent(kRowManagementEvent, resources);
  if (IWorkbook* workbook = resources.workbook) {
    workbook->Exec_RecalcFormPages(document);
    kBroadcastResources recalc(context);
    recalc.document = document;
    workbook->Ntfy_broadcast("RECALC", {}, recalc);
  }
  // The rows' items run their change scripts over the loaded values.
  kBroadcastResources postLoad(context);
  postLoad.document = document;
  postLoad.workbook = resources.workbook;
  // Sent after the recalculation and before the page is reloaded, so the entry items built below
  // start from whatever the change scripts set.
  drawing->Ntfy_broadcast("FORMROW_POSTLOAD", {}, postLoad);
  m_window.Exec_ReloadPage();
  m_window.Exec_UpdateScrollBars();
  m_window.Exec_BuildEntryItems();
}

FormEntryRowCommands::Before FormEntryRowCommands::Exec_Rebuild(const std::vector<DWORD>& path, UINT code)
{
  FormEntryItems& items = m_window.Items();
  Before before;
  // The ids and the focus are noted first: Exec_LeaveAll sets the focus to -1, and
  // Exec_FreeEntryItems deletes the items they are read from.
  for (int index = 0; index < items.Qry_Count(); ++index)
    before.ids.push_back(items.Qry_Item(index)->Qry_ItemId());
  if (const feItem* focused = items.Qry_FocusedItem())
    before.focusedPath = focused->Qry_IdPath();
  before.focusIndex = items.Qry_FocusIndex();
  // The path may belong to an entry item about to go.
  const std::vector<DWORD> target = path;
  // Copied before the command, since the refit compares the page as it was with the page after
  // Exec_ReloadPage.
  const SRect pageBefore = m_window.Qry_Page();
  items.Exec_LeaveAll();
  items.Exec_FreeEntryItems();
  IFormEntryWindow& window = m_window.EntryWindow();
  if (kDrawing* drawing = window.Qry_Drawing()) {
    // The event goes out only when no entry item is left, because it can add or remove the shapes
    // they are bound to.
    event_shapeAttrib event(window.Qry_Context(), kRowAttribute, "", "", "", static_cast<int>(code), 0, 0);
    drawing->Exec_ShapeAttrib(event, target);
  }
  m_window.Exec_ReloadPage();
  // The order matters: the refit needs the reloaded page, the scroll bars need the final zoom, and
  // the items are built last over the settled view.
  if (const int mode = Qry_RefitMode(code, m_window.Qry_VisibleWorld(), pageBefore, m_window.Qry_Page()); mode != 0)
    m_window.Exec_FitPage(mode);
  m_window.Exec_UpdateScrollBars();
  m_window.Exec_BuildEntryItems();
  return before;
}

int FormEntryRowCommands::Qry_FocusAfter(const Before& before, int found) const
{
  // An item the command asked for wins, then the item with the old path, then the old position.
  // With an old index of 7, a list of 9 items gives 7, while a list of 5 gives -1 and nothing is
  // entered.
  if (found >= 0)
    return found;
  if (const int same = Qry_SamePathItem(Qry_EntryFacts(), before.focusedPath); same >= 0)
    return same;
  return before.focusIndex >= 0 && before.focusIndex < m_window.Items().Qry_Count() ? before.focusIndex : -1;
}

void FormEntryRowCommands::Exec_PlaceFocus(int index, bool dropQueued)
{
  // The drop has to come before the post, or it would also remove the enter made here. It happens
  // even when the index is -1.
  if (dropQueued)
    m_window.Items().DropQueuedEnters();
  if (index >= 0)
    PostMessage(m_window.EntryWindow().Qry_MessageTarget(), Messages::kEnterItem, static_cast<WPARAM>(index), 0);
}

bool FormEntryRowCommands::Ask(kShape& row, UINT question)
{
  SetHighlight(row, true);
  CAppCommon* app = GetAppCommon();
  // Without an application object the answer counts as No. The highlight is cleared after either
  // answer.
  const bool yes = app != nullptr && app->AskMessageId(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
  SetHighlight(row, false);
  return yes;
}

void FormEntryRowCommands::SetHighlight(kShape& row, bool on)
{
  row.SetFlag(1, fiFormRow::kHighlighted, on);
  // The row's bounds are invalidated for both on and off, so the highlight also disappears from
  // the screen. Without a context only the flag changes.
  if (kDrawWndContext* context = m_window.EntryWindow().Qry_Context())
    context->InvalidateWorldRect(row.Qry_Bounds());
}

std::vector<EntryFacts> FormEntryRowCommands::Qry_EntryFacts() const
{
  const FormEntryItems& items = m_window.Items();
  std::vector<EntryFacts> facts;
  for (int index = 0; index < items.Qry_Count(); ++index) {
    const feItem* item = items.Qry_Item(index);
    // Facts are added in item order, so a position found in them is an entry index that can be
    // focused directly.
    facts.push_back(EntryFacts{item->Qry_ItemId(), item->Qry_IdPath(), item->Qry_CanFocus()});
  }
  return facts;
}

int FormEntryRowCommands::Qry_WindowOwningItems() const
{
  const FormEntryItems& items = m_window.Items();
  int count = 0;
  for (int index = 0; index < items.Qry_Count(); ++index)
    count += items.Qry_Item(index)->Qry_HasOwnWindow() ? 1 : 0;
  return count;
}

int FormEntryRowCommands::Qry_RowEntryIndex(kDrawing& drawing, const kShape* row) const
{
  // Only a row still on the layer is asked: the command may have taken it away.
  const kLayer* entry = row != nullptr ? drawing.Qry_Layer(kEntryLayer) : nullptr;
  if (entry == nullptr)
    return -1;
  const auto& members = entry->Qry_Shapes().Qry_Members();
  // Addresses are compared before anything is read through row, which may point to a deleted
  // shape. A row that is gone gives -1, and Qry_FocusAfter then falls back on the old path.
  const auto kept = std::ranges::find_if(members, [row](const auto& member) { return member.get() == row; });
  const auto* formRow = kept != members.end() ? dynamic_cast<const fiFormRow*>(kept->get()) : nullptr;
  return formRow != nullptr ? Qry_IndexOfItem(Qry_EntryFacts(), formRow->Qry_FirstEntryItemId(drawing)) : -1;
}
