#include "core/display/kOffscreen.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/seams/libraries/ImageServices.h"
#include "gdi/dc/CDC.h"

IMPLEMENT_DYNAMIC(kOffscreen, CObject)

namespace {

// Without a display the surface takes the depth of the drawing layer's own bitmaps.
constexpr int kHeadlessBitsPerPixel = 24;
constexpr int kHeadlessDpi = 96;

}  // namespace

kOffscreen::kOffscreen() = default;

kOffscreen::~kOffscreen()
{
  Release();
}

bool kOffscreen::Create(int width, int height)
{
  Release();
  m_width = width;
  m_height = height;

  const std::optional<DisplayMetrics> display = QueryDisplayMetrics();
  const int bitsPerPixel = display ? display->bitsPerPixel : kHeadlessBitsPerPixel;
  const int dpi = display ? display->dpiX : kHeadlessDpi;

  // Like a memory device context compatible with the screen, this one starts on a 1 x 1 monochrome
  // bitmap, which goes back in when the surface is freed.
  CBitmap first(1, 1, 1);
  auto memoryDC = std::make_unique<CDC>(CDC::ForBitmap(first, dpi));
  CBitmap bitmap;
  if (!memoryDC->IsValid() || !bitmap.CreateBitmap(width, height, bitsPerPixel))
    return false;

  m_previousBitmap = memoryDC->SelectObject(bitmap);
  m_previousMapMode = memoryDC->SetMapMode(MM_TEXT);
  memoryDC->SetViewportOrg(0, 0);
  memoryDC->SetWindowOrg(0, 0);
  m_memoryDC = std::move(memoryDC);
  m_bitmap = bitmap;
  return true;
}

CDC* kOffscreen::Qry_DC()
{
  return m_memoryDC.get();
}

CBitmap* kOffscreen::Qry_Bitmap()
{
  return m_memoryDC ? &m_bitmap : nullptr;
}

bool kOffscreen::CopyToImage(IImageWrapper& image)
{
  if (!m_memoryDC)
    return false;
  const RECT rect{0, 0, m_width, m_height};
  return image.FromDC(*m_memoryDC, rect) == 0;
}

void kOffscreen::Release()
{
  if (!m_memoryDC)
    return;
  m_memoryDC->SelectObject(m_previousBitmap);
  m_memoryDC->SetMapMode(m_previousMapMode);
  m_memoryDC.reset();
  m_bitmap = CBitmap();
  m_previousBitmap = CBitmap();
}
