#pragma once
// Start-up of the case manager dialog: the frame's case manager command opens it.

// Installs the dialog as the case manager of the case dialogs, keeping the other dialogs.
void InstallCaseManager();
// Whether the installed case manager is this one.
bool IsCaseManagerInstalled();
