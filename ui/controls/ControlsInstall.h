#pragma once
// Start-up of the shell's small controls: the colour and pattern tables take the language's names each
// time the settings are read, and the street panels make their spinners and colour pickers as this
// shell's.

#include <functional>
#include <memory>
#include <optional>
#include <string>

class IColourPickerControl;
class kDgmScale;
class wxRect;
class wxWindow;

// Installs the colour, fill and line pattern name refreshes, and the spinner, colour picker and width
// dialog makers of the street panels beside their other makers.
void InstallControls();
// Whether both are installed.
bool AreControlsInstalled();
// Whether the installed maker makes a spinner beside a buddy in a frame of its own whose up arrow
// steps the handler up (the toolkit started when it does not run); for the module's start-up checks.
bool StreetPanelSpinnerSteps();

// The street panels' spinner maker: a spinner beside the buddy, in the buddy's parent, whose steps
// call `step` (true for up); null when the buddy has no parent or the window cannot be made.
wxWindow* MakeStreetPanelSpinner(wxWindow& buddy, int id, std::function<void(bool up)> step);
// Whether the installed maker puts a colour picker in a button's place that holds the colour it is
// given, none as black; for the module's start-up checks.
bool StreetPanelColourPickerHolds();

// The street panels' colour picker maker: the program's colour picker in the button's place (the
// button hidden), `picked` run when the user confirmed a colour; null when the button has no parent.
std::unique_ptr<IColourPickerControl> MakeStreetPanelColourPicker(wxWindow& button, std::function<void()> picked);

// The street panels' width dialog: the small-width dialog with its bottom-left corner at the bottom-left
// corner of `at` (screen pixels), the title as its caption and the current width as its text; the
// width read after OK, nothing when cancelled.
std::optional<int> AskWidthInDialog(wxWindow* parent, const wxRect& at, const std::string& title,
                                    const std::string& current, const kDgmScale& scale);
