#pragma once
// A reference term: the item a reference names ("Item", ":Sub", "-1:Item", "Form!Item", "Item[2]"),
// resolved to its drawing and item ids when the formula compiles, and the member read after the first
// "." ("code", "astimestamp", "prop(Label)" ...).

#include "afx/WinTypes.h"
#include "forms/formulas/formulaTerm.h"

class ftRef : public formulaTerm {
public:
  // A reference to an instance that does not exist yet while its zero instance does fails without a
  // message; any other miss says the item is not found.
  bool Parse(const std::string& text, FormulaContext& context, std::string& message) override;
  // Fails while unresolved or when the item is gone.
  bool Evaluate(FormulaContext& context, std::string& result) const override;
  // The dependent goes on the referenced item, and on everything its formula reads.
  void RegisterDependencies(FormulaContext& context, DWORD dependentId) const override;

  DWORD DrawingId() const { return m_drawingId; }
  DWORD ItemId() const { return m_itemId; }
  const std::string& Member() const { return m_member; }

private:
  DWORD m_drawingId = 0;
  DWORD m_itemId = 0;
  std::string m_member;
};
