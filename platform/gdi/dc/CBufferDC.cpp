#include "gdi/dc/CBufferDC.h"

#include "gdi/dc/GdiConstants.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsPrinter(const CDC& dc)
{
  return dc.Kind() == DeviceKind::Pdf || dc.Kind() == DeviceKind::PostScript;
}

}  // namespace

CBufferDC::CBufferDC(CDC& target, const RECT* rect, std::optional<COLORREF> windowBackground)
    : m_target(target), m_memoryMode(!IsPrinter(target))
{
  if (rect) {
    m_rect = *rect;
  } else {
    m_target.GetClipBox(m_rect);
  }
  if (m_memoryMode) {
    // The rectangle in the target's device pixels, whatever the direction of its axes.
    RECT device = m_rect;
    m_target.LPtoDP(device);
    const long long width = std::llabs(static_cast<long long>(device.right) - device.left);
    const long long height = std::llabs(static_cast<long long>(device.bottom) - device.top);
    // A bitmap of that size, at least one pixel, drawn at the target's resolution.
    m_bitmap.CreateBitmap(static_cast<int>(std::max(width, 1LL)), static_cast<int>(std::max(height, 1LL)), 24);
    m_memory = CDC::ForBitmap(m_bitmap, m_target.GetDeviceCaps(LOGPIXELSX));
    // The target's mapping: extents in this order, the window's first, as an isotropic mode needs.
    m_memory.SetMapMode(m_target.GetMapMode());
    const SIZE windowExt = m_target.GetWindowExt();
    const SIZE viewportExt = m_target.GetViewportExt();
    m_memory.SetWindowExt(windowExt.cx, windowExt.cy);
    m_memory.SetViewportExt(viewportExt.cx, viewportExt.cy);
    // The logical point at the device rectangle's top-left corner lands on the bitmap's first pixel.
    POINT corner{std::min(device.left, device.right), std::min(device.top, device.bottom)};
    m_target.DPtoLP(&corner);
    m_memory.SetWindowOrg(corner.x, corner.y);
  }
  if (windowBackground) {
    Dc().FillSolidRect(m_rect, *windowBackground);
  }
}

CBufferDC::~CBufferDC()
{
  Flush();
}

CDC& CBufferDC::Dc()
{
  return m_memoryMode ? m_memory : m_target;
}

void CBufferDC::Flush()
{
  if (!m_memoryMode || m_flushed) {
    return;
  }
  m_target.BitBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, &m_memory,
                  m_rect.left, m_rect.top, SRCCOPY);
  m_flushed = true;
}
