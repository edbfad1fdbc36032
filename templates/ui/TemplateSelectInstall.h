#pragma once
// Start-up of the template selection dialog: the select-template command opens it over the module's
// template catalogue.

#include <functional>

class CTemplateMgr;

// Installs the dialog as the drawing dialogs' template selection, keeping the other dialogs; `manager`
// answers the module's template manager, or null while there is none (the dialog is then not shown and
// the command is cancelled). Where no toolkit runs, whatever was installed before answers.
void InstallTemplateSelectDialog(std::function<CTemplateMgr*()> manager);
// Whether the installed template selection is this dialog.
bool IsTemplateSelectDialogInstalled();
