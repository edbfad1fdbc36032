#pragma once
// Start-up of the general dialogs: the command dialog for the drawing's and the layer's keyword
// commands and for the settings console, the check-list dialog for the form item editor's grid
// columns, the image export options for the export file dialog, the start-up zeruriz selection, the
// about box and the splash screen for the editor frame and the controls, the simple text dialog for the
// drawing's text edit command and the rotation dialog for the template selection.

// Installs each dialog in every seam its openers reach it through.
void InstallGeneralDialogs();
// Whether each of those seams holds its dialog.
bool IsGeneralDialogsInstalled();
