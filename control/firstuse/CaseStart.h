#pragma once
// The case start: what the editor frame's first idle pass does with a casebook that shows nothing
// yet. A saved casebook shows its first drawing, prepared as on activation; a new casebook whose
// first drawing has content shows it; an empty new casebook runs the case wizard, which makes a new
// case from zerurizs or opens a casebook file in its place.

#include <string_view>

class IFirstUseFrame;

namespace CaseStart {

// How the case start ended for the frame.
enum class Outcome {
  kNothing,    // not run (no casebook, workbook, drawing or navigator window), or an "open" that failed
  kStarted,    // the case started: its first page is shown when the casebook has one
  kCancelled,  // the user cancelled the wizard: the casebook is unmodified and the editor closes
};

// Whether the wizard's action makes a new case: its first three characters are "new" in any case.
bool IsNewCaseAction(std::string_view action);

Outcome RunCaseStart(IFirstUseFrame& frame);

}  // namespace CaseStart
