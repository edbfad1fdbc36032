#pragma once
// The forms' start-up: hands the lower subsystems what they ask of the form items and row keys
// (the shapes' row-key slot, the form rows' item value, the layer console's form item maker). Each
// part keeps what others installed in the same slots.

// Installs the forms' services.
void InstallFormServices();
// Whether every member the forms fill is installed and the row keys answer as CRowKey does.
bool FormServicesInstalled();
