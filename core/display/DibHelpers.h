#pragma once
// Packed device-independent bitmaps: a bitmap header (the 40-byte info header or a later, longer one,
// or the 12-byte core header), its colour table and the pixel rows in one block, as in a .bmp file
// without its 14-byte file header.
//
// Every function first checks the block with CheckDib, the one rule of packed bitmaps: an info header
// by the drawing layer's own check (Dib::CheckPacked), a core header by the same header rule. A block
// that fails the check is treated as no bitmap (0, null or false), so a crafted header never leads
// outside the block, and every bitmap that passes can be drawn.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "gdi/objects/Dib.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class CDC;
class CFile;
struct RECT;

struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
};

// A logical palette as CreateDibPalette builds it.
struct DibPalette {
  WORD version = 0x300;
  std::vector<PALETTEENTRY> entries;
};

// Where the parts of a checked packed bitmap lie.
struct DibLayout {
  bool coreHeader = false;  // 12-byte header with 3-byte colour entries
  std::size_t headerSize = 0;
  LONG width = 0;
  LONG height = 0;  // as stored: negative for rows stored top-down
  WORD bitCount = 0;
  DWORD compression = 0;
  DWORD colors = 0;  // colour table entries
  std::size_t tableOffset = 0;
  std::size_t tableSize = 0;
  std::size_t bitsOffset = 0;
  std::size_t bitsSize = 0;  // bytes of the pixel rows
};

// The layout of a packed bitmap, or nothing when the block does not hold a sound one.
std::optional<DibLayout> CheckDib(std::span<const BYTE> dib);

// The bitmap as the drawing layer takes it, a core header turned into an info header; nothing for a
// block CheckDib refuses.
std::optional<Dib> DibFromPacked(std::span<const BYTE> dib);

// The layout of the packed bitmap of a .bmp file held in memory: a 14-byte file header starting with
// "BM", then the packed bitmap, which must be whole and sound. Nothing otherwise.
std::optional<DibLayout> CheckBmpFile(std::span<const BYTE> file);

// Reads a .bmp file from its current position: a 14-byte file header starting with "BM", then the
// packed bitmap, which must be whole and sound. Null otherwise.
GlobalBlock ReadDibFile(CFile& file);

// The DIB bit count of a device of planes x bits per pixel: 1 below 2, 4 up to 4, 8 up to 8, else 24.
WORD DibBitCountForDepth(int depth);

// Colour table entries: biClrUsed when set, else 2, 16 or 256 for 1, 4 or 8 bits and 0 for more.
DWORD DibNumColors(std::span<const BYTE> dib);
// Bytes of the colour table: 4 per entry after an info header, 3 after a core header.
WORD GetDibPaletteSize(std::span<const BYTE> dib);
// The first byte of the pixel rows; null for an unsound block.
const BYTE* FindDibBits(std::span<const BYTE> dib);
LONG DibWidth(std::span<const BYTE> dib);
LONG DibHeight(std::span<const BYTE> dib);

// A palette of the bitmap's colour table; false for a bitmap without one or an unsound block.
bool CreateDibPalette(const GlobalBlock& dib, DibPalette& palette);

// Draws the source rectangle of the bitmap into the destination rectangle, copied unscaled when both
// have the same size and stretched (colour on colour) otherwise. The source's y counts from the
// bitmap's bottom row when copying and as given when stretching. A palette changes nothing on the
// true-colour surfaces drawn on here. Nothing happens for a null or unsound bitmap.
void PaintDib(CDC& dc, const RECT& destination, const GlobalBlock& dib, const RECT& source, const DibPalette* palette);
