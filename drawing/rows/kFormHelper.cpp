/*
 * Turns the named regions of a drawing into row and block records, then changes records and shapes
 * together as rows are added, moved or deleted. Records are built on first use through
 * Exec_EnsureRowsBuilt, which AssignShapes completes with the line and entry shapes lying inside
 * each region. From then on the vector order of the rows is taken as their order down the page:
 * the last record is the one new rows and footers attach to. Coordinates grow upwards, so a
 * positive y offset moves a row up. Additions and deletions end by writing the row count into the
 * drawing, where other code reads it.
 */
#include "drawing/rows/kFormHelper.h"

#include "core/base/GuidText.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/kinds/kCfWrap.h"

#include <algorithm>
#include <strings.h>

IMPLEMENT_DYNAMIC(kFormHelper, CObject)

namespace {
// The name of the master form in the zeruriz, and the drawing's row count.
constexpr const char* kRowContentName = "DYNROWCONTENT";

// Ties a region's name to the position value that BlockSlot maps to a slot; Exec_Build and
// Qry_TemplateClone both search this table.
struct RowBlockName {
  const char* name;
  std::int32_t position;
};
// In the test order of the shape assignment; the rows come between the row header and row footer.
constexpr RowBlockName kRowBlockNames[] = {{"DYNPAGEHEADER", kFormRowHelper::kPageHeader},
                                           {"DYNINITIALHEADER", kFormRowHelper::kInitialHeader},
                                           {"DYNROWHEADER", kFormRowHelper::kRowHeader},
                                           {"DYNROWFOOTER", kFormRowHelper::kRowFooter},
                                           {"DYNPAGEFOOTER", kFormRowHelper::kPageFooter}};

// Edges included: left <= x <= right and bottom <= y <= top.
bool RegionHolds(const SRect& rect, const SPoint& point)
{
  return rect.left <= point.x && point.x <= rect.right && rect.bottom <= point.y && point.y <= rect.top;
}

// The difference held to 32 bits: both values are coordinates of one page.
std::int32_t CoordinateDifference(std::int32_t a, std::int32_t b)
{
  return static_cast<std::int32_t>(std::int64_t{a} - b);
}
}  // namespace

kFormHelper::kFormHelper(kDrawing& drawing) : m_drawing(drawing) {}

kFormHelper::~kFormHelper()
{
  Exec_Clear();
}

void kFormHelper::Exec_Clear()
{
  m_rows.clear();
  for (auto& block : m_blocks)
    block.reset();
}

// Returns the slot by reference so that Exec_Build can fill it and Qry_Block can read it through
// the same switch. A position that matches no case lands in the page footer slot.
std::unique_ptr<kFormRowHelper>& kFormHelper::BlockSlot(std::int32_t position)
{
  switch (position) {
  case kFormRowHelper::kPageHeader:
    return m_blocks[kPageHeader];
  case kFormRowHelper::kInitialHeader:
    return m_blocks[kInitialHeader];
  case kFormRowHelper::kRowHeader:
    return m_blocks[kRowHeader];
  case kFormRowHelper::kRowFooter:
    return m_blocks[kRowFooter];
  default:
    return m_blocks[kPageFooter];
  }
}

kFormRowHelper* kFormHelper::Qry_Block(std::int32_t position) const
{
  return const_cast<kFormHelper*>(this)->BlockSlot(position).get();
}

// Clearing first keeps a second build from doubling the rows. Rows are recorded in the order the
// layer returns their regions, with no sorting by height, and a region without a readable
// rectangle gets no record. The shapes are assigned last because that step tests them against the
// finished rectangles.
void kFormHelper::Exec_Build()
{
  Exec_Clear();
  if (kLayer* rows = m_drawing.Qry_Layer(kFormRowHelper::kRowsLayer)) {
    std::vector<kShape*> regions;
    rows->Qry_Shapes().Qry_ShapesByProperty(kPropName, kRowContentName, regions);
    for (std::size_t i = 0; i < regions.size(); ++i) {
      SRect rect;
      if (RegionRect(*regions[i], rect))
        m_rows.push_back(std::make_unique<kFormRowHelper>(static_cast<std::int32_t>(i), regions[i]->Qry_Id(), rect));
    }
    for (const RowBlockName& block : kRowBlockNames) {
      kShape* region = rows->Qry_Shapes().Qry_FindByProperty(kPropName, block.name);
      SRect rect;
      if (region != nullptr && RegionRect(*region, rect))
        BlockSlot(block.position) = std::make_unique<kFormRowHelper>(block.position, region->Qry_Id(), rect);
    }
  }
  AssignShapes(kFormRowHelper::kLinesLayer, false);
  AssignShapes(kFormRowHelper::kEntryLayer, true);
}

// Fills one id list of the records, entries or lines, from one layer. The order vector may contain
// null pointers for blocks the form lacks, so the search has to test for them.
void kFormHelper::AssignShapes(const char* layerName, bool entries)
{
  kLayer* layer = m_drawing.Qry_Layer(layerName);
  if (layer == nullptr)
    return;
  std::vector<kFormRowHelper*> order;
  for (int block : {kPageHeader, kInitialHeader, kRowHeader})
    order.push_back(m_blocks[block].get());
  for (const auto& row : m_rows)
    order.push_back(row.get());
  for (int block : {kRowFooter, kPageFooter})
    order.push_back(m_blocks[block].get());
  std::vector<kShape*> shapes;
  layer->Qry_Shapes().Qry_AllShapes(shapes);
  for (kShape* shape : shapes) {
    // The centre decides, so a shape reaching over a border still belongs to one record. If a
    // header ends at y 100 and the first row starts there, a centre at exactly 100 goes to the
    // header, which is tested first.
    const SPoint centre = shape->Qry_Bounds().Qry_Center();
    const auto holder = std::find_if(order.begin(), order.end(),
                                     [&](kFormRowHelper* r) { return r && RegionHolds(r->Qry_Rect(), centre); });
    // A shape outside all the records stays unassigned, so its id is in no row and it does not
    // travel with one.
    if (holder == order.end())
      continue;
    if (entries)
      (*holder)->AddEntryId(shape->Qry_Id());
    else
      (*holder)->AddLineId(shape->Qry_Id());
  }
}

// Goes by the classes of the shapes on the layer, not by the records, so it can be asked before
// anything is built. An empty layer also gives true, while a missing layer gives false.
bool kFormHelper::Qry_HasNoFormRows() const
{
  kLayer* rows = m_drawing.Qry_Layer(kFormRowHelper::kRowsLayer);
  if (rows == nullptr)
    return false;
  std::vector<kShape*> shapes;
  rows->Qry_Shapes().Qry_AllShapes(shapes);
  return std::none_of(shapes.begin(), shapes.end(),
                      [](const kShape* shape) { return IsOfClassNamed(*shape, "kFormLayout"); });
}

// An empty row list is the only sign of "not built yet". A form whose regions yield no row is
// therefore scanned again on each call, and its block records are replaced, so do not keep a
// pointer from Qry_Block across this call.
void kFormHelper::Exec_EnsureRowsBuilt()
{
  if (m_rows.empty() && Qry_HasNoFormRows())
    Exec_Build();
}

// Appends to the caller's vector without clearing it. The pointers last until the row is deleted
// or the records are cleared or rebuilt.
void kFormHelper::Qry_Rows(std::vector<kFormRowHelper*>& rows)
{
  Exec_EnsureRowsBuilt();
  for (const auto& row : m_rows)
    rows.push_back(row.get());
}

void kFormHelper::Qry_BuiltRows(std::vector<kFormRowHelper*>& rows) const
{
  for (const auto& row : m_rows)
    rows.push_back(row.get());
}

int kFormHelper::Qry_RowIndexAt(const SPoint& point) const
{
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (RegionHolds(m_rows[i]->Qry_Rect(), point))
      return static_cast<int>(i);
  return -1;
}

bool kFormHelper::Qry_CanAddRow()
{
  if (!Qry_HasNoFormRows())
    return false;
  Exec_EnsureRowsBuilt();
  if (m_rows.empty())
    return false;
  // Zero or a negative maximum means no limit. With a maximum of 3, a third row can still be added
  // to two, but a fourth is refused.
  const int maximum = m_rows.front()->Qry_MaxRows(m_drawing);
  if (maximum > 0 && static_cast<int>(m_rows.size()) >= maximum)
    return false;
  return m_rows.front()->Qry_RowButton(m_drawing) != 0;
}

// Works down the page: each footer's new bottom becomes the top for the next one. With the last
// row ending at 100 and a row footer 20 high, the page footer starts at 80; a missing footer
// passes the value on unchanged.
void kFormHelper::FollowFooters(std::int32_t bottom, bool toFront)
{
  for (int block : {kRowFooter, kPageFooter}) {
    kFormRowHelper* footer = m_blocks[block].get();
    if (footer == nullptr)
      continue;
    footer->Exec_MoveTop(m_drawing, bottom);
    if (toFront)
      footer->Exec_BringToFront(m_drawing);
    bottom = footer->Qry_Rect().bottom;
  }
}

// Exec_InsertRow and Qry_RowValueTable read this property instead of the vector, so it has to be
// written after a change in the number of rows.
void kFormHelper::WriteRowCount()
{
  m_drawing.SetPropertyInt(kPropDrawingRowCount, static_cast<int>(m_rows.size()));
}

// With force the limit and row button are not checked, which also allows a first row on a form
// that has none; unforced, a form without rows is left alone. The count is written even when a
// layer or the template is missing and no row was added.
void kFormHelper::Exec_AddRow(ICasebookDocument* document, bool force)
{
  if (!force && !Qry_CanAddRow())
    return;
  kLayer* lines = m_drawing.Qry_Layer(kFormRowHelper::kLinesLayer);
  kLayer* entry = m_drawing.Qry_Layer(kFormRowHelper::kEntryLayer);
  kLayer* rows = m_drawing.Qry_Layer(kFormRowHelper::kRowsLayer);
  if (lines != nullptr && entry != nullptr && rows != nullptr) {
    Exec_EnsureRowsBuilt();
    // The anchor: under the last row, else under the lowest header, else on the first footer's top.
    std::int32_t anchor = 0;
    if (!m_rows.empty())
      anchor = m_rows.back()->Qry_Rect().bottom;
    else if (kFormRowHelper* header = m_blocks[kRowHeader]       ? m_blocks[kRowHeader].get()
                                      : m_blocks[kInitialHeader] ? m_blocks[kInitialHeader].get()
                                                                 : m_blocks[kPageHeader].get())
      anchor = header->Qry_Rect().bottom;
    else if (kFormRowHelper* footer = m_blocks[kRowFooter] ? m_blocks[kRowFooter].get() : m_blocks[kPageFooter].get())
      anchor = footer->Qry_Rect().top;

    std::vector<std::unique_ptr<kShape>> lineClones;
    std::vector<std::unique_ptr<kShape>> entryClones;
    std::unique_ptr<kShape> region;
    ZerurizRowTemplate(document, m_drawing.Qry_Property(kPropZerurizName), kRowContentName, anchor, lineClones,
                       entryClones, region);
    SRect rect;
    // Without a usable region no row is made, and the line and entry clones are dropped with their
    // vectors.
    if (region && RegionRect(*region, rect)) {
      // The reference is taken before the pointer moves into the layer, because the Guid is set on
      // the shape further down.
      kShape& regionShape = *region;
      const DWORD regionId = rows->Exec_AddShape(std::move(region), false);
      auto row = std::make_unique<kFormRowHelper>(static_cast<std::int32_t>(m_rows.size()), regionId, rect);
      // Raw pointers are noted before the vector is handed over, since the record needs the ids
      // read after the layer has taken the shapes. The same is done for the entries.
      std::vector<kShape*> added;
      for (const auto& clone : lineClones)
        added.push_back(clone.get());
      lines->Exec_AddShapes(std::move(lineClones));
      for (kShape* shape : added)
        row->AddLineId(shape->Qry_Id());
      added.clear();
      for (const auto& clone : entryClones)
        added.push_back(clone.get());
      entry->Exec_AddShapes(std::move(entryClones));
      for (kShape* shape : added)
        row->AddEntryId(shape->Qry_Id());
      // The new row gets its own Guid in place of anything the template's region brought along.
      regionShape.SetProperty(kPropGuid, CreateGuidString());
      m_rows.push_back(std::move(row));
      FollowFooters(rect.bottom, true);
    }
  }
  WriteRowCount();
}

// Works in two steps, append and move. A position outside the rows makes Exec_MoveRow do nothing,
// so the new row then stays at the end.
void kFormHelper::Exec_InsertRow(ICasebookDocument* document, int position)
{
  if (!Qry_CanAddRow())
    return;
  Exec_EnsureRowsBuilt();
  const int before = static_cast<int>(m_rows.size());
  Exec_AddRow(document, false);
  // Exec_AddRow returns nothing, so a grown count is the proof that a row was added; otherwise the
  // old last row would be moved.
  const int count = m_drawing.Qry_PropertyInt(kPropDrawingRowCount);
  if (count > before)
    Exec_MoveRow(count - 1, position);
}

void kFormHelper::Exec_MoveRow(int from, int to)
{
  if (from == to)
    return;
  Exec_EnsureRowsBuilt();
  const int count = static_cast<int>(m_rows.size());
  // Indexes outside the rows are ignored rather than trusted.
  if (from < 0 || from >= count || to < 0 || to >= count)
    return;
  const SRect& moved = m_rows[from]->Qry_Rect();
  // Every row is taken to be as high as the moved one.
  const std::int64_t height = std::int64_t{moved.top} - moved.bottom;
  // The moved row travels by (from - to) rows of that height: down for a later position.
  m_rows[from]->Exec_Offset(m_drawing, SPoint(0, static_cast<std::int32_t>((from - to) * height)));
  if (from < to)
    for (int i = from + 1; i <= to; ++i)
      m_rows[i]->Exec_Offset(m_drawing, SPoint(0, static_cast<std::int32_t>(height)));
  else
    for (int i = to; i < from; ++i)
      m_rows[i]->Exec_Offset(m_drawing, SPoint(0, static_cast<std::int32_t>(-height)));
  // After the erase, inserting at the target index is right in both directions: A B C D with 0
  // moved to 2 becomes B C D, then B C A D.
  std::unique_ptr<kFormRowHelper> row = std::move(m_rows[from]);
  m_rows.erase(m_rows.begin() + from);
  m_rows.insert(m_rows.begin() + to, std::move(row));
  // Bringing the rows forward one after the other, from the first changed one to the end, makes
  // their drawing order follow the new row order.
  for (int i = std::min(from, to); i < count; ++i)
    m_rows[i]->Exec_BringToFront(m_drawing);
  for (int i = 0; i < count; ++i)
    m_rows[i]->SetPosition(i);
}

// A single remaining row is refused before the index is looked at. With several rows, a bad index
// deletes nothing but still realigns the footers and rewrites the count.
bool kFormHelper::Exec_DeleteRow(int index)
{
  Exec_EnsureRowsBuilt();
  if (m_rows.size() == 1)
    return false;
  bool deleted = false;
  if (index >= 0 && index < static_cast<int>(m_rows.size())) {
    // A copy, not a reference, because the record holding the rectangle is destroyed before the
    // height is needed.
    const SRect removed = m_rows[index]->Qry_Rect();
    // The shapes go first, while the record that knows their ids still exists.
    m_rows[index]->Exec_RemoveShapes(m_drawing);
    m_rows.erase(m_rows.begin() + index);
    // The following rows close the gap by the removed row's height.
    const std::int32_t height = CoordinateDifference(removed.top, removed.bottom);
    for (std::size_t i = index; i < m_rows.size(); ++i) {
      m_rows[i]->SetPosition(static_cast<std::int32_t>(i));
      m_rows[i]->Exec_Offset(m_drawing, SPoint(0, height));
    }
    deleted = true;
  }
  if (!m_rows.empty())
    FollowFooters(m_rows.back()->Qry_Rect().bottom, false);
  WriteRowCount();
  return deleted;
}

void kFormHelper::Exec_EnsureEmptyLastRow(kDrawWndContext& context)
{
  Exec_EnsureRowsBuilt();
  ICasebookDocument* document = context.Qry_Document();
  IWorkbook* workbook = context.Qry_Workbook();
  if (document == nullptr || workbook == nullptr)
    return;
  // Whether a row may be added is asked only when the last row holds data; an empty last row
  // already serves as the free one.
  if (!m_rows.empty() && (m_rows.back()->Qry_IsEmpty(m_drawing) || !Qry_CanAddRow()))
    return;
  Exec_AddRow(document, false);
  workbook->Exec_RecalcFormPages(document);
}

void kFormHelper::Exec_NewRowGuids()
{
  Exec_EnsureRowsBuilt();
  for (const auto& row : m_rows)
    if (kShape* region = row->Qry_RegionShape(m_drawing))
      region->SetProperty(kPropGuid, CreateGuidString());
}

// The region is reset even when the call fails. A row template is taken from the first row, a
// block template from its slot, so what the first row holds at that moment is what gets cloned.
bool kFormHelper::Qry_TemplateClone(const std::string& templateName, std::int32_t anchorY,
                                    std::vector<std::unique_ptr<kShape>>& lines,
                                    std::vector<std::unique_ptr<kShape>>& entries, std::unique_ptr<kShape>& region)
{
  region.reset();
  Exec_EnsureRowsBuilt();
  kFormRowHelper* source = nullptr;
  if (strcasecmp(templateName.c_str(), kRowContentName) == 0)
    source = m_rows.empty() ? nullptr : m_rows.front().get();
  else
    for (const RowBlockName& block : kRowBlockNames)
      if (strcasecmp(templateName.c_str(), block.name) == 0)
        source = Qry_Block(block.position);
  if (source == nullptr)
    return false;
  kShape* shape = source->Qry_RegionShape(m_drawing);
  SRect rect;
  // If the region shape is gone, has no readable rectangle or gives no clone, a plain figure on
  // the recorded rectangle stands in, so the caller still gets a region with the right size.
  std::unique_ptr<kShape> clone = shape != nullptr && RegionRect(*shape, rect) ? shape->Clone() : nullptr;
  if (!clone)
    clone = std::make_unique<kCfWrap>(source->Qry_Rect());
  source->Qry_ClonedShapes(m_drawing, anchorY, lines, entries);
  // The figure's top goes to the anchor, as the clones' rows do; the shape's bounds reach beyond the
  // figure by the line.
  RegionRect(*clone, rect);
  // For an anchor of 500 and a clone whose top is at 620, the offset is -120, which moves it down.
  clone->Exec_Offset(SPoint(0, CoordinateDifference(anchorY, rect.top)));
  clone->SetProperty(kPropName, templateName);
  region = std::move(clone);
  return true;
}

// Returns 1 with the part filled or 0 with the part untouched.
int kFormHelper::Qry_DynRowPart(const std::string& partName, const DynRowPartArgs& args,
                                std::unique_ptr<IDynRowPart>& part)
{
  // The cast needs exactly a std::int32_t. A value of another type, even another integer type,
  // counts as absent and puts the anchor at 0.
  const auto* anchor = std::any_cast<std::int32_t>(&args.first);
  auto clone = std::make_unique<kDynRowTemplate>();
  if (!Qry_TemplateClone(partName, anchor ? *anchor : 0, clone->lines, clone->entries, clone->region))
    return 0;
  part = std::move(clone);
  return 1;
}

std::unique_ptr<kEditTable> kFormHelper::Qry_RowItem(const std::string& key)
{
  return Qry_RowValueTable(key);
}

// Reads the built records only and never builds them; an index outside them counts as an empty
// row.
bool kFormHelper::Qry_RowIsEmpty(int row)
{
  if (row < 0 || row >= static_cast<int>(m_rows.size()))
    return true;
  return m_rows[row]->Qry_IsEmpty(m_drawing);
}

// Gives a copy of the ids, so the result stays valid after the row is deleted; an index outside
// the rows gives an empty list.
std::vector<std::uint32_t> kFormHelper::Qry_RowItemIds(int row)
{
  if (row < 0 || row >= static_cast<int>(m_rows.size()))
    return {};
  const std::vector<DWORD>& ids = m_rows[row]->Qry_EntryIds();
  return {ids.begin(), ids.end()};
}
