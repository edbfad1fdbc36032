/*
 * Keeps a bound drawing, its device mapping, the scroll bars and the host window in step. Binding
 * hands the drawing to the input rules, the router and the context, then sets the mapping and the
 * bars. Zooms change the mapping through the view and end in FinishZoom, while scrolls go through
 * ScrollByPixels; both tell the active layer and the grid. Bar positions are worked out from the
 * mapping, so they are updated after it has changed.
 */
#include "control/windows/kDrawingIntCore.h"

#include "control/windows/IDrawingHost.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

kDrawingIntCore::kDrawingIntCore(kDrawWndContext& context, SDC& dc, IDrawingHost& host, kDrawingInput::Kinds kinds)
    : m_context(context), m_dc(dc), m_host(host), m_input(context, host, kinds), m_router(context, host), m_view(dc)
{
  // A window shows measurement markers at a fixed number of screen pixels whatever its zoom; its
  // paints and the bounds it invalidates copy the mode from this context.
  m_dc.SetDeviceSizeMode(true);
}

kDrawingIntCore::~kDrawingIntCore() = default;

void kDrawingIntCore::SetDrawing(std::unique_ptr<IWindowDrawing> drawing)
{
  // The assignment destroys the previous drawing, so the input rules, the router and the context
  // must get the new pointer before they handle anything else.
  m_drawing = std::move(drawing);
  m_input.SetDrawing(m_drawing.get());
  m_router.SetDrawing(m_drawing.get());
  m_context.SetDocument(nullptr, nullptr, m_drawing ? m_drawing->Qry_CoreDrawing() : nullptr);
  if (!m_drawing)
    return;
  m_dc.SetScale(m_drawing->Qry_Scale(), 1.0);
  const RECT client = m_host.Qry_ClientRect();
  const SRect bounds = m_drawing->Qry_Bounds();
  if (bounds.IsNull())
    m_view.CentreOnOrigin(client);
  else
    m_dc.Exec_FitRect(client, bounds, kDrawingView::kBindingFitMargin);
  // Both bars get their range here with position 0, because UpdateScrollBars leaves a bar
  // untouched when the bounds have no extent in its direction.
  m_host.SetScrollBar(false, {0, kDrawingView::kBaseScrollRange, 0, 0});
  m_host.SetScrollBar(true, {0, kDrawingView::kBaseScrollRange, 0, 0});
  UpdateScrollBars();
  m_host.Invalidate();
}

void kDrawingIntCore::SelectLayer(const std::string& name)
{
  if (m_drawing)
    m_drawing->Exec_ActivateLayer(name, m_context);
}

void kDrawingIntCore::UpdateScrollBars()
{
  if (!m_drawing)
    return;
  const SRect bounds = m_drawing->Qry_Bounds();
  const RECT client = m_host.Qry_ClientRect();
  // Positions measure how far the client's top left corner lies into the bounds: with bounds from
  // x 0 to 2000 and the corner at x 500, the horizontal bar stands at 250.
  const SPoint origin = m_dc.DeviceToWorld(POINT{client.left, client.top});
  if (const std::optional<int> position = kDrawingView::BaseHorizontalPosition(bounds, origin))
    m_host.SetScrollBar(false, {0, kDrawingView::kBaseScrollRange, 0, *position});
  if (const std::optional<int> position = kDrawingView::BaseVerticalPosition(bounds, origin))
    m_host.SetScrollBar(true, {0, kDrawingView::kBaseScrollRange, 0, *position});
}

int kDrawingIntCore::ThumbScroll(bool vertical, int tracked)
{
  if (!m_drawing)
    return 0;
  // From position 250 to a tracked 300 on bounds 2000 wide is 100 world units; at 2 units per
  // pixel the result is -50, as the contents move against the thumb.
  return m_view.BaseThumbScroll(m_host.Qry_ClientRect(), m_drawing->Qry_Bounds(), vertical, tracked);
}

void kDrawingIntCore::Scroll(bool vertical, int code, int tracked)
{
  // Positive pixels move the contents right or down, so the up codes are positive. An unknown code
  // keeps 0 and still runs the scroll notifications.
  int pixels = 0;
  switch (code) {
  case kLineUp:
    pixels = kLineStep;
    break;
  case kLineDown:
    pixels = -kLineStep;
    break;
  case kPageUp:
    pixels = kPageStep;
    break;
  case kPageDown:
    pixels = -kPageStep;
    break;
  case kThumbTrack:
    pixels = ThumbScroll(vertical, tracked);
    break;
  default:
    break;
  }
  if (vertical)
    ScrollByPixels(0, pixels);
  else
    ScrollByPixels(pixels, 0);
  // Tracking compares the thumb with the position taken from the mapping, not with the bar, so the
  // bar can wait until another scroll code or a zoom updates it.
  if (code != kThumbTrack)
    UpdateScrollBars();
}

void kDrawingIntCore::SendWindowState(int state)
{
  if (!m_drawing)
    return;
  event_drawWndState event(state, &m_context);
  m_drawing->Ntfy_activeLayer(event);
}

void kDrawingIntCore::ScrollByPixels(int dx, int dy)
{
  SendWindowState(kAboutToScroll);
  // Without a device nothing moves, yet the layer and the grid still get their notifications.
  if (m_view.HasDevice())
    m_host.ScrollContents(dx, dy);
  m_host.NotifyGrid(kGridScrolled);
  // Repainting at once means the layer hears of the finished scroll only after the update.
  m_host.UpdateNow();
  SendWindowState(kScrolled);
}

void kDrawingIntCore::NotifyViewChanged()
{
  SendWindowState(kViewChanged);
  m_host.NotifyGrid(kGridViewChanged);
}

void kDrawingIntCore::FinishZoom(bool updateBars)
{
  if (updateBars)
    UpdateScrollBars();
  m_host.Invalidate();
  NotifyViewChanged();
}

bool kDrawingIntCore::Exec_ZoomCommand(UINT command)
{
  const RECT client = m_host.Qry_ClientRect();
  // True means the command was recognised, even if the view refused the zoom; in that case nothing
  // is repainted or notified.
  switch (command) {
  case Commands::kZoomIn:
    if (m_view.ZoomIn(client, m_drawing.get()))
      FinishZoom(false);
    return true;
  case Commands::kZoomOut:
    if (m_view.ZoomOut(client))
      FinishZoom(false);
    return true;
  case Commands::kZoomToWidth:
    if (m_view.ZoomToWidth(client, m_drawing.get()))
      FinishZoom(true);
    return true;
  case Commands::kZoomToFit:
    if (m_view.ZoomToFit(client, m_drawing.get()))
      FinishZoom(true);
    return true;
  case Commands::kZoomActual:
    ZoomTo(1.0);
    return true;
  default:
    return false;
  }
}

void kDrawingIntCore::ZoomTo(double zoom)
{
  if (m_view.ZoomTo(m_host.Qry_ClientRect(), zoom))
    FinishZoom(true);
}

void kDrawingIntCore::SetZoomAndCenter(double zoom, const SPoint& centre)
{
  if (m_view.SetZoomAndCenter(m_host.Qry_ClientRect(), zoom, centre))
    FinishZoom(true);
}

void kDrawingIntCore::ZoomToWidthFraction(double fraction)
{
  // A fraction of 0.5 on bounds 2000 wide shows the left 1000 units, starting at the top.
  if (m_view.ZoomToWidthFraction(m_host.Qry_ClientRect(), m_drawing.get(), fraction))
    FinishZoom(true);
}

SRect kDrawingIntCore::Qry_PaintRect(const RECT& update) const
{
  // c device pixels cover at least two pixels' worth of world units, rounded up, and at least 1.
  const int c = std::max(1, static_cast<int>(std::ceil(2.0 * m_dc.Qry_WorldUnitsPerPixel())));
  // At 1.7 world units per pixel c is 4, from 3.4 rounded up; at 0.3 it is 1.
  SRect world = m_dc.DeviceToWorld(update);
  // The world's y runs up: left -c, right +c, top +c and bottom -c grow it on every side.
  world.Inflate(c, c);
  return world;
}

void kDrawingIntCore::Paint(SDC& dc, const RECT& update)
{
  if (!m_drawing)
    return;
  const SRect clip = Qry_PaintRect(update);
  // Shapes come first so that the selection handles lie on top of them.
  m_drawing->Draw_IfVisible(dc, clip);
  m_drawing->Draw_SelectedIfVisible(dc, clip);
}
