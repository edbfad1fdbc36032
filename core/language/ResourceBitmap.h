#pragma once
// Bitmaps of the current language library as memory bitmaps of the drawing layer.

#include "afx/WinTypes.h"
#include "gdi/CBitmap.h"

// Bitmap `number` of the current library, transparent parts white; an empty (invalid) bitmap when
// there is no library, no such bitmap or its image does not decode.
CBitmap LoadResourceBitmap(UINT number);
