#pragma once
// The core's image seam over the image wrapper: what the core's offscreen surfaces and resource icons
// hand their pixels to, and what the file thumbnails of attachments and browse lists are loaded into.

#include "core/seams/libraries/ImageServices.h"
#include "imaging/kISImageExtended.h"

class ImageWrapper final : public IThumbnailImage {
public:
  int FromDC(CDC& dc, const RECT& rect) override;
  int ToBitmap(CBitmap& bitmap) override;
  // kISImageExtended::LoadThumbnail: `size` receives the picture's EXIF pixel dimensions (0 and 0
  // when it has none).
  int LoadThumbnail(const std::string& path, SIZE& size, unsigned flags) override;

  const CISImageEx& Image() const { return m_image; }

private:
  kISImageExtended m_image;
};
