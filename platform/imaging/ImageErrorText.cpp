/*
 * Turns a numeric image error code into readable text by a linear search of a constant table, with
 * a formatted number as the fallback, so that the caller gets a non-empty string whatever the
 * code.
 */
#include "imaging/CISImageEx.h"

#include <cstdio>
#include <utility>

std::string GetImageErrorText(int code)
{
  // The numbers have gaps (8, 33 and 34 have no row), so each code is stored beside its text and a
  // position in the table can't stand for it.
  static const std::pair<int, const char*> kTexts[] = {
      {0, "no err"},
      {1, "out of memory"},
      {2, "error on file open"},
      {3, "error on file read"},
      {4, "error on file write"},
      {5, "bad user param"},
      {6, "bad BMP file"},
      {7, "some RLE variations are not supported"},
      {9, "bad JPG file"},
      {10, "error with device context"},
      {11, "problem with a GetDIBits call"},
      {12, "bad GIF file"},
      {13, "resource not found"},
      {14, "callback returned FALSE - operation aborted"},
      {15, "bad PNG file"},
      {16, "internal PNG library behavior"},
      {17, "misc unexpected behavior error"},
      {18, "trouble creating a font object"},
      {19, "misc internal TIFF error"},
      {20, "invalid TIFF file"},
      {21, "this will not read TIFF-LZW images"},
      {22, "invalid PCX image"},
      {23, "a call to the fn CreateCompatibleBitmap failed"},
      {24, "end of an image while using single-line de/compression"},
      {25, "error during a call to GetDIBits"},
      {26, "device does not support an operation required by this function"},
      {27, "invalid windows metafile"},
      {28, "the image was not of the required bit-depth"},
      {29, "a call to BitBlt failed."},
      {30, "output buffer is too small for this operation"},
      {31, "not enough room in the output palette to store the colors from this image"},
      {32, "bad TGA File"},
      {35, "a call to the fn CreateDIBitmap failed"},
  };
  for (const auto& [number, text] : kTexts)
    if (number == code)
      return text;
  char buffer[32];
  // Codes without a row end here: 8 gives "Error #8!". The cast makes a negative code print as a
  // large unsigned number, -1 as 4294967295 with a 32-bit int, which still fits the buffer.
  std::snprintf(buffer, sizeof buffer, "Error #%u!", static_cast<unsigned>(code));
  return buffer;
}
