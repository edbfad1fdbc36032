#pragma once
// Start-up of the evidence view: frames of the editor make it as their attachments view; the other
// views stay the installed parts' own.

#include <memory>

class CViewEvidence;
class IFrameView;

// The view as the frame keeps it: the frame's window owns the view's window, which may go first.
std::unique_ptr<IFrameView> MakeEvidencePart(CViewEvidence& view);

// Wraps the frame parts' view maker so that it makes the evidence view; once only.
void InstallEvidenceView();
bool IsEvidenceViewInstalled();
// Whether an editor frame made now makes this view as its attachments view, with its form and drawing
// windows (the toolkit started when it does not run); for the module's start-up checks.
bool FrameMakesEvidenceView();
