#include "control/windows/kDrawingView.h"

#include "control/windows/IWindowDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kTwipsPerInch = 1440.0;

bool IsEmptyClient(const RECT& client)
{
  return client.right - client.left <= 0 || client.bottom - client.top <= 0;
}

// A world value held to the coordinate range.
std::int32_t Clamp32(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool kDrawingView::HasDevice() const
{
  return m_dc.Qry_AttribDC() != nullptr;
}

SRect kDrawingView::Qry_VisibleRect(const RECT& client) const
{
  SRect visible = m_dc.DeviceToWorld(client);
  // The device's y runs down, so the client's top maps to the world's top only after ordering.
  if (visible.top < visible.bottom)
    std::swap(visible.top, visible.bottom);
  if (visible.right < visible.left)
    std::swap(visible.left, visible.right);
  return visible;
}

SPoint kDrawingView::Qry_ClientCentre(const RECT& client) const
{
  const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  return m_dc.DeviceToWorld(centre);
}

template <typename Fit>
void kDrawingView::KeepingTextZoom(Fit fit)
{
  // The fit resets the text zoom; the first factor as it was goes into both.
  const double textZoom = m_dc.Qry_TextScaleX();
  fit();
  m_dc.SetTextScale(textZoom);
}

bool kDrawingView::ZoomIn(const RECT& client, IWindowDrawing* drawing)
{
  if (!HasDevice() || m_dc.Qry_WorldUnitsPerPixel() < kZoomInLimit)
    return false;
  SPoint centre = Qry_ClientCentre(client);
  m_dc.Exec_SetMappingAtZoom(client, m_dc.Qry_Zoom() * kZoomStep, centre);
  SRect selection;
  if (drawing == nullptr || !drawing->Qry_SelectionBounds(selection))
    return true;
  // The selection stays in view: the edge it crosses (left before right, top before bottom) is
  // brought onto the visible edge by moving the centre by their difference, in 64 bits.
  const SRect visible = Qry_VisibleRect(client);
  const SPoint before = centre;
  if (selection.left < visible.left)
    centre.x = Clamp32(std::int64_t{centre.x} + selection.left - visible.left);
  else if (selection.right > visible.right)
    centre.x = Clamp32(std::int64_t{centre.x} + selection.right - visible.right);
  if (selection.top > visible.top)
    centre.y = Clamp32(std::int64_t{centre.y} + selection.top - visible.top);
  else if (selection.bottom < visible.bottom)
    centre.y = Clamp32(std::int64_t{centre.y} + selection.bottom - visible.bottom);
  if (centre != before)
    m_dc.Exec_SetMappingAtZoom(client, m_dc.Qry_Zoom(), centre);
  return true;
}

bool kDrawingView::ZoomOut(const RECT& client)
{
  return ZoomTo(client, m_dc.Qry_Zoom() / kZoomStep);
}

bool kDrawingView::ZoomTo(const RECT& client, double zoom)
{
  if (!HasDevice())
    return false;
  m_dc.Exec_SetMappingAtZoom(client, zoom, Qry_ClientCentre(client));
  return true;
}

bool kDrawingView::SetZoomAndCenter(const RECT& client, double zoom, const SPoint& centre)
{
  if (!HasDevice())
    return false;
  m_dc.Exec_SetMappingAtZoom(client, zoom, centre);
  return true;
}

void kDrawingView::CentreOnOrigin(const RECT& client)
{
  m_dc.Exec_SetMappingAtZoom(client, 1.0, SPoint(0, 0));
}

template <typename Fit>
bool kDrawingView::FitDrawing(const RECT& client, IWindowDrawing* drawing, SRect (IWindowDrawing::*area)(),
                              bool checkPainted, Fit fit)
{
  if (!HasDevice() || drawing == nullptr || IsEmptyClient(client))
    return false;
  const SRect target = (drawing->*area)();
  if (target.IsEmpty()) {
    CentreOnOrigin(client);
    return true;
  }
  KeepingTextZoom([&] { fit(target); });
  if (!checkPainted)
    return true;
  // Text and wide lines may paint beyond the bounds at this zoom.
  const SRect painted = drawing->Qry_InvalidBounds(m_dc);
  if (painted != target)
    KeepingTextZoom([&] { fit(painted); });
  return true;
}

bool kDrawingView::ZoomToFit(const RECT& client, IWindowDrawing* drawing)
{
  RECT room = client;
  if (drawing != nullptr && drawing->Qry_SceneType() == kDrawing::kSceneCircuit && HasDevice()) {
    // Half an inch of device pixels free on every side.
    const int half = m_dc.Qry_AttribDC()->GetDeviceCaps(LOGPIXELSY) / 2;
    room = RECT{client.left + half, client.top + half, client.right - half, client.bottom - half};
  }
  const bool form = drawing != nullptr && drawing->Qry_SceneType() == kDrawing::kSceneForm;
  return FitDrawing(client, drawing, &IWindowDrawing::Qry_FitRect, !form,
                    [&](const SRect& area) { m_dc.Exec_FitRect(room, area, kFitMargin); });
}

bool kDrawingView::ZoomToWidth(const RECT& client, IWindowDrawing* drawing)
{
  return FitDrawing(client, drawing, &IWindowDrawing::Qry_Bounds, true,
                    [&](const SRect& area) { m_dc.Exec_FitWidth(SDC::kFitCentre, area, client); });
}

bool kDrawingView::ZoomToWidthFraction(const RECT& client, IWindowDrawing* drawing, double fraction)
{
  return FitDrawing(client, drawing, &IWindowDrawing::Qry_Bounds, false, [&](const SRect& bounds) {
    // The shown width, and the height of the client's proportions at that width.
    const double width = static_cast<double>(bounds.Width()) * fraction;
    const double aspect = static_cast<double>(client.right - client.left) / (client.bottom - client.top);
    const SRect shown(bounds.left, bounds.top, Clamp32(std::llround(bounds.left + width)),
                      Clamp32(std::llround(bounds.top - width / aspect)));
    m_dc.Exec_FitRect(client, shown, kFitMargin);
  });
}

bool kDrawingView::ZoomToRect(const RECT& client, const SRect& world, int margin)
{
  if (!HasDevice() || world.IsEmpty())
    return false;
  KeepingTextZoom([&] { m_dc.Exec_FitRect(client, world, margin); });
  return true;
}

SRect kDrawingView::LimitSquare(const SRect& bounds, int maximumCoordinate)
{
  // Four times the larger extent, in 64 bits, held to the maximum and raised to a tenth of it.
  const std::int64_t extent = std::max(bounds.Width(), bounds.Height());
  std::int64_t half = 4 * extent;
  if (half > maximumCoordinate)
    half = maximumCoordinate;
  if (half <= maximumCoordinate / 10)
    half = maximumCoordinate / 10;
  const auto a = static_cast<std::int32_t>(half);
  return SRect::FromCentre(bounds.Qry_Center(), a, a);
}

std::optional<int> kDrawingView::BaseHorizontalPosition(const SRect& bounds, const SPoint& origin)
{
  // (x - left) × 1000 / width, in 64 bits.
  const std::int64_t extent = std::int64_t{bounds.right} - bounds.left;
  if (extent == 0)
    return std::nullopt;
  return static_cast<int>((std::int64_t{origin.x} - bounds.left) * kBaseScrollRange / extent);
}

std::optional<int> kDrawingView::BaseVerticalPosition(const SRect& bounds, const SPoint& origin)
{
  // (top - y) × 1000 / height, in 64 bits.
  const std::int64_t extent = std::int64_t{bounds.top} - bounds.bottom;
  if (extent == 0)
    return std::nullopt;
  return static_cast<int>((std::int64_t{bounds.top} - origin.y) * kBaseScrollRange / extent);
}

int kDrawingView::BaseThumbScroll(const RECT& client, const SRect& bounds, bool vertical, int tracked) const
{
  if (!HasDevice())
    return 0;
  const SPoint origin = m_dc.DeviceToWorld(POINT{client.left, client.top});
  const std::optional<int> current =
      vertical ? BaseVerticalPosition(bounds, origin) : BaseHorizontalPosition(bounds, origin);
  if (!current || *current == tracked)
    return 0;
  // The world distance of the position change, scaled by the bar's extent, then in pixels; the
  // contents move the other way.
  const double extent = vertical ? static_cast<double>(bounds.Height()) : static_cast<double>(bounds.Width());
  const double world = static_cast<double>(tracked - *current) * extent / kBaseScrollRange;
  return -static_cast<int>(std::lround(world / m_dc.Qry_WorldUnitsPerPixel()));
}

kDrawingView::ScrollBar kDrawingView::EditScrollBar(const RECT& client, bool vertical, IWindowDrawing& drawing,
                                                    const SRect& limit) const
{
  const SRect visible = Qry_VisibleRect(client);
  ScrollBar bar;
  if (drawing.Qry_SceneType() == kDrawing::kSceneForm) {
    // The page, or the drawing when it is taller, with an inch around it, in world units.
    const kDgmScale& scale = drawing.Qry_Scale();
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    drawing.Qry_PageSize(pageWidth, pageHeight);
    const int inch = scale.TwipsToLogical(kTwipsPerInch);
    const int width = scale.TwipsToLogical(pageWidth * kTwipsPerInch);
    const int height = std::max(scale.TwipsToLogical(pageHeight * kTwipsPerInch), drawing.Qry_Bounds().Height());
    bar.minimum = -inch;
    bar.maximum = Clamp32(std::int64_t{vertical ? height : width} + inch);
  } else if (vertical) {
    bar.minimum = Clamp32(-std::int64_t{limit.top});
    bar.maximum = Clamp32(-std::int64_t{limit.bottom});
  } else {
    bar.minimum = limit.left;
    bar.maximum = limit.right;
  }
  bar.page = vertical ? visible.Height() : visible.Width();
  bar.position = vertical ? Clamp32(-std::int64_t{visible.top}) : visible.left;
  return bar;
}

int kDrawingView::EditThumbScroll(const RECT& client, bool vertical, int page, int tracked) const
{
  if (!HasDevice())
    return 0;
  // The visible edge from the client centre and half the bar's page, in 64 bits; then the pixels
  // that bring the tracked position there, rounded up.
  const SPoint centre = Qry_ClientCentre(client);
  const std::int64_t edge = vertical ? -std::int64_t{centre.y} - page / 2 : std::int64_t{centre.x} - page / 2;
  return static_cast<int>(std::ceil(static_cast<double>(edge - tracked) / m_dc.Qry_WorldUnitsPerPixel()));
}
