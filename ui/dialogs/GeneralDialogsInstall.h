#pragma once
// Start-up of the general dialogs: the command dialog for the drawing's and the layer's keyword
// commands and for the settings console, the check-list dialog for the form item editor's grid
// columns, the image export options for the export file dialog, the start-up zeruriz selection, the
// about box and the splash screen for the editor frame and the controls, the simple and the formatting
// text dialogs for the drawing's text edit command, the rotation dialog and the template edit dialog for the template
// selection, and the program's own folder chooser for every folder the user is asked for.

#include <functional>

class CTemplateMgr;

// Installs each dialog in every seam its openers reach it through; the template edit dialog works on
// the catalogue of the manager the function gives (it opens nothing without one).
void InstallGeneralDialogs(std::function<CTemplateMgr*()> templates = {});
// The program's own folder chooser wherever a folder is asked for while dialogs can show; the picker
// installed before answers otherwise. InstallGeneralDialogs installs it too.
void InstallFolderChooser();
// Whether each of those seams holds its dialog.
bool IsGeneralDialogsInstalled();
