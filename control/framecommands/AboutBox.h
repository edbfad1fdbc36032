#pragma once
// The about box the controls' AboutBox member shows. The window layer registers the dialog, which
// runs modally without a parent and returns when it is closed; without one (headless), nothing shows.

#include <functional>

using AboutBoxRunner = std::function<void()>;

// Installs the dialog (empty removes it) and returns the previous one.
AboutBoxRunner SetAboutBoxRunner(AboutBoxRunner runner);
AboutBoxRunner GetAboutBoxRunner();

// Runs the registered dialog; nothing without one.
void ShowAboutBox();
