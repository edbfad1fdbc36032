/*
 * Keeps one spell dialog runner for the whole program, which installing swaps and running calls
 * over the given control.
 */
#include "core/ui/SpellDialogSlot.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {

ServiceSlot<SpellDialogRunner>& DialogSlot()
{
  static ServiceSlot<SpellDialogRunner> slot;
  return slot;
}

}  // namespace

SpellDialogRunner InstallSpellDialog(SpellDialogRunner runner)
{
  return DialogSlot().Exchange(std::move(runner));
}

SpellDialogRunner GetSpellDialog()
{
  return DialogSlot().Get();
}

std::optional<int> RunSpellDialog(CSpellEditCtrl& target)
{
  // The local copy keeps the runner alive through its call.
  const SpellDialogRunner runner = DialogSlot().Get();
  if (!runner)
    return std::nullopt;
  return runner(target);
}
