#pragma once
// Start-up of the printing windows: the casebook views' print jobs show the page dialog and then the
// system's print step.

// Installs the print dialog in the print jobs' seam.
void InstallPrintingWindows();
// Whether the seam holds it.
bool IsPrintingWindowsInstalled();
