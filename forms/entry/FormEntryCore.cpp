/*
 * Turns scroll, wheel and zoom requests into moves of the view over m_page. The scrolling methods
 * measure the page, its margin and the visible world rectangle afresh on each call, let
 * entry_scroll work out the bars or the pixel offset, and move through ScrollByPixels. Without a
 * drawing or a page they do nothing. The zoom path fits the page to the client width instead and
 * ends in FinishZoom.
 */
#include "forms/entry/FormEntryCore.h"

#include "control/windows/IDrawingHost.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "forms/entryrules/EntryScrollRules.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <utility>

namespace {

// The margin round the page, in twips.
constexpr double kMarginTwips = 360.0;

}  // namespace

void FormEntryCore::UpdateScrollBars()
{
  if (!m_drawing || !HasPage())
    return;
  const std::int32_t margin = m_drawing->Qry_Scale().TwipsToLogical(kMarginTwips);
  const SRect visible = m_view.Qry_VisibleRect(m_host.Qry_ClientRect());
  const entry_scroll::Bars bars = entry_scroll::Qry_Bars(m_page, margin, visible);
  m_host.SetScrollBar(false, bars.horizontal);
  m_host.SetScrollBar(true, bars.vertical);
}

void FormEntryCore::Scroll(bool vertical, int code, int tracked)
{
  using entry_scroll::ScrollCode;
  if (!m_drawing || !HasPage() || !m_view.HasDevice())
    return;
  ScrollCode scrollCode{};
  switch (code) {
  case kLineUp:
    scrollCode = ScrollCode::kLineBack;
    break;
  case kLineDown:
    scrollCode = ScrollCode::kLineForward;
    break;
  case kPageUp:
    scrollCode = ScrollCode::kPageBack;
    break;
  case kPageDown:
    scrollCode = ScrollCode::kPageForward;
    break;
  case kThumbTrack:
    scrollCode = ScrollCode::kThumb;
    break;
  default:
    // The end of a scroll does nothing.
    return;
  }
  const std::int32_t margin = m_drawing->Qry_Scale().TwipsToLogical(kMarginTwips);
  const SRect visible = m_view.Qry_VisibleRect(m_host.Qry_ClientRect());
  const entry_scroll::Bars bars = entry_scroll::Qry_Bars(m_page, margin, visible);
  // Along the vertical bar the world's y is reversed: the visible top is the bar's start.
  const kDrawingView::ScrollBar& bar = vertical ? bars.vertical : bars.horizontal;
  // World y falls as the view goes down, so both ends are negated: a visible top of 500 and bottom
  // of -300 become start -500 and end 300, and start stays below end. Negating in 64 bits keeps
  // the lowest 32-bit coordinate from overflowing.
  const std::int64_t start = vertical ? -std::int64_t{visible.top} : std::int64_t{visible.left};
  const std::int64_t end = vertical ? -std::int64_t{visible.bottom} : std::int64_t{visible.right};
  const int offset =
      entry_scroll::Qry_ScrollOffset(scrollCode, bar, start, end, m_dc.Qry_WorldUnitsPerPixel(), tracked);
  if (offset != 0) {
    if (vertical)
      ScrollByPixels(0, offset);
    else
      ScrollByPixels(offset, 0);
  }
  if (code != kThumbTrack)
    UpdateScrollBars();
}

bool FormEntryCore::Exec_Wheel(int delta)
{
  if (!m_drawing || !HasPage())
    return false;
  // The page is converted to device pixels, the units of the client rectangle it is bounded
  // against; as_const keeps the conversion from changing m_page.
  const RECT pageDevice = m_dc.WorldToDevice(std::as_const(m_page));
  const int offset = entry_scroll::Qry_WheelOffset(delta, m_host.Qry_ClientRect(), pageDevice);
  if (offset == 0)
    return false;
  ScrollByPixels(0, offset);
  UpdateScrollBars();
  return true;
}

bool FormEntryCore::Exec_ZoomCommand(UINT command)
{
  if (command != Commands::kZoomToWidth)
    return kDrawingIntCore::Exec_ZoomCommand(command);
  Exec_FitPage();
  return true;
}

void FormEntryCore::Exec_FitPage()
{
  if (!m_drawing || !m_view.HasDevice())
    return;
  const RECT client = m_host.Qry_ClientRect();
  if (HasPage()) {
    // This fit has to come before the painted bounds are asked for, since they are measured with
    // the zoom it leaves in m_dc. At most one more fit follows; the result is not measured again.
    m_dc.Exec_FitWidth(SDC::kFitTop, m_page, client);
    // Text and wide lines may paint beyond the page at this zoom.
    const SRect painted = m_drawing->Qry_InvalidBounds(m_dc);
    if (painted != m_page && !painted.IsEmpty())
      m_dc.Exec_FitWidth(SDC::kFitTop, painted, client);
  } else {
    m_view.CentreOnOrigin(client);
  }
  FinishZoom(true);
}
