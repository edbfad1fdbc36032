#pragma once
// The colour field of the style components' records: the 8-byte colour record in current schemas,
// a bare 32-bit rgb (brightness 0, no flags) in older ones.

#include "core/display/viColor.h"

class CArchive;

// Stores always write the colour record; loading reads the record when `record` is true.
void SerializeStyleColour(CArchive& ar, viColor& colour, bool record);
