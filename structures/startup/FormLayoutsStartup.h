#pragma once
// Start-up of the form layouts: the maker of the layer's sample layout, the rows a layout gives the
// drawing's row rebuild and the layout's recalculation command kind.

// Installs the form layout maker and the form rows' layout row builder and registers kCmdRecalcFormLayout.
void InstallFormLayouts();
