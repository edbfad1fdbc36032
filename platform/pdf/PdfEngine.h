#pragma once
// What painting hands the PDF output besides its drawing calls: pictures placed at rectangles in
// points and named links over rectangles. The output of the casebook views defines the named
// destinations (an attachment's GUID, a drawing's name) that links go to.

#include "afx/GlobalBlock.h"

#include <string>

// A rectangle on the page in points (1/72 inch) from the page's top left corner, y growing downwards.
struct PdfRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  friend bool operator==(const PdfRect&, const PdfRect&) = default;
};

class PdfEngine {
public:
  virtual ~PdfEngine() = default;
  // Draws the packed device-independent bitmap stretched over the rectangle; false for a block that
  // holds no sound bitmap or a rectangle without area.
  virtual bool DrawImage(const GlobalBlock& dib, const PdfRect& rect) = 0;
  // A link over the rectangle to the named destination; false for an empty name or a rectangle
  // without area.
  virtual bool AddLink(const PdfRect& rect, const std::string& destination) = 0;
};
