#pragma once
// How a floating shape relates its box to the page: the frames its horizontal and vertical offsets are
// measured from and the way text wraps around it. A range taken from a shape's anchor keeps them, so
// that a shape added there lands where that one stood even after it is gone.

#include <string>

namespace office::docx {

struct AnchorFrames {
  // wp:positionH/@relativeFrom and wp:positionV/@relativeFrom.
  std::string horizontal = "column";
  std::string vertical = "paragraph";
  // The wrap element as written (wp:wrapNone, wp:wrapSquare with its attributes, ...).
  std::string wrapXml = "<wp:wrapNone/>";
};

}  // namespace office::docx
