#pragma once
// The rectangle the image crop tool drags out. It is stored and reloaded as a plain rectangle.

#include "geometry/figures/closed/cfRect.h"

class cfRectCrop : public cfRect {
public:
  explicit cfRectCrop(const SRect& r) : cfRect(r) {}

  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  // A new crop frame over the bounding rectangle (the rotation is dropped).
  std::unique_ptr<kFigure> Clone() const override;
};
