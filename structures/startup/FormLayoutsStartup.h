#pragma once
// Start-up of the form layouts: the maker of the layer's sample layout and the layout's
// recalculation command kind.

// Installs makeFormLayout and registers kCmdRecalcFormLayout.
void InstallFormLayouts();
