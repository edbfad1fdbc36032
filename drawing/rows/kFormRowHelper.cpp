/*
 * Handles one dynamic row or block, whose shapes lie on three layers of a form page, as a single
 * unit that can be moved, numbered, cloned, filled or deleted. The record keeps only shape ids, a
 * rectangle and a position, so the methods resolve the ids through a layer lookup and pass over
 * those no longer present. Exec_MoveTop and Qry_ClonedShapes measure their shift from the stored
 * rectangle, which Exec_Offset brings back in step with the region shape.
 */
#include "drawing/rows/kFormRowHelper.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kCfWrap.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(kFormRowHelper, CObject)

namespace {

// The properties naming the items that receive a button's result, by its action.
std::vector<WORD> RowButtonTargets(int action)
{
  // An action without a case, the row button's own action 6 among them, yields an empty list, so
  // Exec_Number changes no target on such a button.
  switch (action) {
  case 1:
  case 10:
  case 11:
    return {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324};
  case 2:
    return {1315, 1316, 1317, 1318};
  case 7:
    return {1323};
  case 12:
    return {1325};
  case 13:
    return {1326, 1327};
  default:
    return {};
  }
}

void MarkDynamicRow(kShape& shape)
{
  shape.SetEditState(shape.Qry_EditState() | kFormRowHelper::kDynamicRowMark);
}

// An id of 0 counts as no shape, so a record whose region was removed gets null without a search.
kShape* FindOnFormLayer(kDrawing& drawing, const char* layerName, DWORD id)
{
  kLayer* layer = drawing.Qry_Layer(layerName);
  kShape* shape = nullptr;
  if (layer == nullptr || id == 0 || !layer->Qry_Shapes().Qry_FindById(id, shape))
    return nullptr;
  return shape;
}
}  // namespace

// Leaves `rect` untouched on failure, which Exec_Offset relies on to keep its own shifted
// rectangle.
bool RegionRect(const kShape& shape, SRect& rect)
{
  const auto* wrap = dynamic_cast<const kCfWrap*>(&shape);
  if (wrap == nullptr || wrap->Qry_Figure() == nullptr)
    return false;
  rect = wrap->Qry_Figure()->Qry_BoundingRect();
  return true;
}

// Searches from the end, so with index "5" the text "A[1].B[2]" becomes "A[1].B[5]" and the
// earlier index stays. Equal text is not written again.
void ReplaceBracketIndex(kShape& item, WORD number, const std::string& index)
{
  const std::string text = item.Qry_Property(number);
  if (text.empty())
    return;
  const std::size_t open = text.rfind('[');
  if (open == std::string::npos)
    return;
  const std::size_t close = text.find(']', open);
  if (close == std::string::npos)
    return;
  if (text.compare(open + 1, close - open - 1, index) == 0)
    return;
  item.SetProperty(number, text.substr(0, open + 1) + index + text.substr(close));
}

kFormRowHelper::kFormRowHelper(std::int32_t position, DWORD regionId, const SRect& region)
    : m_regionId(regionId), m_region(region), m_position(position)
{}

std::vector<kShape*> kFormRowHelper::Found(kDrawing& drawing, const char* layerName, const std::vector<DWORD>& ids)
{
  std::vector<kShape*> shapes;
  for (DWORD id : ids)
    if (kShape* shape = FindOnFormLayer(drawing, layerName, id))
      shapes.push_back(shape);
  return shapes;
}

// The ids are cleared even when their layer is missing. With empty lists and region id 0 a second
// call does nothing; the rectangle and position keep their last values.
void kFormRowHelper::Exec_RemoveShapes(kDrawing& drawing)
{
  const std::pair<const char*, std::vector<DWORD>*> lists[] = {{kLinesLayer, &m_lineIds}, {kEntryLayer, &m_entryIds}};
  for (const auto& [layerName, ids] : lists) {
    if (kLayer* layer = drawing.Qry_Layer(layerName))
      for (DWORD id : *ids)
        layer->Exec_RemoveShape(id);
    ids->clear();
  }
  if (kLayer* rows = drawing.Qry_Layer(kRowsLayer); rows != nullptr && m_regionId != 0)
    rows->Exec_RemoveShape(m_regionId);
  m_regionId = 0;
}

void kFormRowHelper::Exec_Offset(kDrawing& drawing, const SPoint& offset)
{
  for (kShape* shape : Found(drawing, kLinesLayer, m_lineIds))
    shape->Exec_Offset(offset);
  for (kShape* shape : Found(drawing, kEntryLayer, m_entryIds))
    shape->Exec_Offset(offset);
  // Shift the rectangle first: without a region shape or figure this is its only update, otherwise
  // the figure's real bounds replace it.
  m_region.Offset(offset);
  if (kShape* region = Qry_RegionShape(drawing)) {
    region->Exec_Offset(offset);
    RegionRect(*region, m_region);
  }
}

void kFormRowHelper::Exec_MoveTop(kDrawing& drawing, std::int32_t top)
{
  if (top == m_region.top)
    return;
  // 64-bit difference held to the coordinate range: tops lie within it.
  const std::int64_t dy = std::int64_t{top} - m_region.top;
  Exec_Offset(drawing, SPoint(0, static_cast<std::int32_t>(dy)));
}

void kFormRowHelper::Exec_BringToFront(kDrawing& drawing)
{
  if (kLayer* rows = drawing.Qry_Layer(kRowsLayer); rows != nullptr && Qry_RegionShape(drawing) != nullptr)
    rows->Exec_BringToFront(m_regionId);
  // Needs no null test: without the layer, Found returns an empty list and the loop body never
  // runs.
  kLayer* entry = drawing.Qry_Layer(kEntryLayer);
  for (kShape* item : Found(drawing, kEntryLayer, m_entryIds))
    entry->Exec_BringToFront(item->Qry_Id());
}

// Writes `row` into the shapes but leaves m_position alone. A caller that renumbers has to keep
// the two equal through SetPosition, because Exec_XmlWrite restores path indexes from m_position.
// For row 3 a name "Qty[2]" becomes "Qty[3]", and a path ending in "[+2]" then ends in "[+3]".
void kFormRowHelper::Exec_Number(kDrawing& drawing, int row, int count)
{
  const std::string index = std::to_string(row);
  const int maximum = Qry_MaxRows(drawing);
  for (kShape* shape : Found(drawing, kLinesLayer, m_lineIds))
    MarkDynamicRow(*shape);
  for (kShape* item : Found(drawing, kEntryLayer, m_entryIds)) {
    MarkDynamicRow(*item);
    item->SetPropertyInt(kPropRow, row);
    item->SetPropertyInt(kPropRowCount, count);
    item->SetPropertyInt(kPropMaxRows, maximum);
    ReplaceBracketIndex(*item, kPropName, index);
    ReplaceBracketIndex(*item, kPropLinkIntermed, index);
    ReplaceBracketIndex(*item, kPropXmlPath, "+" + index);
    if (IsOfClassNamed(*item, "fiCBox"))
      ReplaceBracketIndex(*item, kPropGroup, index);
    else if (IsOfClassNamed(*item, "fiCombo"))
      ReplaceBracketIndex(*item, kPropEditTableXref, index);
    else if (IsOfClassNamed(*item, "fiBtn"))
      for (WORD target : RowButtonTargets(item->Qry_PropertyInt(kPropBtnAction)))
        ReplaceBracketIndex(*item, target, index);
  }
  if (kShape* region = Qry_RegionShape(drawing))
    MarkDynamicRow(*region);
}

void kFormRowHelper::Exec_ApplyEnableRules(kDrawing& drawing, kParentResources& resources)
{
  for (kShape* item : Found(drawing, kEntryLayer, m_entryIds))
    if (IsFormItem(*item))
      ApplyFormItemEnableRule(*item, resources);
}

int kFormRowHelper::Exec_FillEvidenceLinks(kDrawing& drawing, const std::vector<std::string>& evidence, int start)
{
  int used = 0;
  // A negative start counts as 0. With five identifiers, start 3 and three links in the row, the
  // first two links take entries 3 and 4, the third keeps its present value and 2 is returned, so
  // the next row can go on at start plus that count.
  std::size_t next = start < 0 ? 0 : static_cast<std::size_t>(start);
  for (kShape* item : Found(drawing, kEntryLayer, m_entryIds)) {
    if (next >= evidence.size())
      break;
    if (!IsOfClassNamed(*item, "fiEvidLink"))
      continue;
    item->SetProperty(kPropLinkEvidGuid, evidence[next++]);
    ++used;
  }
  return used;
}

// A row at top 200 cloned to top 260 gives clones offset by 60, while the originals and this
// record stay as they are. A shape that yields no clone is left out, so the results can be shorter
// than the id lists.
void kFormRowHelper::Qry_ClonedShapes(kDrawing& drawing, std::int32_t top, std::vector<std::unique_ptr<kShape>>& lines,
                                      std::vector<std::unique_ptr<kShape>>& entries)
{
  // 64-bit difference held to the coordinate range: tops lie within it.
  const SPoint offset(0, static_cast<std::int32_t>(std::int64_t{top} - m_region.top));
  const auto cloneInto = [&](const char* layerName, const std::vector<DWORD>& ids,
                             std::vector<std::unique_ptr<kShape>>& clones) {
    for (kShape* shape : Found(drawing, layerName, ids)) {
      std::unique_ptr<kShape> clone = shape->Clone();
      if (!clone)
        continue;
      clone->Exec_Offset(offset);
      clones.push_back(std::move(clone));
    }
  };
  cloneInto(kLinesLayer, m_lineIds, lines);
  cloneInto(kEntryLayer, m_entryIds, entries);
}

bool kFormRowHelper::Qry_IsEmpty(kDrawing& drawing)
{
  for (kShape* item : Found(drawing, kEntryLayer, m_entryIds)) {
    if (!IsFormItem(*item))
      continue;
    if (IsOfClassNamed(*item, "fiEvidLink")) {
      if (!item->Qry_Property(kPropLinkEvidGuid).empty())
        return false;
      continue;
    }
    if (!item->Qry_Property(kPropLinkItem).empty() || !item->Qry_Property(kPropFormula).empty())
      continue;
    // An absent value is read as blank, and so is one made of spaces, tabs and line breaks alone.
    const std::string value = FormItemValueText(*item).value_or("");
    if (value.find_last_not_of(" \r\n\t") != std::string::npos)
      return false;
  }
  return true;
}

DWORD kFormRowHelper::Qry_RowButton(kDrawing& drawing)
{
  for (kShape* item : Found(drawing, kEntryLayer, m_entryIds))
    if (IsOfClassNamed(*item, "fiBtn") && item->Qry_PropertyInt(kPropBtnAction) == kRowButtonAction)
      return item->Qry_Id();
  return 0;
}

DWORD kFormRowHelper::Qry_FirstField(kDrawing& drawing)
{
  for (kShape* item : Found(drawing, kEntryLayer, m_entryIds))
    if (!IsOfClassNamed(*item, "fiBtn"))
      return item->Qry_Id();
  return 0;
}

kShape* kFormRowHelper::Qry_RegionShape(kDrawing& drawing)
{
  return FindOnFormLayer(drawing, kRowsLayer, m_regionId);
}

// Empty without a region shape, which Exec_XmlWrite takes as no identity to write.
std::string kFormRowHelper::Qry_RowGuid(kDrawing& drawing)
{
  kShape* region = Qry_RegionShape(drawing);
  return region ? region->Qry_Property(kPropGuid) : std::string();
}

int kFormRowHelper::Qry_MaxRows(kDrawing& drawing)
{
  kShape* region = Qry_RegionShape(drawing);
  return region ? region->Qry_PropertyInt(kPropRegionMaxRows) : 0;
}
