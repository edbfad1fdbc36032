#pragma once
// Start-up of the rich-text view: frames of the editor make it as their rich-text view; the other
// views stay the installed parts' own.

#include <memory>

class CViewRichText;
class IFrameView;

// The view as the frame keeps it: the frame's window owns the view's window, which may go first.
std::unique_ptr<IFrameView> MakeRichTextPart(CViewRichText& view);

// Wraps the frame parts' view maker so that it makes the rich-text view; once only.
void InstallRichTextView();
bool IsRichTextViewInstalled();
// Whether an editor frame made now makes this view as its rich-text view, with its editor (the
// toolkit started when it does not run); for the module's start-up checks.
bool FrameMakesRichTextView();
