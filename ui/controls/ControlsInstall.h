#pragma once
// Start-up of the shell's small controls: the pattern tables take the language's names each time the
// settings are read, and the street panels make their spinners as this shell's spinner.

#include <functional>

class wxWindow;

// Installs the fill and line pattern refreshes beside the colour names' refresh already installed,
// and the spinner maker of the street panels beside their other makers.
void InstallControls();
// Whether both are installed.
bool AreControlsInstalled();
// Whether the installed maker makes a spinner beside a buddy in a frame of its own whose up arrow
// steps the handler up (the toolkit started when it does not run); for the module's start-up checks.
bool StreetPanelSpinnerSteps();

// The street panels' spinner maker: a spinner beside the buddy, in the buddy's parent, whose steps
// call `step` (true for up); null when the buddy has no parent or the window cannot be made.
wxWindow* MakeStreetPanelSpinner(wxWindow& buddy, int id, std::function<void(bool up)> step);
