#pragma once
// Start-up of the template library's editor windows: the "Template Properties" dialog that saving as
// a template and the template properties command open, and the "Start with a template" panel that the
// drawing edit window lays over empty drawings.

#include <functional>

class CTemplateMgr;

// Installs the dialog in the core's slot; `manager` answers the module's template manager (its groups
// fill the dialog), or null while there is none. Where no toolkit runs, whatever was installed before
// answers.
void InstallTemplatePropertiesDialog(std::function<CTemplateMgr*()> manager);
bool IsTemplatePropertiesDialogInstalled();

// Installs the panel's maker for the drawing edit windows.
void InstallTemplatePanel();
bool IsTemplatePanelInstalled();
