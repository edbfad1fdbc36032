/*
 * Holds the one installed maker of the options sheet for the whole program and calls it on
 * request.
 */
#include "spell/SpellOptionsSheetSlot.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<SpellOptionsSheetMaker> gSpellOptionsSheet;
}  // namespace

SpellOptionsSheetMaker InstallSpellOptionsSheet(SpellOptionsSheetMaker maker)
{
  return gSpellOptionsSheet.Exchange(std::move(maker));
}

SpellOptionsSheetMaker GetSpellOptionsSheet()
{
  return gSpellOptionsSheet.Get();
}

std::unique_ptr<ISpellOptionsSheet> MakeSpellOptionsSheet(CSpellMgr& manager, const CString& caption)
{
  // The local copy makes the test and the call use the same maker, even if another is installed
  // meanwhile.
  const SpellOptionsSheetMaker maker = gSpellOptionsSheet.Get();
  return maker ? maker(manager, caption) : nullptr;
}
