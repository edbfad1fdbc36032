#pragma once
// The image kind the drawing exports and the thumbnail lists use: the wrapper with one flag more.

#include "imaging/CISImageEx.h"

class kISImageExtended : public CISImageEx {
public:
  // Widens the image to 24 bits and draws a one-pixel grey (0x808080) frame along its edges; 5
  // without pixels.
  int DrawBorder();

  int m_flag = 0;
};
