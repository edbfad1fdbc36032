#pragma once
// The image kind the drawing exports and the thumbnail lists use: the wrapper with one flag more and
// the thumbnail of a picture file.

#include "imaging/CISImageEx.h"

#include <string>

class kISImageExtended : public CISImageEx {
public:
  // The side of the square thumbnails.
  static constexpr int kThumbnailSide = 100;

  // Widens the image to 24 bits and draws a one-pixel grey (0x808080) frame along its edges; 5
  // without pixels.
  int DrawBorder();

  // Makes this image the file's 100 x 100 24-bit thumbnail: the JPEG's embedded EXIF thumbnail when
  // it has one that decodes, else the whole picture (a JPEG decoded at the least power-of-two scale
  // that keeps 100 x 100), shrunk to fit when a side exceeds 100 (the free
  // side rounded, halves toward zero), centred on white (halves cut toward zero) and framed in grey.
  // `dimensions`, when given, receives the EXIF pixel dimensions (0xA002, 0xA003; 0 where absent or
  // not a number). 0, or 5 when neither the thumbnail nor the file loads or the picture cannot be
  // resized. `unused` is accepted for the callers that pass it and read by nothing.
  int LoadThumbnail(const std::string& path, int unused, SIZE* dimensions);

  // Carried by copies; read by nothing.
  int m_flag = 0;
};
