#include "control/transfer/OverlayDropSurface.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/FeedbackOverlay.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"

OverlayDropSurface::OverlayDropSurface(FeedbackOverlay& overlay, SDC& mapping, std::function<void()> changed)
    : m_overlay(overlay), m_mapping(mapping), m_changed(std::move(changed))
{}

void OverlayDropSurface::XorPreview(const CBitmap& preview, const RECT& device)
{
  // The drawing's pixels first, so the result does not depend on what the front showed there.
  m_overlay.Erase(device);
  const CDC source = CDC::ForBitmap(preview);
  m_overlay.Feedback().BitBlt(device.left, device.top, device.right - device.left, device.bottom - device.top, &source,
                              0, 0, SRCINVERT);
  if (m_changed)
    m_changed();
}

void OverlayDropSurface::ErasePreview(const RECT& device)
{
  m_overlay.Erase(device);
  if (m_changed)
    m_changed();
}

void OverlayDropSurface::DrawFeedback(kShape& shape)
{
  {
    SDC feedback(&m_overlay.Feedback(), m_mapping.Qry_Scale(), false);
    feedback.Exec_CopySettings(m_mapping);
    shape.Draw_Highlight(feedback);
  }
  if (m_changed)
    m_changed();
}

void OverlayDropSurface::EraseFeedback(kShape&)
{
  // The overlay keeps no record per shape: the whole front is restored, and the target erases its
  // preview before its feedback.
  m_overlay.Erase();
  if (m_changed)
    m_changed();
}
