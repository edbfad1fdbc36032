// A form page acting on its rows as a whole: row notifications to every object, removing, folding,
// unfolding and copying row content, laying the rows out anew, and the row items around a zeruriz
// save. What one object does with a notification is its own (kShape::Exec_FormRowLayout).

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRows.h"
#include "drawing/rows/kFormRowHelper.h"
#include "shapes/kinds/kMultShapePath.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

namespace drawing_form_rows {
// Flag set 1: a folded group whose first child, its header, shows.
constexpr DWORD kHideInFormEditor = 0x4000000;

// Detaches and deletes every form row of the layer.
void DeleteFormRows(kLayer& layer)
{
  // The rows are listed before any is removed, so the layer is not walked while it changes. The
  // shape that Exec_RemoveShape hands back is dropped, which deletes it.
  std::vector<kShape*> rows;
  layer.Qry_FormRows(rows);
  for (const kShape* row : rows)
    layer.Exec_RemoveShape(row->Qry_Id());
}
}  // namespace drawing_form_rows

// Reaches each layer of the page, not only the lines and entry layers. The paths argument is where
// objects report themselves for a removal; folding and unfolding pass null.
void kDrawing::Ntfy_RowOperation(int kind, const std::string& key, std::int32_t height, kMultShapePath* paths)
{
  for (const auto& member : m_layers.Qry_Layers())
    if (kLayer* layer = member->Qry_AsLayer())
      layer->Exec_FormRowLayoutAll(kind, key, height, paths);
}

// Works in two passes: the notification gathers the paths of the objects that belong to the row,
// then each one is detached and handed to the caller, who owns it from then on. An empty key does
// nothing.
void kDrawing::Exec_RemoveRowContent(kShape& row, const std::string& key, std::vector<std::unique_ptr<kShape>>& lines,
                                     std::vector<std::unique_ptr<kShape>>& entries)
{
  if (key.empty())
    return;
  kMultShapePath paths;
  Ntfy_RowOperation(kFormRowRemoved, key, FormRowHeight(row), &paths);
  kLayer* linesLayer = Qry_Layer(kFormRowHelper::kLinesLayer);
  kLayer* entryLayer = Qry_Layer(kFormRowHelper::kEntryLayer);
  if (paths.Qry_Count() == 0 || linesLayer == nullptr || entryLayer == nullptr)
    return;
  for (std::size_t index = 0; index < paths.Qry_Count(); ++index) {
    const kMultShapePath::Path& path = *paths.Qry_Path(index);
    const kShape* shape = Qry_FindByPath(path);
    // A path may no longer lead to a shape, in which case it is skipped.
    if (shape == nullptr)
      continue;
    // The first part of a path is the layer's identifier, so it picks both the layer to take the
    // shape from and the list that receives it.
    const bool onLines = path.front() == linesLayer->Qry_Id();
    if (std::unique_ptr<kShape> removed = (onLines ? linesLayer : entryLayer)->Exec_RemoveShape(shape->Qry_Id()))
      (onLines ? lines : entries).push_back(std::move(removed));
  }
}

void kDrawing::Exec_CollapseRow(kShape& row, bool showHeaderChild)
{
  const std::string key = row.Qry_Property(kPropRowPlacement);
  if (key.empty())
    return;
  const std::int32_t height = FormRowHeight(row);
  // Stored before the fold, because Exec_ExpandCollapsedRows reads it back: a row 300 high keeps
  // 300 here and is later unfolded by 300.
  row.SetPropertyInt(kPropFoldedHeight, height);
  Ntfy_RowOperation(kFormRowCollapsed, key, height, nullptr);
  if (!showHeaderChild)
    return;
  const kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  kShape* child = entry != nullptr ? entry->Qry_FormRowByKey(FirstChildRowKey(key)) : nullptr;
  // The header child unfolds by its own stored height, so it must have been folded earlier by
  // itself; Exec_RebuildFormRows keeps to that order.
  if (child != nullptr && child->Qry_PropertyInt(kPropFormRowType) == kHeaderRowType)
    Ntfy_RowOperation(kFormRowExpanded, child->Qry_Property(kPropRowPlacement),
                      child->Qry_PropertyInt(kPropFoldedHeight), nullptr);
}

void kDrawing::Exec_ExpandCollapsedRows()
{
  std::vector<kShape*> rows;
  Qry_FormRows(rows);
  for (kShape* row : rows) {
    const std::string key = row->Qry_Property(kPropRowPlacement);
    const int height = row->Qry_PropertyInt(kPropFoldedHeight);
    // Only rows that have a key, are marked hidden and hold a positive stored height are unfolded.
    if (key.empty() || row->Qry_Property(kPropRowHidden).empty() || height <= 0)
      continue;
    Ntfy_RowOperation(kFormRowExpanded, key, height, nullptr);
    // Clearing the height makes a second call pass over this row.
    row->SetProperty(kPropFoldedHeight, {});
  }
}

// Appends clones of the source row's items to the caller's lists and adds nothing to the page
// itself. An empty key, a missing entry layer or an unknown source row leaves the lists as they
// were.
void kDrawing::Exec_CopyRowContent(const std::string& sourceKey, const std::string& targetKey, std::int32_t top,
                                   const kWrkBk* workbook, std::vector<std::unique_ptr<kShape>>& lines,
                                   std::vector<std::unique_ptr<kShape>>& entries,
                                   std::vector<std::unique_ptr<kDrawing>>& drawings)
{
  const kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  const kShape* source =
      entry != nullptr && !sourceKey.empty() && !targetKey.empty() ? entry->Qry_FormRowByKey(sourceKey) : nullptr;
  if (source == nullptr)
    return;
  // The clones move by the distance from the source row's top to the target top.
  const std::int64_t dy = std::int64_t{top} - FormRowFrame(*source).top;
  // A source top of 200 and a target of 500 move the clones down by 300. The difference is taken
  // in 64 bits and clamped, because two 32-bit positions can lie further apart than 32 bits hold:
  // 2000000000 less -2000000000 becomes 2147483647.
  const SPoint offset(0, static_cast<std::int32_t>(std::clamp<std::int64_t>(dy, INT32_MIN, INT32_MAX)));
  if (const kLayer* linesLayer = Qry_Layer(kFormRowHelper::kLinesLayer))
    linesLayer->Qry_CloneRowItems(sourceKey, targetKey, offset, workbook, this, lines, &drawings);
  entry->Qry_CloneRowItems(sourceKey, targetKey, offset, workbook, this, entries, &drawings);
}

bool kDrawing::Qry_RowIsEmpty(kShape& row)
{
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  if (const kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer))
    entry->Qry_FormRowsAndItems(rows, items);
  // A page without rows counts as empty, and the row itself is then not examined.
  return rows.empty() || FormRowIsEmpty(row, rows, items);
}

void kDrawing::Qry_FormRows(std::vector<kShape*>& rows)
{
  // Cleared here so that a page without an entry layer also returns an empty list and not the
  // caller's old one.
  rows.clear();
  if (const kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer))
    entry->Qry_FormRows(rows);
}

bool kDrawing::Qry_HasFormRows()
{
  // When the rows layer exists it alone decides: without a kFormLayout on it the answer is false,
  // even if the entry layer holds rows.
  if (const kLayer* layouts = Qry_Layer(kFormRowHelper::kRowsLayer)) {
    std::vector<kShape*> shapes;
    layouts->Qry_Shapes().Qry_AllShapes(shapes);
    return std::any_of(shapes.begin(), shapes.end(),
                       [](const kShape* shape) { return IsOfClassNamed(*shape, "kFormLayout"); });
  }
  std::vector<kShape*> rows;
  Qry_FormRows(rows);
  return !rows.empty();
}

void kDrawing::Exec_RebuildFormRows()
{
  m_flags &= ~kTextCalcPending;
  // Pages with dynamic rows leave here: they get new row guids if the helper has no rows, and are
  // neither folded nor recalculated.
  if (Qry_HasDynamicRows()) {
    if (kFormHelper* helper = GetFormHelper(); helper != nullptr && helper->Qry_HasNoFormRows())
      helper->Exec_NewRowGuids();
    return;
  }
  Exec_DeleteLayer(kFormRowHelper::kRowsLayer);
  std::vector<kShape*> rows;
  Qry_FormRows(rows);
  // Headers are folded before the groups, so that each has its stored height when the next loop
  // shows a group's header child again.
  for (kShape* row : rows)
    if (!row->Qry_Property(kPropRowPlacement).empty() && row->Qry_PropertyInt(kPropFormRowType) == kHeaderRowType)
      Exec_CollapseRow(*row, false);
  for (kShape* row : rows)
    if (!row->Qry_Property(kPropRowPlacement).empty() && row->Qry_Flag(1, drawing_form_rows::kHideInFormEditor) != 0)
      Exec_CollapseRow(*row, true);
  Exec_RecalcFormEntry();
}

void kDrawing::Exec_RecalcFormEntry()
{
  if (kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer))
    entry->Exec_RecalcFormItems();
}

void kDrawing::Exec_CopyFormLayersFrom(kDrawing& other, const std::int32_t* offset)
{
  for (const char* name : {kFormRowHelper::kLinesLayer, kFormRowHelper::kEntryLayer}) {
    // A layer is copied only when both pages have it; none is created here.
    kLayer* here = Qry_Layer(name);
    const kLayer* there = other.Qry_Layer(name);
    if (here != nullptr && there != nullptr)
      here->Exec_CopyShapesFrom(there->Qry_Shapes(), offset);
  }
}

// Replaces the entry layer's rows with ones built from the layout, arranges them, gives the items
// their row keys and clips the rows. Exec_RemoveRowsAfterZerurizSave takes the rows out again.
void kDrawing::Exec_BuildRowsBeforeZerurizSave()
{
  kLayer* layouts = Qry_Layer(kFormRowHelper::kRowsLayer);
  kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  if (layouts == nullptr || entry == nullptr)
    return;
  // Old rows must go before the bounds are taken, or they would count towards the area the new
  // rows are clipped to.
  drawing_form_rows::DeleteFormRows(*entry);
  SRect area = entry->Qry_Bounds();
  // The lines widen the area only when both bounds hold something; an entry area 100 high with
  // lines down to 150 from the same top becomes 150 high.
  if (const kLayer* lines = Qry_Layer(kFormRowHelper::kLinesLayer))
    if (const SRect linesArea = lines->Qry_Bounds(); !area.IsEmpty() && !linesArea.IsEmpty())
      area.Union(linesArea);
  std::vector<kShape*> shapes;
  layouts->Qry_Shapes().Qry_AllShapes(shapes);
  const auto layout = std::find_if(shapes.begin(), shapes.end(),
                                   [](const kShape* shape) { return IsOfClassNamed(*shape, "kFormLayout"); });
  // Only the first layout found is used. Without one no rows exist after the deletion above, and
  // the method ends at the empty check below.
  if (layout != shapes.end()) {
    std::vector<std::unique_ptr<kShape>> built;
    BuildFormLayoutRows(**layout, built);
    entry->Exec_AddShapes(std::move(built));
  }
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  if (rows.empty())
    return;
  ArrangeFormRows(Qry_Bounds(), *entry, rows);
  for (const auto& member : m_layers.Qry_Layers())
    if (kLayer* layer = member->Qry_AsLayer())
      layer->Exec_AssignRowKeys(rows);
  // Clipping comes last, after the keys are assigned, so the rows still have their arranged frames
  // during that step.
  for (kShape* row : rows)
    ClipFormRowToArea(*row, area);
}

void kDrawing::Exec_RemoveRowsAfterZerurizSave()
{
  kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  if (entry == nullptr)
    return;
  drawing_form_rows::DeleteFormRows(*entry);
  // Has to follow the deletion, so that the last identifier is worked out from the shapes that
  // remain and not from the removed rows.
  entry->Qry_Shapes().RecomputeLastId();
}
