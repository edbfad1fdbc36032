#pragma once
// The ordered, owning list of a workbook's drawings: a shape collection whose members are all
// drawings. Its record is the shape collection's; the schema byte is read without a check.

#include "shapes/collections/kShapeColl.h"

class kDrawing;

class kDrawingColl : public kShapeColl {
public:
  // Loading refuses (CArchiveException badClass) a member that is not a drawing, so every member
  // may be taken as one.
  void Serialize(CArchive& ar) override;

  // The member at the list position from 0; null past either end.
  kDrawing* Qry_DrawingAt(std::size_t index) const;
};
