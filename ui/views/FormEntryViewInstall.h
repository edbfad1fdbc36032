#pragma once
// Start-up of the form entry view: frames of the editor make it as their form entry view; the other
// views stay the installed parts' own.

#include <memory>

class CViewFormEntry;
class IFrameView;

// The view as the frame keeps it: the frame's window owns the view's window, which may go first.
std::unique_ptr<IFrameView> MakeFormEntryPart(CViewFormEntry& view);

// Wraps the frame parts' view maker so that it makes the form entry view; once only.
void InstallFormEntryView();
bool IsFormEntryViewInstalled();
// Whether an editor frame made now makes this view as its form entry view, with its form entry window
// (the toolkit started when it does not run); for the module's start-up checks.
bool FrameMakesFormEntryView();
