#pragma once
// A picture of a window as the screen shows it: GTK paints only inside its paint handlers, so the
// picture is what the display server holds of the window, clipped to the screen. It is read from the
// window's top-level window, not from the whole screen: reads of the whole screen through the toolkit's
// screen context kept answering a black area for a minute while the window held its paint.

#include <string>
#include <wx/image.h>

class wxWindow;

// The pixels; an empty image when the window is not shown or lies off the screen.
wxImage ScreenPicture(const wxWindow& window);
// Writes the picture into the PNG file; false when there is no picture or the file cannot be written.
bool SaveScreenPicture(const wxWindow& window, const std::string& path);
