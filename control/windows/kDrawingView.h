#pragma once
// What part of a drawing a drawing window shows, as mapping arithmetic on the window's SDC and its
// client rectangle: the zoom operations, the limit square, and the scroll-bar models of the base and
// the edit window. The windows call these and then invalidate, update their bars and notify a view
// change; every operation does nothing without a device attached to the SDC.

#include "afx/WinRecords.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <optional>

class IWindowDrawing;
class SDC;

class kDrawingView {
public:
  static constexpr double kZoomStep = 1.25;
  // Zooming in is refused once a device pixel covers fewer world units.
  static constexpr double kZoomInLimit = 0.25;
  static constexpr int kFitMargin = 3;
  static constexpr int kBindingFitMargin = 10;
  // The base window's scroll bars run from 0 to this.
  static constexpr int kBaseScrollRange = 1000;

  // One scroll bar: range, page and position in world units (the vertical bar counts -y).
  struct ScrollBar {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    friend bool operator==(const ScrollBar&, const ScrollBar&) = default;
  };

  kDrawingView(SDC& dc) : m_dc(dc) {}

  bool HasDevice() const;
  // The world rectangle the client rectangle shows, top above bottom.
  SRect Qry_VisibleRect(const RECT& client) const;
  // The world point at the client rectangle's centre.
  SPoint Qry_ClientCentre(const RECT& client) const;

  // Zoom × 1.25 about the client centre, keeping the drawing's selection in view; false when refused.
  bool ZoomIn(const RECT& client, IWindowDrawing* drawing);
  bool ZoomOut(const RECT& client);
  bool ZoomTo(const RECT& client, double zoom);
  bool SetZoomAndCenter(const RECT& client, double zoom, const SPoint& centre);
  // Fits the drawing's fit rectangle with a 3-pixel margin (a circuit inside half an inch more), the
  // text zoom kept, and again to what its shapes really paint when that differs (not for forms); an
  // empty drawing at zoom 1.0 about the origin. False when refused.
  bool ZoomToFit(const RECT& client, IWindowDrawing* drawing);
  // Fits the drawing bounds' width, centred; the text zoom kept.
  bool ZoomToWidth(const RECT& client, IWindowDrawing* drawing);
  // Shows the fraction of the drawing's width across the client width.
  bool ZoomToWidthFraction(const RECT& client, IWindowDrawing* drawing, double fraction);
  // Fits the world rectangle with the margin; false for an empty one.
  bool ZoomToRect(const RECT& client, const SRect& world, int margin);
  // Zoom 1.0 about the world origin.
  void CentreOnOrigin(const RECT& client);

  // The square of half size 4 × the larger extent of the bounds, held to [m / 10, m] for the maximum
  // world coordinate m, centred on the bounds' centre.
  static SRect LimitSquare(const SRect& bounds, int maximumCoordinate);

  // The base window's bar positions (0 to 1000) for the drawing bounds and the world point at the
  // client origin; no value for a bar whose extent is zero.
  static std::optional<int> BaseHorizontalPosition(const SRect& bounds, const SPoint& origin);
  static std::optional<int> BaseVerticalPosition(const SRect& bounds, const SPoint& origin);
  // Device pixels to scroll by so that the tracked position (0 to 1000) comes to the client origin.
  int BaseThumbScroll(const RECT& client, const SRect& bounds, bool vertical, int tracked) const;

  // The edit window's bars: a form's page with an inch around it, any other drawing's limit square.
  ScrollBar EditScrollBar(const RECT& client, bool vertical, IWindowDrawing& drawing, const SRect& limit) const;
  // Device pixels that bring the tracked bar position to the visible edge, from the bar's page.
  int EditThumbScroll(const RECT& client, bool vertical, int page, int tracked) const;

private:
  // Fits the drawing's area (`fit` with it), the text zoom kept, and again to what the shapes paint
  // when asked and that differs; an empty area shows the origin at zoom 1.0. False without a device,
  // a drawing or a client area.
  template <typename Fit>
  bool FitDrawing(const RECT& client, IWindowDrawing* drawing, SRect (IWindowDrawing::*area)(), bool checkPainted,
                  Fit fit);
  // Runs a fit with the text zoom put back afterwards.
  template <typename Fit>
  void KeepingTextZoom(Fit fit);

  SDC& m_dc;
};
