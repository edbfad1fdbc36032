#pragma once
// The recalculation a changed form item starts, in one pass: each of its dependents (the items whose
// formulas read it, through intermediate formulas) is recalculated once, after those of the others that
// its formula reads. The formula value of an item the pass has recalculated is kept for the rest of the
// pass, and a later dependent reads it instead of evaluating the formulas below it again: a chain of N
// formulas costs N evaluations instead of a number growing with N³.
//
// The change an item notifies while the pass recalculates it is part of the pass: its dependents still
// to come wait for their turn; one the pass has recalculated already (an item that reads it by other
// means than a formula reference) is recalculated again. Any other change notified meanwhile (a script
// setting a value) is a pass of its own, and the running pass drops the values it kept, as it does after
// a change script ran.

#include "afx/WinTypes.h"
#include "drawing/drawings/kDep.h"

#include <optional>
#include <string>
#include <vector>

class formItem;
struct kParentResources;

// Every item a change of the source recalculates: its dependents, and the formula dependents of each
// formula dependent in turn, each once, in the order each was first recorded (as the workbook
// registered them), the source never among them. Collected from the direct records of each item, once.
std::vector<kDep> FormulaDependents(const formItem& source, kParentResources& resources);

// Recalculates the dependents of the changed item; `scriptRan` when its change script may have
// changed other values.
void RecalcFormulaDependents(formItem& changed, kParentResources& resources, bool scriptRan);

// The formula value the running pass keeps for the item; null when it keeps none.
const std::optional<std::string>* KeptFormulaValue(DWORD drawingId, DWORD itemId);
// Keeps the item's formula value when the running pass is recalculating that item.
void KeepFormulaValue(DWORD drawingId, DWORD itemId, const std::optional<std::string>& value);
