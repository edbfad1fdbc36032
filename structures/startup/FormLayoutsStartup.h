#pragma once
// Start-up of the form layouts: the layout's recalculation command registers its kind.

// Registers kCmdRecalcFormLayout.
void InstallFormLayouts();
