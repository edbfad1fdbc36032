// A form prepared for printing: empty optional rows are dropped and rows that do not print are
// folded, one at a time with a fresh scan after each change.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRows.h"
#include "drawing/rows/kFormRowHelper.h"

#include <memory>
#include <set>

namespace drawing_print_rows {
// The row to drop for R, or null: the highest empty repeating ancestor that may be dropped, else R
// itself when it is such a row; failing that R when it is empty, marked to fold when empty and not
// repeating.
kShape* DropCandidate(kDrawing& drawing, const kLayer& entry, kShape& row, const std::vector<kShape*>& rows)
{
  const int type = row.Qry_PropertyInt(kPropFormRowType);
  const std::string key = row.Qry_Property(kShape::kPropRowPlacement);
  kShape* candidate = nullptr;
  if (row.Qry_PropertyInt(kPropFormRowAffinity) == 0 && (type == 0 || type == kRepeatingRowType) &&
      !FormRowHasSiblings(row, rows) && drawing.Qry_RowIsEmpty(row))
  {
    if (!key.empty())
      for (std::string up = ParentRowKey(key); !up.empty(); up = ParentRowKey(up)) {
        kShape* ancestor = entry.Qry_FormRowByKey(up);
        if (ancestor != nullptr && ancestor->Qry_PropertyInt(kPropFormRowType) == kRepeatingRowType &&
            ancestor->Qry_PropertyInt(kPropFormRowAffinity) == 0 && ancestor->Qry_PropertyInt(kPropDropCount) >= 1 &&
            drawing.Qry_RowIsEmpty(*ancestor))
          candidate = ancestor;
      }
    if (candidate == nullptr && type == kRepeatingRowType && row.Qry_PropertyInt(kPropDropCount) > 0)
      candidate = &row;
  }
  if (candidate == nullptr && row.Qry_Flag(kRowFlagSet, kFoldWhenEmpty) != 0 && type != kRepeatingRowType &&
      drawing.Qry_RowIsEmpty(row))
    candidate = &row;
  return candidate;
}

// Whether the row is left out of print: it shows and is of type 20, folds for print, or is empty
// and folds when empty.
bool FoldsForPrint(kDrawing& drawing, kShape& row)
{
  if (!row.Qry_Property(kShape::kPropRowHidden).empty())
    return false;
  return row.Qry_PropertyInt(kPropFormRowType) == kHeaderRowType || row.Qry_Flag(1, kFoldForPrint) != 0 ||
         (row.Qry_Flag(kRowFlagSet, kFoldWhenEmpty) != 0 && drawing.Qry_RowIsEmpty(row));
}
}  // namespace drawing_print_rows

void kDrawing::Exec_DropEmptyRows()
{
  const kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  if (entry == nullptr)
    return;
  // A candidate whose removal took nothing away (no key, or no row services) would be found again
  // forever: it is passed over from then on.
  std::set<const kShape*> kept;
  for (;;) {
    std::vector<kShape*> rows;
    entry->Qry_FormRows(rows);
    kShape* candidate = nullptr;
    for (kShape* row : rows) {
      candidate = drawing_print_rows::DropCandidate(*this, *entry, *row, rows);
      if (candidate != nullptr && kept.count(candidate) == 0)
        break;
      candidate = nullptr;
    }
    if (candidate == nullptr)
      return;
    std::vector<std::unique_ptr<kShape>> lines;
    std::vector<std::unique_ptr<kShape>> entries;
    const std::string key = candidate->Qry_Property(kPropRowPlacement);
    Exec_RemoveRowContent(*candidate, key, lines, entries);
    if (lines.empty() && entries.empty())
      kept.insert(candidate);
  }
}

void kDrawing::Exec_CollapseRowsForPrint()
{
  // The fold mark the notification sets ends the repetition for a row; a row that gets none (no key,
  // or no row services) is folded once only.
  std::set<const kShape*> folded;
  for (;;) {
    std::vector<kShape*> rows;
    Qry_FormRows(rows);
    kShape* next = nullptr;
    for (kShape* row : rows)
      if (folded.count(row) == 0 && drawing_print_rows::FoldsForPrint(*this, *row)) {
        next = row;
        break;
      }
    if (next == nullptr)
      return;
    folded.insert(next);
    const std::string key = next->Qry_Property(kPropRowPlacement);
    Ntfy_RowOperation(kFormRowCollapsed, key, FormRowHeight(*next), nullptr);
  }
}
