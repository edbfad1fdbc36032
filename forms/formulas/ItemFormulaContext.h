#pragma once
// The casebook as a form item's formula sees it: references resolved from the item
// (formItem::Qry_LinkedCasebookItem), values read from the referenced items of the resources'
// workbook, dependents recorded on them, "[*]" terms expanded over the form and edit tables found
// through the globals. One context serves one compile, one evaluation or one registration; the items it
// is reading are remembered so that a cycle of formulas ends with empty values instead of running
// without end.

#include "forms/formulas/FormulaContext.h"
#include "geometry/figures/input/kParentResources.h"

#include <set>
#include <utility>

class formItem;
class kDrawing;

class ItemFormulaContext : public FormulaContext {
public:
  // A context reading on behalf of another (`reader`) shares its record of the items being read.
  ItemFormulaContext(formItem& owner, kParentResources& resources, ItemFormulaContext* reader = nullptr);

  // Counts the item as being read already (the item whose formula is evaluated or registered).
  void MarkReading(DWORD drawingId, DWORD itemId) { m_visiting.insert({drawingId, itemId}); }

  bool ResolveReference(const std::string& reference, DWORD& drawingId, DWORD& itemId) override;
  bool ZeroInstanceExists(const std::string& reference) override;
  std::string ExpandWildcardTerm(const std::string& term) override;
  bool ReferencedValue(DWORD drawingId, DWORD itemId, const std::string& member, std::string& value) override;
  void AddDependent(DWORD drawingId, DWORD itemId, DWORD dependentId) override;
  std::string LookupEditTable(const std::string& table, EditTableColumn keyColumn, const std::string& key,
                              EditTableColumn resultColumn) override;

private:
  // The form item with the id on the drawing with the id, through the resources' workbook (or the
  // resources' own drawing without one).
  formItem* ItemOf(DWORD drawingId, DWORD itemId, kDrawing*& drawing) const;

  formItem& m_owner;
  kParentResources& m_resources;
  std::set<std::pair<DWORD, DWORD>> m_ownVisits;
  std::set<std::pair<DWORD, DWORD>>& m_visiting;
};
