#pragma once
// Scroll bars a user can see. GTK's overlay scroll bars show only while the pointer moves over the
// window, and then over its content: a list whose items run past its edge looks cut, with nothing to
// say there is more, and its last row lies under the bar once it shows.

class wxWindow;

// Gives the window's scroll bars their own room beside its content, shown whenever there is more to
// scroll to.
void ShowScrollBarsBesideContent(wxWindow& window);
