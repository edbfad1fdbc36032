#pragma once
// Start-up of spell checking: the module object's spell manager is the spelling library's, which the
// first control starts for the user-interface language.

struct ModuleHooks;

// Makes the hooks build a CSpellMgr as the module's spell manager.
void InstallSpellLibrary(ModuleHooks& hooks);
