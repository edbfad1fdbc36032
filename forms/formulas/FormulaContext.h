#pragma once
// What a formula asks of the casebook around it while it compiles and evaluates: the item that a
// reference names (as a drawing id and an item id), whether a not-yet-existing row or page instance has
// its zero instance, the expansion of a "[*]" term, the value a reference reads, and an edit table
// lookup. The form item gives the formula its context; tests give a fake.

#include "afx/WinTypes.h"

#include <string>

// The columns of an edit table entry that "lookup" searches and answers.
enum class EditTableColumn { Code, Text, Modifier };

class FormulaContext {
public:
  virtual ~FormulaContext() = default;
  // The drawing and item a reference names, as seen from the owning item; false when there is none.
  virtual bool ResolveReference(const std::string& reference, DWORD& drawingId, DWORD& itemId) = 0;
  // Whether the reference with every instance index made 0 names an item.
  virtual bool ZeroInstanceExists(const std::string& reference) = 0;
  // The comma-joined names a "[*]" term stands for; empty when nothing matches.
  virtual std::string ExpandWildcardTerm(const std::string& term) = 0;
  // The value the item reads for the member; false when the item is gone or is being evaluated
  // already (a cycle).
  virtual bool ReferencedValue(DWORD drawingId, DWORD itemId, const std::string& member, std::string& value) = 0;
  // Records the dependent (on the context's drawing) on the item, and on every item that item's formula
  // reads, each item once.
  virtual void AddDependent(DWORD drawingId, DWORD itemId, DWORD dependentId) = 0;
  // The first entry of the named table whose key column holds the key, its result column; empty when
  // the table, the entry or the column is missing.
  virtual std::string LookupEditTable(const std::string& table, EditTableColumn keyColumn, const std::string& key,
                                      EditTableColumn resultColumn) = 0;
};
