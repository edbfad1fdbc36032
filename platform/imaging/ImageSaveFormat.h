#pragma once
// The save-format table of raster exports: which type code writes a file extension at a colour depth,
// and which compression the Compress option switches on for it.

#include <string>

struct ImageSaveFormat {
  const char* extension;  // upper case, at most five characters
  int depth;              // 0: any depth
  int saveType;           // CISImageEx type code
  int compression;        // with Compress: 1 run-length BMP, TIFF compression value, or 0 for none
};

// The first row, in table order, whose extension equals `extension` without regard to case and whose
// depth is 0 or `depth`; null when none. There is no 1-bit row for BMP, PNG, PCX, TGA or PSD.
const ImageSaveFormat* FindImageFormat(const std::string& extension, int depth);
// The first row, in table order, that writes the type code; null when none does.
const ImageSaveFormat* FindImageFormatOfType(int type);
