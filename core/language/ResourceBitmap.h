#pragma once
// Bitmaps of the current language library as memory bitmaps of the drawing layer.

#include "afx/WinTypes.h"
#include "gdi/objects/CBitmap.h"

// Bitmap `number` of the current library, transparent parts white; an empty (invalid) bitmap when
// there is no library, no such bitmap or its image does not decode. A picture stored with one bit per
// pixel (the fill patterns) stays one bit deep, so that it paints in the text and background colours.
CBitmap LoadResourceBitmap(UINT number);
