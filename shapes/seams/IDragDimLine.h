#pragma once
// A dimension line that a structure shows while it is dragged, as the drag tracker sees it: the
// structure dimension lines of the line shapes implement it.

class CDC;
class SDC;

class IDragDimLine {
public:
  virtual ~IDragDimLine() = default;

  // Whether the other line shows the same: same ends, offset and label.
  virtual bool Qry_SameAs(const IDragDimLine& other) const = 0;
  // Takes over the other line's values (ends, offset, label).
  virtual void CopyValues(const IDragDimLine& other) = 0;
  // Draws the line and its label as exclusive-or feedback on `feedback`, mapped by `dc`; a second
  // draw of the same line erases it.
  virtual void Draw_Label(SDC& dc, CDC& feedback) = 0;
};
