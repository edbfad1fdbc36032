#pragma once
// The text of a frame: as large as its lines fit the frame's height inside the margin, in a bold sans
// face, placed as the frame's orientations say.

#include "pictrel/PictrelLayout.h"
#include "pictrel/PictrelValues.h"

#include <cairo.h>
#include <string>

namespace pictrel {

struct FrameText {
  std::string text;  // UTF-8
  Rgb colour;
  int lineMax = 1;
  int margin = 0;         // pixels on every side
  int reservedRight = 0;  // pixels a graphic takes at the right; kept clear on both sides of a centred text
  bool cutWithEllipsis = false;
  std::string horizontal;  // "Left", "Right", else centred
  std::string vertical;    // "Top", "Bottom", else centred
};

// Draws the text in the frame; false when it does not fit: a frame too small for a line, a text too
// wide or of more lines than allowed, or (when it may be cut) too narrow a frame for even "…".
// An empty text draws nothing and fits.
bool DrawFrameText(cairo_t* context, const Rect& frame, const FrameText& text);

}  // namespace pictrel
