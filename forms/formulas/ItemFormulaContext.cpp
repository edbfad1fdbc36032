/*
 * Serves a formula's requests with ids and text. A reference is resolved through the owner item to
 * a drawing id and an item id, and ItemOf later turns those ids back into objects when a value is
 * read or a dependent is recorded. Reads can nest: reading an item that has a formula evaluates
 * that formula in a further context, and the contexts of one chain share one set of visited items.
 * Failure is reported as false or empty text.
 */
#include "forms/formulas/ItemFormulaContext.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/formulas/ftFormula.h"
#include "forms/items/formItem.h"

// With a reader, m_visiting refers to the reader's own reference, so a chain of any depth ends at
// the outermost context's set. That context must therefore outlive those built on it.
ItemFormulaContext::ItemFormulaContext(formItem& owner, kParentResources& resources, ItemFormulaContext* reader)
    : m_owner(owner), m_resources(resources), m_visiting(reader != nullptr ? reader->m_visiting : m_ownVisits)
{}

bool ItemFormulaContext::ResolveReference(const std::string& reference, DWORD& drawingId, DWORD& itemId)
{
  kDrawing* drawing = nullptr;
  formItem* item = nullptr;
  if (!m_owner.Qry_LinkedCasebookItem(reference, m_resources, drawing, item))
    return false;
  // An id of 0 counts as unresolved, even when the objects themselves were found.
  drawingId = drawing->Qry_Id();
  itemId = item->Qry_Id();
  return drawingId != 0 && itemId != 0;
}

bool ItemFormulaContext::ZeroInstanceExists(const std::string& reference)
{
  return m_owner.Qry_ZeroInstanceItem(reference, m_resources);
}

std::string ItemFormulaContext::ExpandWildcardTerm(const std::string& term)
{
  return m_owner.Qry_ExpandWildcardTerm(term, m_resources);
}

formItem* ItemFormulaContext::ItemOf(DWORD drawingId, DWORD itemId, kDrawing*& drawing) const
{
  // The workbook is asked first. The resources' own drawing stands in only when its id is the one
  // wanted, so without a workbook only items of that drawing can be reached.
  auto* workbook = dynamic_cast<kWrkBk*>(m_resources.workbook);
  drawing = workbook != nullptr ? workbook->Qry_DrawingById(drawingId) : nullptr;
  auto* current = dynamic_cast<kDrawing*>(m_resources.drawing);
  if (drawing == nullptr && current != nullptr && current->Qry_Id() == drawingId)
    drawing = current;
  return drawing != nullptr ? dynamic_cast<formItem*>(drawing->Qry_FormItemById(itemId)) : nullptr;
}

bool ItemFormulaContext::ReferencedValue(DWORD drawingId, DWORD itemId, const std::string& member, std::string& value)
{
  value.clear();
  kDrawing* drawing = nullptr;
  formItem* item = ItemOf(drawingId, itemId, drawing);
  // An item already being read further up is a cycle: its value is empty here.
  if (item == nullptr || !m_visiting.insert({drawingId, itemId}).second)
    return false;
  // The copy carries the item's own drawing, so references in that item's formula resolve from
  // there while m_resources stays as it was.
  kParentResources resources = m_resources;
  resources.drawing = drawing;
  const std::optional<std::string> read = item->Qry_ReadValue(resources, member, this);
  // Only items on the current path stay in the set. Without this, a formula naming the same item
  // twice would find no value the second time.
  m_visiting.erase({drawingId, itemId});
  // An item without a value gives empty text and false, while one whose value is empty text gives
  // true.
  value = read.value_or(std::string());
  return read.has_value();
}

void ItemFormulaContext::AddDependent(DWORD drawingId, DWORD itemId, DWORD dependentId)
{
  kDrawing* drawing = nullptr;
  formItem* item = ItemOf(drawingId, itemId, drawing);
  // The registering item is never its own dependent. What the source's formula reads in turn is not
  // told: the recalculation follows the source's own dependents from there.
  if (item == nullptr || m_visiting.count({drawingId, itemId}) != 0)
    return;
  // The dependent's id belongs to the drawing being worked on, not to the drawing of the item it
  // reads, so the record pairs it with the current drawing's id.
  const auto* current = dynamic_cast<kDrawing*>(m_resources.drawing);
  item->Exec_AddDependent(kDep{current != nullptr ? current->Qry_Id() : 0, dependentId}, DependentLink::kFormula);
}

std::string ItemFormulaContext::LookupEditTable(const std::string& table, EditTableColumn keyColumn,
                                                const std::string& key, EditTableColumn resultColumn)
{
  kGlobals* globals = GetCurrentGlobals();
  EditTableCache::TablePtr found;
  if (globals == nullptr || !globals->GetEditTableCache().Qry_EditTable(m_owner, table, found).m_ok || !found)
    return {};
  const auto column = [&](int index, EditTableColumn which) -> const std::string& {
    return which == EditTableColumn::Code   ? found->GetCode(index)
           : which == EditTableColumn::Text ? found->GetText(index)
                                            : found->GetModifier(index);
  };
  // The key must match exactly, case included, and the first matching row wins over later
  // duplicates. A match whose result is empty looks the same to the caller as no match.
  for (int index = 0; index < found->GetCount(); ++index)
    if (column(index, keyColumn) == key)
      return column(index, resultColumn);
  return {};
}
