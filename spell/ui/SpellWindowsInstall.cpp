#include "spell/ui/SpellWindowsInstall.h"

#include "spell/SpellOptionsSheetSlot.h"
#include "spell/ui/CSpellOptionsPropSht.h"

#include <memory>

namespace {

std::unique_ptr<ISpellOptionsSheet> MakeSpellOptionsPropSht(CSpellMgr& manager, const CString& caption)
{
  return std::make_unique<CSpellOptionsPropSht>(manager, caption);
}

}  // namespace

void InstallSpellWindows()
{
  InstallSpellOptionsSheet(&MakeSpellOptionsPropSht);
}

bool AreSpellWindowsInstalled()
{
  const SpellOptionsSheetMaker maker = GetSpellOptionsSheet();
  const auto* installed = maker.target<std::unique_ptr<ISpellOptionsSheet> (*)(CSpellMgr&, const CString&)>();
  return installed != nullptr && *installed == &MakeSpellOptionsPropSht;
}
