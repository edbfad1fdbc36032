#pragma once
// One byte through an archive, in whichever direction the archive runs.

#include "afx/WinTypes.h"

class CArchive;

// Loading: reads one byte and returns it (the argument is ignored). Storing: writes the byte and
// returns it.
BYTE SerializeByte(CArchive& ar, BYTE value);
