#pragma once
// What the two form editor dialogs share: the form entry window they embed, sized to the page at the
// screen's resolution with the dialog grown or shrunk around it, and the rule of their Cancel.

#include <cstdint>

class kDrawing;
class kWndFormEntry;
class wxDialog;

namespace form_editor_placement {

// The child id of the embedded form entry window.
inline constexpr int kEntryWindowId = 4117;

// Creates the entry window as the dialog's first child (both scroll bars when asked) above its
// buttons; false when it cannot be created.
bool CreateEntryWindow(wxDialog& dialog, kWndFormEntry& entry, bool scrollBars);
// Sizes the entry window to the page (its width and height in inches at the display's pixels per
// inch, plus a scroll bar each way and `extraInches` of height) when the page has a size, fits the
// dialog around it, holds the dialog's height to `maxHeight` pixels when that is positive, centres
// it, and asks the window to zoom to the width and enter its first item.
void PlaceEntryWindow(wxDialog& dialog, kWndFormEntry& entry, kDrawing* page, double extraInches, int maxHeight);
// Whether Cancel may close: always without a change; after one only when message display is on and
// the user answers Yes to "Changes will not be saved. Are you sure you want to cancel?".
bool MayCancel(bool changed);

}  // namespace form_editor_placement
