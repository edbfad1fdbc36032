#pragma once
// The 256 colours a DXF file names by number, as the drawing's styles take them.

#include "afx/WinTypes.h"

// The RGB value (red in the low byte) of the DXF colour number. Numbers outside 0 to 255 give black,
// and so do the white entries (7 and 255), which would vanish on the white drawing page. 0 (by block)
// and 256 (by layer) mean nothing special: 0 is the table's black, 256 is out of range.
COLORREF DxfColorTable(int number);
