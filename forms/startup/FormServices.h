#pragma once
// The forms' start-up: hands the lower subsystems what they ask of the form items and row keys
// (the shapes' row-key slot, the form rows' item value, formulas, dependents and enablement rules, the
// layer console's form item maker, the casebook's name formula, the GUID report's item list and the print
// output's text overflow, the casebooks' script manager, the case data read into a form's items by their
// XML paths). Each part keeps what others installed in the same slots.

// Installs the forms' services.
void InstallFormServices();
// Whether every member the forms fill is installed and the row keys answer as CRowKey does.
bool FormServicesInstalled();
