#pragma once
// What the compound member collections ask of a line member (a wall, a wire or a form-layout line):
// its centre line (the member's geometry), its reference line (the line its elements follow; the
// centre line turned with a rotated structure or circuit) and its drawing inside its owner. The
// member's width is the line profile of its style. The structures' subsystem implements it beside
// kShape.

#include "geometry/SRect.h"

class SDC;
class kShape;
class olLn;

class IJoinLine {
public:
  virtual ~IJoinLine() = default;

  virtual const olLn& Qry_CentreLine() const = 0;
  virtual void SetCentreLine(const olLn& line) = 0;
  virtual const olLn& Qry_ReferenceLine() const = 0;
  virtual void SetReferenceLine(const olLn& line) = 0;
  // The member's bounds in its owner's unturned frame, which the owner turns about the centre of
  // (a wall: its centre line widened by its thickness); all zero for an empty member.
  virtual SRect Qry_FrameBounds() const = 0;
  // Draws the member as a part of its circuit or form layout.
  virtual void Draw_InOwner(SDC& dc, kShape& owner) = 0;
};
