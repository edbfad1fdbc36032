#pragma once
// Placeable metafile files: a 22-byte header that places a Windows metafile on the page, followed by
// the metafile's bits unchanged.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <span>
#include <string>

// Writes the header (key 0x9AC6CDD7, handle 0, the bounds narrowed to 16 bits as the format stores
// them, the units per inch, reserved 0, checksum) and then `bits` to a new or truncated file at
// `path`. The units per inch are those the bounds are given in (1440 for twips, 2540 for 0.01 mm):
// readers size the picture as the bounds divided by them. False for empty bits or when the file
// cannot be written.
bool WritePlaceableMetafile(std::span<const BYTE> bits, const RECT& bounds, WORD unitsPerInch, const std::string& path);

// The exclusive-or of the header's first ten 16-bit words.
WORD PlaceableMetafileChecksum(std::span<const WORD, 10> words);
