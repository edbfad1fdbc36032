#pragma once
// A picture of a window as the screen shows it, for a person to look at: GTK paints only inside its
// paint handlers, so the picture is what the X server holds of the window at that moment, clipped to
// the screen.

#include <string>

class wxWindow;

// Writes the picture into the PNG file; false when the window lies off the screen or the file cannot
// be written.
bool SaveScreenPicture(const wxWindow& window, const std::string& path);
