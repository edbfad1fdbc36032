/*
 * Drives a bound icon drawing from window input. Mouse calls become event_mouse objects for the
 * drawing, sizes and scroll codes become changes of the pixel mapping, and the results go back
 * through IIconPaletteWindow. The context, the SDC and the window are held by reference and must
 * outlive this object, while the drawing is owned. A new drawing, a resize or a scroll only marks
 * the tool tips stale, and the next mouse move rebuilds them.
 */
#include "control/iconpalette/kWndIconsCore.h"

#include "control/iconpalette/IIconPaletteWindow.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/WindowMessages.h"
#include "drawing/iconlayers/kIconToolTip.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// States of event_drawWndState around a scroll.
constexpr int kAboutToScroll = 1;
constexpr int kScrolled = 2;

// One world unit a pixel.
const kDgmScale kPixelScale(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1);

// Keeps the mapping from getting an empty rectangle while the window has no size: (0, 0, 0, 0)
// becomes (0, 0, 1, 1).
RECT AtLeastOnePixel(RECT client)
{
  client.right = std::max(client.right, client.left + 1);
  client.bottom = std::max(client.bottom, client.top + 1);
  return client;
}

}  // namespace

kWndIconsCore::kWndIconsCore(kDrawWndContext& context, SDC& dc, IIconPaletteWindow& window)
    : m_context(context), m_dc(dc), m_window(window)
{}

// Defined here because the header only declares IWindowDrawing, and the unique_ptr needs the
// complete type to delete it.
kWndIconsCore::~kWndIconsCore() = default;

void kWndIconsCore::SetDrawing(std::unique_ptr<IWindowDrawing> drawing, std::optional<CBrush> brush, int cellSize,
                               bool dragMoves)
{
  m_drawing = std::move(drawing);
  m_context.SetDocument(nullptr, nullptr, m_drawing ? m_drawing->Qry_CoreDrawing() : nullptr);
  m_brush = std::move(brush);
  m_cellSize = cellSize;
  m_dragMoves = dragMoves;
  // World (0, 0) at the client's top left, y upwards.
  m_dc.SetScale(kPixelScale, 1.0);
  // Must come before the scroll bar update, which reads the world y at the client's top from this
  // mapping. The top is now world 0, so a new drawing starts unscrolled.
  m_dc.Exec_SetMappingAtZoom(AtLeastOnePixel(m_window.Qry_ClientRect()), 1.0, SPoint(0, 0));
  if (m_verticalScrolling)
    UpdateScrollBar();
  m_window.Invalidate();
  if (m_drawing)
    m_drawing->Exec_ActivateLayer(kIconLayerName, m_context);
  // When tips are not wanted the flag stays false and Move never rebuilds them.
  m_toolTipsStale = m_toolTipsWanted;
}

void kWndIconsCore::ClearDrawing()
{
  // Runs while the drawing exists and the context still refers to it; the ties are cut afterwards.
  if (m_drawing)
    m_drawing->Exec_DeselectAll(m_context);
  m_drawing.reset();
  m_dc.SetDocContext(nullptr, 0, nullptr);
  m_context.SetDocument(nullptr, nullptr, nullptr);
}

std::unique_ptr<IWindowDrawing> kWndIconsCore::DetachDrawing()
{
  m_context.SetDocument(nullptr, nullptr, nullptr);
  // The move leaves m_drawing null, so the palette counts as unbound from here on and the caller
  // owns the drawing.
  return std::move(m_drawing);
}

// Needs a bound drawing; each caller tests for one first.
void kWndIconsCore::Dispatch(event_mouse& event)
{
  m_context.ClearEventState();
  m_drawing->Ntfy_inputEvent(event);
  m_window.ApplyCursor(m_context.Qry_Cursor());
}

void kWndIconsCore::LeftDown(const SPoint& point, unsigned keyFlags)
{
  if (!m_drawing)
    return;
  m_buttonReleased = false;
  // Only a left press sets this point. LeftUp, RightDown and Leave send it in place of a position
  // of their own, and Move passes it as the second point: a press at (10, -20) released at (40,
  // -50) reaches the drawing as (10, -20) both times.
  m_lastPoint = point;
  event_mouse event(&m_context, event_mouse::kLeftDown, keyFlags, point, point);
  Dispatch(event);
  m_window.NotifyOwner(static_cast<int>(Click::kLeftPressed));
}

void kWndIconsCore::LeftUp(const SPoint& /*point*/, unsigned keyFlags)
{
  // The flag starts out true, so a release without a press here is ignored, as is a second release
  // after one press.
  if (!m_drawing || m_buttonReleased)
    return;
  event_mouse event(&m_context, event_mouse::kLeftUp, keyFlags, m_lastPoint, m_lastPoint);
  Dispatch(event);
  m_buttonReleased = true;
  m_window.NotifyOwner(static_cast<int>(Click::kLeftReleased));
}

void kWndIconsCore::LeftDoubleClick()
{
  m_window.NotifyOwner(static_cast<int>(Click::kLeftDoubleClick));
}

void kWndIconsCore::RightDown(const SPoint& /*point*/, unsigned keyFlags)
{
  if (!m_drawing)
    return;
  event_mouse event(&m_context, event_mouse::kRightDown, keyFlags, m_lastPoint, m_lastPoint);
  Dispatch(event);
  m_window.NotifyOwner(static_cast<int>(Click::kRightPressed));
}

void kWndIconsCore::RightUp(unsigned keyFlags)
{
  // Sent even without a drawing, and before the modifiers are handled, since those can open a
  // dialog.
  m_window.NotifyOwner(static_cast<int>(Click::kRightReleased));
  const bool control = (keyFlags & event_mouse::kControl) != 0;
  const bool shift = (keyFlags & event_mouse::kShift) != 0;
  // Both keys are tested first, otherwise Ctrl with Shift would end in the Ctrl branch.
  if (control && shift)
    OpenSymbolSet();
  else if (control)
    ChooseBackgroundColor();
  else if (shift)
    RestoreBackgroundPattern();
}

void kWndIconsCore::Move(const SPoint& point, unsigned keyFlags)
{
  m_mouseTracked = true;
  // Comes before the test for a drawing, so that after the drawing has gone the window gets an
  // empty list and loses the old tips.
  if (m_toolTipsStale)
    RebuildToolTips();
  if (!m_drawing)
    return;
  const bool leftDown = (keyFlags & event_mouse::kLeftButton) != 0;
  if (!m_dragMoves && leftDown)
    return;
  // A move after a release never counts as a drag.
  if (m_buttonReleased)
    keyFlags &= ~static_cast<unsigned>(event_mouse::kLeftButton);
  m_context.ResetCursor();
  event_mouse event(&m_context, event_mouse::kMove, keyFlags, point, m_lastPoint);
  Dispatch(event);
  // An icon layer that starts dragging an icon out leaves its data in the context.
  const kDrawWndContext::DragData drag = m_context.TakeDragData();
  // StartDrag returns only when the drag has ended, so it is the last step of the move.
  if (drag.format != 0 && !drag.block.IsNull())
    m_window.StartDrag(drag.format, drag.block);
}

void kWndIconsCore::Leave()
{
  if (m_drawing) {
    m_context.ResetCursor();
    event_mouse event(&m_context, event_mouse::kLeave, 0, m_lastPoint, m_lastPoint);
    Dispatch(event);
  }
  m_mouseTracked = false;
  m_window.PostToParent(Messages::kIdleUpdate);
}

void kWndIconsCore::RebuildToolTips()
{
  m_toolTipsStale = false;
  std::vector<IIconPaletteWindow::ToolTip> tools;
  if (m_drawing) {
    std::vector<std::unique_ptr<kIconToolTip>> tips;
    m_drawing->Qry_IconToolTips(tips);
    for (const std::unique_ptr<kIconToolTip>& tip : tips) {
      const RECT device = m_dc.WorldToDevice(std::as_const(tip->rect));
      // Device y grows downwards: the world top becomes the smaller y.
      tools.push_back({tip->id,
                       RECT{std::min(device.left, device.right), std::min(device.top, device.bottom),
                            std::max(device.left, device.right), std::max(device.top, device.bottom)},
                       tip->text});
    }
  }
  m_toolIds = m_window.SetToolTips(tools);
}

void kWndIconsCore::Resized()
{
  // Marked before the early return, so a resize to nothing also leads to a rebuild.
  m_toolTipsStale = m_toolTipsWanted;
  const RECT client = m_window.Qry_ClientRect();
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (!m_drawing || width <= 0 || height <= 0)
    return;
  // The order matters: the layout uses the resized mapping, the corner button follows its icon's
  // new place, and the scroll bar reads the bounds the layout produced.
  m_dc.Exec_ResizeView(0, width, height);
  // Both limits guard small values: a cell size of 0 counts as 1, and there is always one column.
  // A width of 250 with cells of 60 gives 4 columns, a width of 40 gives 1.
  m_columns = std::max(1, width / std::max(1, m_cellSize));
  if (m_autoLayout)
    m_drawing->Exec_LayoutIcons(width, height, m_columns, m_cellSize, m_dc);
  if (const std::optional<RECT> button = Qry_CornerButtonRect())
    m_window.PlaceCornerButton(*button);
  UpdateScrollBar();
}

std::int32_t kWndIconsCore::WorldTop() const
{
  // 0 when unscrolled and negative after scrolling down, as world y grows upwards: 100 pixels down
  // gives -100.
  return m_dc.DeviceToWorld(POINT{0, m_window.Qry_ClientRect().top}).y;
}

int kWndIconsCore::Qry_ScrollPosition() const
{
  if (!m_drawing)
    return 0;
  // The top can move by the icons' height less half a window. With a client height of 400 and
  // icons 1200 high that is 1000, so a top at world -250 gives position 250.
  const std::int64_t half = (m_window.Qry_ClientRect().bottom - m_window.Qry_ClientRect().top) / 2;
  const std::int64_t extent = m_drawing->Qry_Bounds().Height();
  // Icons no higher than half the window cannot scroll; this also keeps the divisor below above
  // zero.
  if (extent <= half)
    return 0;
  // How far the top has moved down the icons, in thousandths of the distance it can move.
  const std::int64_t position = std::int64_t{WorldTop()} * -kScrollRange / (extent - half);
  return static_cast<int>(std::clamp<std::int64_t>(position, 0, kScrollRange));
}

void kWndIconsCore::UpdateScrollBar()
{
  m_window.SetScrollPosition(Qry_ScrollPosition());
}

// A positive offset moves the contents down, towards the first row, and a negative one moves them
// up. The drawing must be bound, which Scroll tests.
int kWndIconsCore::ScrollOffset(int code, int tracked)
{
  const RECT client = m_window.Qry_ClientRect();
  const std::int64_t half = (client.bottom - client.top) / 2;
  const SRect bounds = m_drawing->Qry_Bounds();
  const std::int64_t extent = bounds.Height();
  std::int64_t offset = 0;
  switch (code) {
  case kLineUp:
    offset = kLineStep;
    break;
  case kLineDown:
    offset = -kLineStep;
    break;
  case kPageUp:
    offset = half;
    break;
  case kPageDown:
    offset = -half;
    break;
  case kThumbTrack:
    if (extent > half) {
      // The thumb's distance from the current position, in thousandths of the scrollable height.
      const std::int64_t current = std::int64_t{WorldTop()} * -kScrollRange / (extent - half);
      // With 1000 to scroll and the bar at 250, a thumb dragged to 400 gives 1000 * 150 / -1000 =
      // -150, which takes the top from -250 to -400.
      offset = (extent - half) * (tracked - current) / -kScrollRange;
    }
    break;
  default:
    break;
  }
  UpdateScrollBar();
  // With the top at world -6, a line up of 10 is cut to 6, and at the top it becomes 0.
  if (offset > 0) {
    // The first row never moves below the window's top: at most what has been scrolled.
    offset = std::min<std::int64_t>(offset, std::max<std::int64_t>(0, -std::int64_t{WorldTop()}));
  } else if (offset < 0) {
    // The window's middle does not pass the bottom of the icons.
    const std::int64_t middle = m_dc.DeviceToWorld(POINT{0, client.top + static_cast<int>(half)}).y;
    const std::int64_t bottom = std::llabs(bounds.bottom);
    if (std::llabs(middle + offset) > bottom) {
      // With the middle at -1095 and the bottom at 1100, a line down of -10 would reach 1105; the
      // room is 1095 - 1100 = -5, so the contents move by -5. Once the middle is at the bottom or
      // past it, the offset is 0.
      const std::int64_t room = std::llabs(middle) - bottom;
      offset = room < 0 ? room : 0;
    }
  }
  return static_cast<int>(offset);
}

void kWndIconsCore::Scroll(int code, int tracked)
{
  m_toolTipsStale = m_toolTipsWanted;
  if (!m_drawing || !m_verticalScrolling)
    return;
  // The contents followed the thumb through the track messages, so its release only settles the
  // bar.
  if (code == kThumbPosition) {
    UpdateScrollBar();
    return;
  }
  const int offset = ScrollOffset(code, tracked);
  if (offset != 0)
    ScrollByPixels(offset);
  if (code != kThumbTrack)
    UpdateScrollBar();
}

void kWndIconsCore::ScrollByPixels(int dy)
{
  if (m_drawing) {
    event_drawWndState state(kAboutToScroll, &m_context);
    m_drawing->Ntfy_activeLayer(state);
  }
  // Moves the mapping along with the pixels, so the active layer gets the first state under the
  // old mapping and the second under the new one.
  m_window.ScrollContents(dy);
  if (m_drawing) {
    event_drawWndState state(kScrolled, &m_context);
    m_drawing->Ntfy_activeLayer(state);
  }
}

void kWndIconsCore::Wheel(int delta)
{
  if (!m_verticalScrolling)
    return;
  // Only the sign of the delta counts, not its size. Each of the six lines is limited separately,
  // so a notch moves up to 60 pixels and stops exactly at either end.
  const int code = delta <= 0 ? kLineDown : kLineUp;
  for (int i = 0; i < kLinesPerNotch; ++i)
    Scroll(code, 0);
}

void kWndIconsCore::Paint(SDC& dc, const RECT& update)
{
  if (!m_drawing)
    return;
  const SRect clip = m_dc.DeviceToWorld(update);
  m_drawing->Draw_IfVisible(dc, clip);
  // Drawn second, so that the selection lies over the icons.
  m_drawing->Draw_SelectedIfVisible(dc, clip);
}

std::optional<RECT> kWndIconsCore::Qry_CornerButtonRect() const
{
  SRect icon;
  if (!m_drawing || !m_drawing->Qry_IconBounds(m_cornerIcon, icon))
    return std::nullopt;
  const int side = m_window.Qry_ScrollBarWidth();
  const RECT device = m_dc.WorldToDevice(std::as_const(icon));
  // The icon's vertical centre in device pixels; its edges come out in either order.
  const std::int64_t centre = (std::int64_t{device.top} + device.bottom) / 2;
  // For a bar 17 wide, an icon from device y 100 to 160 and a client right edge of 300, the centre
  // is 130 and the button covers y 122 to 139 and x 280 to 297.
  const int top = static_cast<int>(centre - side / 2);
  const int right = m_window.Qry_ClientRect().right - side / 5;
  return RECT{right - side, top, right, top + side};
}
