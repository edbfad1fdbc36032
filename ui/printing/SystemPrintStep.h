#pragma once
// The system's print step after the casebook's page dialog: the toolkit's print dialog, in which the
// user picks the printer, the copies and their collation. The page range is the casebook's own, so
// the dialog offers none. Tests install a step of their own so that nothing waits for a user.

#include <functional>

class wxPrintDialogData;
class wxWindow;

// Shows the print dialog over `data` and leaves the user's choices in it; true when the user chose to
// print.
using SystemPrintStep = std::function<bool(wxWindow* parent, wxPrintDialogData& data)>;

// Installs the step and returns the one it replaces; an empty step is the toolkit's print dialog.
SystemPrintStep InstallSystemPrintStep(SystemPrintStep step);
SystemPrintStep GetSystemPrintStep();

// Runs the installed step, else the toolkit's print dialog.
bool RunSystemPrintStep(wxWindow* parent, wxPrintDialogData& data);
