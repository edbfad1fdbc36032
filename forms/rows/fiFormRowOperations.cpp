// The row operations on the instances of a repeating row: insert, append, clone, delete, move and
// fold. Every other shape of the page renumbers and moves itself through one row broadcast of the
// drawing; new instances are copies of the template row on the zeruriz's form.
#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowXml.h"
#include "drawing/rows/FormRows.h"
#include "drawing/rows/kFormRowHelper.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/rows/CRowKey.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

namespace {
constexpr int kSummaryRow = kHeaderRowType;
// Exec_MoveRow takes these two as commands for the ends of the group, not as distances; beside
// them it acts on 1 and -1 alone.
constexpr int kMoveToFirst = -32767;
constexpr int kMoveToLast = 32767;

kDrawing* FormOf(kParentResources& resources)
{
  return dynamic_cast<kDrawing*>(resources.drawing);
}

// A layer returned here proves that the form exists too, which is why callers that tested the
// layer use the form without a test of their own.
kLayer* EntryLayerOf(kParentResources& resources)
{
  kDrawing* form = FormOf(resources);
  return form != nullptr ? form->Qry_Layer(kFormRowHelper::kEntryLayer) : nullptr;
}

// The key with its last element one higher.
std::string NextKey(const std::string& key)
{
  // The parent elements stay, so "2.0.3" gives "2.0.4". The key must have at least one element,
  // since the index is its length less one.
  CRowKey next(key);
  next.IncrementAt(next.Qry_Length() - 1);
  return next.ToString();
}

// What one insertion made, ready to be placed on the page.
struct NewInstance {
  // The vectors own the shapes and diagrams until PlaceInstance moves them out; whatever is still
  // here when the caller returns is destroyed.
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> items;
  std::vector<std::unique_ptr<kDrawing>> diagrams;
};

// Opens the place (row broadcast 5 at the key), adds the lines to "Form Lines" and the items to
// "Form Entry" under the key, prepares them for first use and adds the diagrams to the workbook with
// the form page's group; the new row found by key.
fiFormRow* PlaceInstance(kParentResources& resources, const std::string& key, std::int32_t height,
                         NewInstance& instance)
{
  kDrawing& form = *FormOf(resources);
  kLayer& entry = *EntryLayerOf(resources);
  // The room is opened while the new shapes are still off the page, so the renumbering that frees
  // the key cannot reach them as well.
  form.Ntfy_RowOperation(CRowKey::RowOpInsert, key, height, nullptr);
  // Raw pointers are noted before the owners are moved into the layers; the shapes keep their
  // addresses, so the first-use step can still reach them.
  std::vector<kShape*> made;
  for (const auto& shape : instance.lines)
    made.push_back(shape.get());
  for (const auto& shape : instance.items)
    made.push_back(shape.get());
  if (kLayer* lines = form.Qry_Layer(kFormRowHelper::kLinesLayer))
    lines->Exec_AddShapes(std::move(instance.lines));
  entry.Exec_ApplyFormRowKey(std::move(instance.items), key);
  fiFormRow::Exec_PrepareFirstUse(made, resources);
  if (auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook))
    for (std::unique_ptr<kDrawing>& diagram : instance.diagrams) {
      diagram->SetProperty(WorkbookProp::kFormGroupName, form.Qry_Property(WorkbookProp::kFormGroupName));
      diagram->SetProperty(WorkbookProp::kFormGroupId, form.Qry_Property(WorkbookProp::kFormGroupId));
      workbook->Exec_AppendDrawing(std::move(diagram));
    }
  return dynamic_cast<fiFormRow*>(entry.Qry_FormRowByKey(key));
}
}  // namespace

// An instance group is the rows under one parent that share a saved row key, the key of their
// template row. Callers take the list as ordered: its last element is the last instance.
std::vector<kShape*> fiFormRow::Qry_InstanceGroup(const kLayer& entry) const
{
  std::vector<kShape*> group;
  const CRowKey key(Qry_Property(kPropRowKey));
  entry.Qry_RowsBySnapshot(key.GetParentKey().ToString(), Qry_SavedProperty(kPropRowKey), group);
  return group;
}

// The saved row key names the template row, whose content is copied into the vectors under the new
// key, starting at top. The page is not touched; PlaceInstance does that later. The result is the
// height of the copied row, and 0 means that there is nothing to place.
int fiFormRow::Exec_InstantiateTemplate(kParentResources& resources, const std::string& newKey, std::int32_t top,
                                        std::vector<std::unique_ptr<kShape>>& lines,
                                        std::vector<std::unique_ptr<kShape>>& items,
                                        std::vector<std::unique_ptr<kDrawing>>* diagrams)
{
  const std::string master = Qry_SavedProperty(kPropRowKey);
  kDrawing* form = FormOf(resources);
  kWrkBk* zeruriz = nullptr;
  kDrawing* zerurizForm = nullptr;
  if (master.empty() || form == nullptr || resources.document == nullptr ||
      !form->Qry_ZerurizFormDrawing(*resources.document, zeruriz, zerurizForm))
    return 0;
  const kLayer* templates = zerurizForm->Qry_Layer(kFormRowHelper::kEntryLayer);
  if (templates == nullptr || templates->Qry_FormRowByKey(master) == nullptr)
    return 0;
  std::vector<std::unique_ptr<kDrawing>> copied;
  zerurizForm->Exec_CopyRowContent(master, newKey, top, zeruriz, lines, items, copied);
  if (diagrams != nullptr)
    std::move(copied.begin(), copied.end(), std::back_inserter(*diagrams));
  // The copies keep the template's keys as their master keys: the new row is the template's copy.
  const auto row = std::ranges::find_if(items, [&](const std::unique_ptr<kShape>& shape) {
    return dynamic_cast<const fiFormRow*>(shape.get()) != nullptr && shape->Qry_SavedProperty(kPropRowKey) == master;
  });
  return row != items.end() ? FormRowHeight(**row) : 0;
}

// The new instance takes this row's own key and top, so it appears before this row, which the
// broadcast moves on: inserting at "1.2" makes the new row "1.2" and this one "1.3".
fiFormRow* fiFormRow::Exec_InsertRow(kParentResources& resources)
{
  const std::string key = Qry_Property(kPropRowKey);
  if (key.empty() || EntryLayerOf(resources) == nullptr)
    return nullptr;
  NewInstance instance;
  const int height = Exec_InstantiateTemplate(resources, key, FormRowFrame(*this).top, instance.lines, instance.items,
                                              &instance.diagrams);
  if (height < 1 || instance.items.empty())
    return nullptr;
  return PlaceInstance(resources, key, height, instance);
}

// The new instance goes behind the last of the group, whichever instance the call is made on: with
// "1.0" to "1.2" present it gets "1.3" and starts at the bottom of "1.2".
fiFormRow* fiFormRow::Exec_AppendRow(kParentResources& resources)
{
  kLayer* entry = EntryLayerOf(resources);
  if (entry == nullptr || Qry_Property(kPropRowKey).empty() || Qry_SavedProperty(kPropRowKey).empty())
    return nullptr;
  const std::vector<kShape*> group = Qry_InstanceGroup(*entry);
  if (group.empty())
    return nullptr;
  const std::string key = NextKey(group.back()->Qry_Property(kPropRowKey));
  NewInstance instance;
  const int height = Exec_InstantiateTemplate(resources, key, FormRowFrame(*group.back()).bottom, instance.lines,
                                              instance.items, &instance.diagrams);
  if (height < 1 || instance.items.empty())
    return nullptr;
  return PlaceInstance(resources, key, height, instance);
}

// The clone lands directly behind this row. It is built from the template like other new
// instances, without the diagrams, and only then gets this row's values.
fiFormRow* fiFormRow::Exec_CloneRow(kParentResources& resources)
{
  kLayer* entry = EntryLayerOf(resources);
  const std::string key = Qry_Property(kPropRowKey);
  if (entry == nullptr || key.empty())
    return nullptr;
  const std::string newKey = NextKey(key);
  NewInstance instance;
  const int height =
      Exec_InstantiateTemplate(resources, newKey, FormRowFrame(*this).bottom, instance.lines, instance.items, nullptr);
  if (height < 1 || instance.items.empty())
    return nullptr;
  fiFormRow* copy = PlaceInstance(resources, newKey, height, instance);
  entry->Exec_RecalcFormItems();
  if (copy == nullptr)
    return nullptr;
  // The values travel as the row's casebook XML: written from this instance, read into the copy.
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  std::vector<kShape*> siblings;
  const CRowKey parent = CRowKey(key).GetParentKey();
  for (kShape* row : rows)
    if (CRowKey(row->Qry_Property(kPropRowKey)).GetParentKey() == parent)
      siblings.push_back(row);
  XmlCursor xml;
  FormRowXml::StoreRow(xml, resources, *this, rows, siblings, items);
  xml.Reset();
  if (xml.FindNext() && xml.Enter()) {
    FormRowXml::LoadRow(xml, *FormOf(resources), resources, copy, rows, items);
    xml.Leave();
  }
  // The lists are gathered anew because a load can add instances, as Exec_AddLoadedInstance does,
  // and those may lie below the copy.
  rows.clear();
  items.clear();
  entry->Qry_FormRowsAndItems(rows, items);
  const CRowKey copyKey(newKey);
  // Items flagged to start empty are cleared after the load, which would otherwise fill them
  // again; rows nested in the copy are covered through the descendant test.
  for (kShape* shape : items) {
    auto* item = dynamic_cast<formItem*>(shape);
    const CRowKey itemKey(shape->Qry_Property(kPropRowKey));
    if (item != nullptr && (itemKey == copyKey || itemKey.IsDescendantOf(copyKey)) &&
        (item->Qry_ItemFlags() & kRowCloneEmpty) != 0)
      item->Exec_ClearValue();
  }
  return copy;
}

// Takes the row's content off the page, destroys it, then deletes the diagrams that its views
// showed. The views hold the diagram names, so the lookup has to come before the items go.
void fiFormRow::Exec_DeleteRow(kParentResources& resources)
{
  kDrawing* form = FormOf(resources);
  const std::string key = Qry_Property(kPropRowKey);
  if (form == nullptr || key.empty())
    return;
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> items;
  // This row is among the detached items: nothing of it is read after this.
  form->Exec_RemoveRowContent(*this, key, lines, items);
  lines.clear();
  IWorkbook* workbook = resources.workbook;
  std::vector<IDrawing*> diagrams;
  for (const std::unique_ptr<kShape>& item : items)
    if (workbook != nullptr && IsOfClassNamed(*item, "fiDrView"))
      if (IDrawing* diagram = workbook->LookupByName(item->Qry_Property(kPropLinkScene)))
        diagrams.push_back(diagram);
  // This destroys the row the method runs on, so the rest uses locals only.
  items.clear();
  auto* book = dynamic_cast<kWrkBk*>(workbook);
  if (book == nullptr)
    return;
  for (IDrawing* diagram : diagrams) {
    const auto* drawing = dynamic_cast<kDrawing*>(diagram);
    if (drawing == nullptr)
      continue;
    // Deleted only when the workbook hands back that same diagram.
    std::unique_ptr<kDrawing> removed = book->Exec_DetachDrawing(drawing->Qry_Id());
    if (removed && removed.get() != drawing)
      book->Exec_PlaceDrawing(removed, 0);
  }
}

// A move is a removal followed by an insertion at the key the target had before. With "0" to "3",
// moving "1" one step on first turns "2" and "3" into "1" and "2"; opening "2" then makes the last
// one "3" again, and the row settles as "2".
void fiFormRow::Exec_MoveRow(kParentResources& resources, int step)
{
  kDrawing* form = FormOf(resources);
  kLayer* entry = EntryLayerOf(resources);
  const std::string key = Qry_Property(kPropRowKey);
  if (entry == nullptr || key.empty())
    return;
  const std::vector<kShape*> group = Qry_InstanceGroup(*entry);
  const auto found = std::ranges::find(group, static_cast<kShape*>(this));
  if (found == group.end())
    return;
  const auto i = static_cast<std::size_t>(found - group.begin());
  const std::size_t last = group.size() - 1;
  // Null stays for a step past either end and for an unknown step; a move to the first place by
  // the first row finds the row itself. Both leave the page as it is.
  const kShape* target = nullptr;
  if ((step == 1 || step == kMoveToLast) && i < last)
    target = step == 1 ? group[i + 1] : group[last];
  else if (step == kMoveToFirst)
    target = group.front();
  else if (step == -1 && i > 0)
    target = group[i - 1];
  if (target == nullptr || target == this)
    return;
  // Read before anything changes: the removal renumbers and moves the target.
  const std::string targetKey = target->Qry_Property(kPropRowKey);
  const std::int64_t targetTop = FormRowFrame(*target).top;
  const std::int64_t ownTop = FormRowFrame(*this).top;
  const std::int32_t height = FormRowHeight(*this);
  if (targetKey.empty())
    return;
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> items;
  form->Exec_RemoveRowContent(*this, key, lines, items);
  if (items.empty())
    return;
  form->Ntfy_RowOperation(CRowKey::RowOpInsert, targetKey, height, nullptr);
  // The detached shapes take the target's place: its key as their leading elements, its top as the
  // row's top.
  const std::int64_t dy = targetTop - ownTop;
  const SPoint offset(0, static_cast<std::int32_t>(std::clamp<std::int64_t>(dy, INT32_MIN, INT32_MAX)));
  const CRowKey prefix(targetKey);
  auto rekey = [&](kShape& shape) {
    for (const WORD number : {kPropRowKey, kPropCollapsedBy}) {
      const std::string text = shape.Qry_Property(number);
      if (text.empty())
        continue;
      CRowKey moved(text);
      moved.ReplacePrefix(prefix);
      shape.SetProperty(number, moved.ToString());
    }
    shape.Exec_Offset(offset);
  };
  for (const auto& shape : lines)
    rekey(*shape);
  for (const auto& shape : items)
    rekey(*shape);
  if (kLayer* linesLayer = form->Qry_Layer(kFormRowHelper::kLinesLayer))
    linesLayer->Exec_AddShapes(std::move(lines));
  entry->Exec_ApplyFormRowKey(std::move(items), targetKey);
}

// The folded height is both state and memory: not 0 means folded, and the value is the height to
// give back. A row 400 high is folded with 400 and keeps 400; the next call unfolds with 400 and
// clears the property.
void fiFormRow::Exec_ToggleCollapse(kParentResources& resources)
{
  kDrawing* form = FormOf(resources);
  const std::string key = Qry_Property(kPropRowKey);
  if (form == nullptr || key.empty())
    return;
  int followUp = kFormRowExpanded;
  if (const int folded = Qry_PropertyInt(kPropFoldedHeight); folded != 0) {
    form->Ntfy_RowOperation(kFormRowExpanded, key, folded, nullptr);
    SetProperty(kPropFoldedHeight, "");
    followUp = kFormRowCollapsed;
  } else {
    const std::int32_t height = FormRowHeight(*this);
    form->Ntfy_RowOperation(kFormRowCollapsed, key, height, nullptr);
    SetPropertyInt(kPropFoldedHeight, height);
  }
  // A summary row shows while its parent is folded and hides while it is unfolded.
  const kLayer* entry = EntryLayerOf(resources);
  const kShape* summary =
      entry != nullptr ? entry->Qry_FormRowByKey(CRowKey(key).GetFirstChildKey().ToString()) : nullptr;
  // The summary gets the opposite operation of its parent, with the height from its own property,
  // which is read here and not rewritten.
  if (summary != nullptr && summary->Qry_PropertyInt(kPropRowType) == kSummaryRow)
    form->Ntfy_RowOperation(followUp, summary->Qry_Property(kPropRowKey), summary->Qry_PropertyInt(kPropFoldedHeight),
                            nullptr);
}

// Runs once the shapes are on the page. Summary rows are folded first, then rows with the hide
// flag, and last each new shape gets its broadcast, so that it sees the rows in their starting
// state.
void fiFormRow::Exec_PrepareFirstUse(const std::vector<kShape*>& newShapes, kParentResources& resources)
{
  kDrawing* form = FormOf(resources);
  if (form == nullptr)
    return;
  for (kShape* shape : newShapes) {
    auto* row = dynamic_cast<fiFormRow*>(shape);
    if (row != nullptr && !row->Qry_Property(kPropRowKey).empty() && row->Qry_RowType() == kSummaryRow)
      form->Exec_CollapseRow(*row, false);
  }
  for (kShape* shape : newShapes) {
    auto* row = dynamic_cast<fiFormRow*>(shape);
    if (row != nullptr && !row->Qry_Property(kPropRowKey).empty() && row->Qry_Flag(1, kHideInFrmEditor) != 0)
      form->Exec_CollapseRow(*row, true);
  }
  kBroadcastResources broadcast(resources.windowContext);
  broadcast.document = resources.document;
  broadcast.workbook = resources.workbook;
  broadcast.drawing = form;
  broadcast.layer = form->Qry_Layer(kFormRowHelper::kEntryLayer);
  for (kShape* shape : newShapes)
    shape->Ntfy_broadcast("PREPARE_FIRSTUSE", "", broadcast);
}

// Places one more instance during a load, with this row as the model: its template is copied and
// its bottom becomes the new top. The caller chooses the key. False means that nothing was placed.
bool fiFormRow::Exec_AddLoadedInstance(kDrawing& form, const std::string& newKey, kParentResources& resources)
{
  // The load may run with other resources; the instance goes onto the form it fills.
  kParentResources onForm = resources;
  onForm.drawing = &form;
  kLayer* entry = EntryLayerOf(onForm);
  if (entry == nullptr || newKey.empty())
    return false;
  NewInstance instance;
  const int height =
      Exec_InstantiateTemplate(onForm, newKey, FormRowFrame(*this).bottom, instance.lines, instance.items, nullptr);
  if (height < 1 || instance.items.empty())
    return false;
  std::vector<formItem*> made;
  for (const auto& shape : instance.items)
    if (auto* item = dynamic_cast<formItem*>(shape.get()))
      made.push_back(item);
  PlaceInstance(onForm, newKey, height, instance);
  entry->Exec_RecalcFormItems();
  std::string message;
  // Formulas are built once all items are in place and recalculated, so that one item's formula
  // can find another.
  for (formItem* item : made)
    item->Exec_BuildFormula(onForm, message);
  return true;
}
