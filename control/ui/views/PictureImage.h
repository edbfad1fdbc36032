#pragma once
// A picture the drawing layer painted, as the window toolkit's image.

#include <wx/image.h>

class CBitmap;

// The picture's pixels; the picture is taken as opaque, so the colour channels are the colours.
wxImage ImageOfPicture(const CBitmap& picture);
