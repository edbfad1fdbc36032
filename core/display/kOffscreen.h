#pragma once
// An off-screen drawing surface: a memory device context on a bitmap of the screen's colour depth,
// on which icons and small pictures are drawn before they become images.

#include "afx/CObject.h"
#include "gdi/objects/CBitmap.h"

#include <memory>

class CDC;
class IImageWrapper;

class kOffscreen : public CObject {
  DECLARE_DYNAMIC(kOffscreen)

public:
  kOffscreen();
  // Puts the device context's first bitmap back and frees the surface.
  ~kOffscreen() override;
  kOffscreen(const kOffscreen&) = delete;
  kOffscreen& operator=(const kOffscreen&) = delete;

  // A new `width` x `height` surface in text mapping mode with both origins at 0, 0 (an earlier
  // surface of this object is freed first). False, with no surface, when the bitmap cannot be made.
  bool Create(int width, int height);

  // The memory device context and its bitmap while the surface exists; null otherwise.
  CDC* Qry_DC();
  CBitmap* Qry_Bitmap();

  // Hands the surface's pixels (0, 0, width, height) to `image`. False without a surface or when the
  // image reports an error.
  bool CopyToImage(IImageWrapper& image);

  int Width() const { return m_width; }
  int Height() const { return m_height; }

private:
  void Release();

  // Set exactly while a surface exists.
  std::unique_ptr<CDC> m_memoryDC;
  CBitmap m_bitmap;
  CBitmap m_previousBitmap;
  int m_previousMapMode = 0;
  int m_width = 0;
  int m_height = 0;
};
