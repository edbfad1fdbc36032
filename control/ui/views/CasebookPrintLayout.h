#pragma once
// The print layout a casebook's validation report checks: the pages a print job of the casebook
// builds, so that the report sees what printing would print.

// Installs the print job's page build as the validation report's print layout
// (SetPrintLayoutWorkbookVisitor).
void InstallCasebookPrintLayout();
// Whether the installed layout is the print job's.
bool IsCasebookPrintLayoutInstalled();
