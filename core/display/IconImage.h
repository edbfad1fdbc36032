#pragma once
// An icon as the drawing layer draws it: a colour picture and a mask of the same size whose white
// pixels are transparent, so the icon keeps whatever lies under its empty parts.

#include "afx/WinTypes.h"
#include "gdi/objects/CBitmap.h"

#include <optional>

class CDC;

struct IconImage {
  CBitmap color;
  // Black where the icon is opaque, white where it is transparent; an invalid mask makes the whole
  // picture opaque.
  CBitmap mask;

  int Width() const { return color.Width(); }
  int Height() const { return color.Height(); }
};

// Draws the icon stretched into the device rectangle (x, y, width, height). False, with nothing
// drawn, when the icon has no picture or its mask is not the picture's size.
bool DrawIconImage(CDC& dc, const IconImage& icon, int x, int y, int width, int height);

// Icon `number` of the current language library, fully opaque with its transparent parts white;
// nothing when there is no library, no such icon or its image does not decode.
std::optional<IconImage> LoadResourceIcon(UINT number);
