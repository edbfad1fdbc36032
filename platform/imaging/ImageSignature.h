#pragma once
// The signatures raster files open with. The decoder library picks its decoder from the bytes
// themselves whatever format it is told, so bytes are handed to it only when they open as the format
// the caller claims.

#include "afx/WinTypes.h"

#include <span>

// The family's 24-bit (or only) type code from the signature at the start of the content; 0 for none.
// Targa and WBMP carry no signature, so only a name finds them.
int TypeFromSignature(std::span<const BYTE> bytes);

// Whether the bytes open as a file of `type`'s family: its signature, or for Targa and WBMP a header
// of theirs and no other family's signature.
bool OpensAs(int type, std::span<const BYTE> bytes);
