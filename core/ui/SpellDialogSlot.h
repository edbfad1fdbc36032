#pragma once
// The spell check dialog lives above the core's window part: the spelling windows install it here at
// start-up, and the spell-checking edit control runs it over itself through these functions.

#include <functional>
#include <optional>

class CSpellEditCtrl;

// Runs the dialog modally over the control and returns its modal result.
using SpellDialogRunner = std::function<int(CSpellEditCtrl& target)>;

// Installs the dialog (an empty one removes it) and returns the one it replaces.
SpellDialogRunner InstallSpellDialog(SpellDialogRunner runner);
SpellDialogRunner GetSpellDialog();
// The dialog's modal result; none while no dialog is installed.
std::optional<int> RunSpellDialog(CSpellEditCtrl& target);
