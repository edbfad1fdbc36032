#pragma once
// Start-up of the template library: the module object's template manager is the library's, so the
// first control's loader thread loads the real catalogue.

struct ModuleHooks;

// Makes the hooks build a CTemplateMgr as the module's template manager.
void InstallTemplateLibrary(ModuleHooks& hooks);
