#pragma once
// A drawing context for flicker-free painting: code paints into Dc() as into any device context, and
// the finished picture reaches the target in one copy at Flush (or at destruction). A printer target
// (a document on paper) is painted directly and nothing is copied.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"

#include <optional>

class CBufferDC {
public:
  // `rect` is in the target's logical units; without one the target's clip box is taken.
  // `windowBackground` is the background colour the window layer gives the window that owns the
  // target; a target without a window (nothing given) gets no background fill.
  explicit CBufferDC(CDC& target, const RECT* rect = nullptr, std::optional<COLORREF> windowBackground = std::nullopt);
  ~CBufferDC();
  CBufferDC(const CBufferDC&) = delete;
  CBufferDC& operator=(const CBufferDC&) = delete;

  // Where to paint: the off-screen picture, or the target itself when it is a printer.
  CDC& Dc();
  // Copies the picture to the target once; later calls copy nothing.
  void Flush();

private:
  CDC& m_target;
  RECT m_rect{};
  // Set when painting goes off screen (the target is not printing).
  bool m_memoryMode = false;
  bool m_flushed = false;
  CBitmap m_bitmap;
  CDC m_memory;
};
