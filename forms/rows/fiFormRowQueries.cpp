// What the row operations, the form entry window and the pagination ask a row: its parent and child
// rows, its items, whether it is empty, its descendants, the diagrams its viewports show and its
// first and last entry items.
#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/rows/CRowKey.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/input/kParentResources.h"

#include <algorithm>

namespace {
// The placement key gives the row's position in the tree, as in "2.3" for a row beneath "2". It is
// a different property from kPropRowKey, which ties items to their row by plain text equality.
CRowKey KeyOf(const kShape& shape)
{
  return CRowKey(shape.Qry_Property(kShape::kPropRowPlacement));
}

bool IsButton(const kShape& shape)
{
  return IsOfClassNamed(shape, "fiBtn");
}
}  // namespace

kShape* fiFormRow::Qry_ParentRow(const kLayer& layer) const
{
  const CRowKey key = KeyOf(*this);
  // A key of one element is at the top level and an empty key has no place in the tree, so neither
  // has a parent to look up. For "2.3" the layer is asked for "2".
  if (key.Qry_Length() < 2)
    return nullptr;
  return layer.Qry_FormRowByKey(key.GetParentKey().ToString());
}

// Appends direct children only, in the order of the given rows, and does not clear the output
// first. For row "2", "2.1" is taken and "2.1.4" is not.
void fiFormRow::Qry_ChildRows(const std::vector<kShape*>& rows, std::vector<kShape*>& out) const
{
  const CRowKey key = KeyOf(*this);
  for (kShape* row : rows)
    if (KeyOf(*row).IsChildOf(key))
      out.push_back(row);
}

bool fiFormRow::Qry_HasChildRows(const std::vector<kShape*>& rows) const
{
  const CRowKey key = KeyOf(*this);
  return std::ranges::any_of(rows, [&](const kShape* row) { return KeyOf(*row).IsChildOf(key); });
}

void fiFormRow::Qry_DirectItems(const std::vector<kShape*>& items, std::vector<kShape*>& out) const
{
  const std::string key = Qry_Property(kPropRowKey);
  for (kShape* item : items)
    if (item->Qry_Property(kPropRowKey) == key)
      out.push_back(item);
}

// Decides by recursion: a row with children is empty when they all are, and its own items are then
// not looked at. A row without children is judged by its direct items. The recursion ends because
// a child's key is one element longer than its parent's.
bool fiFormRow::Qry_IsRowEmpty(const std::vector<kShape*>& rows, const std::vector<kShape*>& items) const
{
  std::vector<kShape*> children;
  Qry_ChildRows(rows, children);
  if (!children.empty())
    return std::ranges::all_of(children, [&](const kShape* child) {
      // A child of another shape class cannot hold the parent non-empty.
      const auto* row = dynamic_cast<const fiFormRow*>(child);
      return row == nullptr || row->Qry_IsRowEmpty(rows, items);
    });
  std::vector<kShape*> direct;
  Qry_DirectItems(items, direct);
  // Shapes that are not form items count as empty, and a row with no items is empty too, since
  // all_of is true for an empty range.
  return std::ranges::all_of(direct, [](const kShape* shape) {
    const auto* item = dynamic_cast<const formItem*>(shape);
    return item == nullptr || item->Qry_IsValueEmpty();
  });
}

// Collects rows at any depth below this one, in the layer's order. The row's own id is left out,
// because no key is its own descendant.
void fiFormRow::Qry_DescendantRowIds(kDrawing& drawing, std::vector<DWORD>& out) const
{
  kLayer* layer = drawing.Qry_Layer("Form Entry");
  if (layer == nullptr)
    return;
  const CRowKey key = KeyOf(*this);
  std::vector<kShape*> rows;
  layer->Qry_FormRows(rows);
  for (const kShape* row : rows)
    if (KeyOf(*row).IsDescendantOf(key))
      out.push_back(row->Qry_Id());
}

// Keeps the order of the layer's members, which is what first and last mean to the two methods
// below.
std::vector<formItem*> fiFormRow::Qry_ShownDirectItems(kDrawing& drawing) const
{
  std::vector<formItem*> shown;
  kLayer* layer = drawing.Qry_Layer("Form Entry");
  if (layer == nullptr)
    return shown;
  const std::string key = Qry_Property(kPropRowKey);
  for (const auto& member : layer->Qry_Shapes().Qry_Members()) {
    auto* item = dynamic_cast<formItem*>(member.get());
    if (item != nullptr && item->Qry_Property(kPropRowKey) == key && item->Qry_IsExpanded())
      shown.push_back(item);
  }
  return shown;
}

// Returns 0 when nothing is shown. Read-only items and buttons count here, unlike in the search
// for the last editable item.
DWORD fiFormRow::Qry_FirstEntryItemId(kDrawing& drawing) const
{
  const std::vector<formItem*> shown = Qry_ShownDirectItems(drawing);
  return shown.empty() ? 0 : shown.front()->Qry_Id();
}

DWORD fiFormRow::Qry_LastEditableItemId(kDrawing& drawing) const
{
  const std::vector<formItem*> shown = Qry_ShownDirectItems(drawing);
  // Searches from the back and skips read-only items and buttons, so the result may lie well
  // before the last shown item, or be 0 if none qualifies.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (((*it)->Qry_ItemFlags() & kReadOnly) == 0 && !IsButton(**it))
      return (*it)->Qry_Id();
  return 0;
}

// Takes in viewports of this row and of the rows beneath it, leaving out those with an
// intermediate link set. A scene shown by two viewports is added twice, so a caller that needs
// distinct ids must remove the repeats.
void fiFormRow::Qry_LinkedSceneIds(kParentResources& resources, std::vector<DWORD>& out) const
{
  auto* form = dynamic_cast<kDrawing*>(resources.drawing);
  kLayer* layer = form != nullptr ? form->Qry_Layer("Form Entry") : nullptr;
  if (layer == nullptr || resources.workbook == nullptr)
    return;
  const CRowKey key = KeyOf(*this);
  for (const auto& member : layer->Qry_Shapes().Qry_Members()) {
    const kShape& item = *member;
    if (!IsOfClassNamed(item, "fiDrView") || !item.Qry_Property(kPropLinkIntermed).empty())
      continue;
    // The placement key is needed here rather than the row key, because only it can tell that an
    // item lies in a deeper row.
    const CRowKey itemKey = KeyOf(item);
    if (!itemKey.IsEqual(key) && !itemKey.IsDescendantOf(key))
      continue;
    // A name that does not resolve to a drawing is skipped.
    if (const auto* scene =
            dynamic_cast<const kDrawing*>(resources.workbook->LookupByName(item.Qry_Property(kPropLinkScene))))
      out.push_back(scene->Qry_Id());
  }
}

// Uses a temporary row as the root of the tree. This relies on a new row having an empty placement
// key, whose children are the one-element rows; the recursion then covers the whole form.
bool fiFormRow::Qry_RowsEmpty(const std::vector<kShape*>& rows, const std::vector<kShape*>& items)
{
  const fiFormRow root;
  return root.Qry_IsRowEmpty(rows, items);
}
