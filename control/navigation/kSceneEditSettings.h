#pragma once
// The view state of one drawing as it was last left in the diagram editor view: the frame keeps one
// record per drawing for its own lifetime, so that coming back to the drawing shows the same zoom,
// centre and active layer. Never stored in the casebook.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

class kSceneEditSettings {
public:
  // Zooms above this are no zoom a window can take; restoring them gives 1.0.
  static constexpr double kMaxRestoredZoom = 1000000.0;

  kSceneEditSettings() = default;
  kSceneEditSettings(DWORD drawingId, DWORD activeLayerId, double zoom, SPoint centre)
      : m_drawingId(drawingId), m_activeLayerId(activeLayerId), m_zoom(zoom), m_centre(centre)
  {}

  DWORD GetDrawingId() const { return m_drawingId; }
  DWORD GetActiveLayerId() const { return m_activeLayerId; }
  double GetZoom() const { return m_zoom; }
  // The zoom the drawing window takes when the record is restored: the stored one, or 1.0 when that
  // is above kMaxRestoredZoom (or is no number).
  double GetRestoredZoom() const;
  // The world point at the centre of the window's client area.
  SPoint GetCentre() const { return m_centre; }

private:
  DWORD m_drawingId = 0;
  DWORD m_activeLayerId = 0;
  double m_zoom = 1.0;
  SPoint m_centre;
};
