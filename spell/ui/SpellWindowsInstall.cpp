/*
 * Puts the spelling library's options sheet and the edit controls' spell check dialog into their
 * slots, and tells whether a slot still holds what was put there. Each check compares the stored
 * function pointer with the one its installer passes.
 */
#include "spell/ui/SpellWindowsInstall.h"

#include "core/ui/SpellDialogSlot.h"
#include "spell/SpellOptionsSheetSlot.h"
#include "spell/ui/CSpellCheckDlg.h"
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
  // target() gives null for an empty slot or another callable type, so this signature must match
  // the maker's exactly.
  const auto* installed = maker.target<std::unique_ptr<ISpellOptionsSheet> (*)(CSpellMgr&, const CString&)>();
  return installed != nullptr && *installed == &MakeSpellOptionsPropSht;
}

void InstallSpellCheckDialog()
{
  InstallSpellDialog(&RunSpellCheckDlg);
}

bool IsSpellCheckDialogInstalled()
{
  const SpellDialogRunner runner = GetSpellDialog();
  const auto* installed = runner.target<int (*)(CSpellEditCtrl&)>();
  return installed != nullptr && *installed == &RunSpellCheckDlg;
}
