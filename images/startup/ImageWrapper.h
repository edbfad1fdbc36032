#pragma once
// The core's image seam over the image wrapper: what the core's offscreen surfaces and resource icons
// hand their pixels to.

#include "core/seams/libraries/ImageServices.h"
#include "imaging/CISImageEx.h"

class ImageWrapper final : public IImageWrapper {
public:
  int FromDC(CDC& dc, const RECT& rect) override;
  int ToBitmap(CBitmap& bitmap) override;

  const CISImageEx& Image() const { return m_image; }

private:
  CISImageEx m_image;
};
