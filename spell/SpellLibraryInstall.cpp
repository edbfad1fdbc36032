/*
 * Sets the hook so that each call of it builds a new CSpellMgr.
 */
#include "spell/SpellLibraryInstall.h"

#include "core/seams/module/ModuleHooks.h"
#include "spell/CSpellMgr.h"

#include <memory>

void InstallSpellLibrary(ModuleHooks& hooks)
{
  hooks.makeSpellMgr = [] { return std::make_unique<CSpellMgr>(); };
}
