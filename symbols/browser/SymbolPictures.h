#pragma once
// The browser's picture of a symbol: the icon of the first drawing of the symbol's workbook, a .bmp
// file image made elsewhere, decoded once into a 56 by 32 picture with a one-pixel grey frame,
// mirrored when the user interface runs right to left, and kept in the dictionary's picture list.

#include "afx/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class kWrkBk;
class SymbolPictureList;

// The icon's picture as three bytes per pixel, 56 by 32, row by row from the top: decoded strictly as
// a .bmp file, fitted into 56 by 32 keeping its aspect (the margin black, the transparent colour),
// framed in 0x808080 and mirrored left to right when `rightToLeft`. Empty when the bytes hold no
// picture the .bmp reader takes.
std::vector<std::uint8_t> DecodeSymbolIcon(std::span<const BYTE> icon, bool rightToLeft);

// The picture of the workbook's first drawing added to the list: its index, or -1 with an error
// record naming the symbol path when the workbook has no drawing, the drawing no icon, the icon no
// picture, or the list takes none.
int AddWorkbookPicture(const kWrkBk& workbook, const std::string& symbolPath, SymbolPictureList& pictures,
                       bool rightToLeft);
