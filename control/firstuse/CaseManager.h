#pragma once
// The case manager command (40020): the user keeps, reorders, adds and removes the form groups of a
// casebook, and the workbook follows. Kept groups come back in the user's order, added groups are
// loaded from the casebook's zeruriz and prepared for first use, and removed form pages go; a
// workbook left without drawings gets the base drawing. Afterwards the form pages recalculate and the
// casebook's scripts hear of the change.

class IFirstUseFrame;

namespace CaseManager {

// The base drawing an emptied casebook gets: the first drawing of the file [BaseDrawings]
// IncidentBlank names (folder macros expanded), else a new site drawing.
inline constexpr const char* kBaseDrawingSection = "BaseDrawings";
inline constexpr const char* kBaseDrawingKey = "IncidentBlank";

// Runs the command; false when it did not run (no casebook, workbook or navigator window).
bool OnCaseManager(IFirstUseFrame& frame);

}  // namespace CaseManager
