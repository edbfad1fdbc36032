/*
 * Turns the drawing code's window requests into calls on one wx window, and holds the helpers for
 * painting, rectangles and cursors that go with it. Scrolling and partial refreshes first run the
 * stale callback, then reach the toolkit. Messages to the window go through its message target,
 * while those for the frame are queued on the top-level window and the grid's notice is handled
 * before the call returns. Command button requests pass to a holder that is set later and may be
 * null. The wx window is kept by reference, so it must outlive this object.
 */
#include "control/ui/windows/WxDrawingWindow.h"

#include "afx/MessageTarget.h"
#include "control/ui/windows/IGridWindow.h"
#include "control/windows/ICommandButtonHolder.h"
#include "core/commands/WindowMessages.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <cairo/cairo.h>
#include <memory>
#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

struct StockCursor {
  int number;
  wxStockCursor cursor;
};

// The system cursors by their numbers.
constexpr StockCursor kStockCursors[]{
    {32512, wxCURSOR_ARROW},     {32513, wxCURSOR_IBEAM},          {32514, wxCURSOR_WAIT},     {32515, wxCURSOR_CROSS},
    {32516, wxCURSOR_ARROW},     {32642, wxCURSOR_SIZENWSE},       {32643, wxCURSOR_SIZENESW}, {32644, wxCURSOR_SIZEWE},
    {32645, wxCURSOR_SIZENS},    {32646, wxCURSOR_SIZING},         {32648, wxCURSOR_NO_ENTRY}, {32649, wxCURSOR_HAND},
    {32650, wxCURSOR_ARROWWAIT}, {32651, wxCURSOR_QUESTION_ARROW},
};

}  // namespace

// wx counts the last column and row as inside, so one is added: x 5 with width 10 has GetRight()
// 14 and gives right 15.
RECT ToDeviceRect(const wxRect& r)
{
  return RECT{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
}

void PaintThroughPicture(wxWindow& window, const std::function<void(CDC& picture, const RECT& client)>& draw)
{
  // Made before the size test because a wx paint handler must create its paint DC even when it
  // draws nothing.
  wxPaintDC dc(&window);
  const wxSize size = window.GetClientSize();
  if (size.x <= 0 || size.y <= 0)
    return;
  CBitmap picture(size.x, size.y, 32);
  {
    // The inner scope ends the picture's DC before its surface is read below.
    CDC pictureDc = CDC::ForBitmap(picture);
    draw(pictureDc, RECT{0, 0, size.x, size.y});
  }
  // The Cairo renderer is asked for by name, since the native context is cast to cairo_t below;
  // another renderer's context would not fit.
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsRenderer::GetCairoRenderer()->CreateContext(dc));
  if (!graphics)
    return;
  auto* cr = static_cast<cairo_t*>(graphics->GetNativeContext());
  cairo_set_source_surface(cr, picture.Surface(), 0, 0);
  cairo_paint(cr);
}

// The stock table is searched first, so a resource cursor with one of its numbers is not reached.
// 32649 gives the hand; 2443 is not in the table and is loaded.
wxCursor CursorOfNumber(int cursor)
{
  for (const StockCursor& stock : kStockCursors)
    if (stock.number == cursor)
      return wxCursor(stock.cursor);
  wxCursor loaded = LoadCursor(static_cast<std::uint32_t>(cursor));
  return loaded.IsOk() ? loaded : wxCursor(wxCURSOR_ARROW);
}

WxDrawingWindow::WxDrawingWindow(wxWindow& window, std::function<void()> stale)
    : m_window(window), m_stale(std::move(stale)), m_target(window)
{}

void WxDrawingWindow::ScrollWindow(int dx, int dy)
{
  // Runs before the window moves its pixels. The callback is called without a test, so the
  // constructor must get a non-empty function.
  m_stale();
  m_window.ScrollWindow(dx, dy);
}

void WxDrawingWindow::RefreshRect(const RECT& r, bool erase)
{
  m_stale();
  // A wxRect built from two points includes both corners, hence the minus one: left 10 and right
  // 20 cover columns 10 to 19, a width of 10.
  m_window.RefreshRect(wxRect(wxPoint(r.left, r.top), wxPoint(r.right - 1, r.bottom - 1)), erase);
}

void WxDrawingWindow::Update()
{
  m_window.Update();
}

bool WxDrawingWindow::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  return ::PostMessage(m_target.Id(), msg, wParam, lParam);
}

bool WxDrawingWindow::PostToParentFrame(UINT msg, WPARAM wParam, LPARAM lParam)
{
  wxWindow* frame = wxGetTopLevelParent(&m_window);
  if (frame == nullptr)
    return false;
  // The queue takes ownership of the event and deletes it after delivery. True therefore means
  // queued, not handled.
  wxQueueEvent(frame->GetEventHandler(), new MessageEvent(msg, wParam, lParam));
  return true;
}

RECT WxDrawingWindow::Qry_WindowRectInClient() const
{
  // The client area's offset inside the window moves the window's corner to negative coordinates:
  // a 200 by 100 window with origin (2, 2) gives (-2, -2, 198, 98).
  const wxPoint origin = m_window.GetClientAreaOrigin();
  const wxSize size = m_window.GetSize();
  return RECT{-origin.x, -origin.y, size.x - origin.x, size.y - origin.y};
}

RECT WxDrawingWindow::Qry_ClientRect() const
{
  return ToDeviceRect(wxRect(m_window.GetClientSize()));
}

void WxDrawingWindow::Freeze()
{
  m_window.Freeze();
}

void WxDrawingWindow::Thaw()
{
  m_window.Thaw();
}

void WxDrawingWindow::CaptureMouse()
{
  // wx asserts on a second capture by the same window and on a release without one, so both
  // methods test first and may be called repeatedly.
  if (!m_window.HasCapture())
    m_window.CaptureMouse();
}

void WxDrawingWindow::ReleaseMouse()
{
  if (m_window.HasCapture())
    m_window.ReleaseMouse();
}

void WxDrawingWindow::SetCursor(int cursor)
{
  m_window.SetCursor(CursorOfNumber(cursor));
}

int WxDrawingWindow::Qry_HScrollBarHeight() const
{
  return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, &m_window);
}

bool WxDrawingWindow::Qry_ClientToScreen(POINT& point) const
{
  const wxPoint screen = m_window.ClientToScreen(wxPoint(point.x, point.y));
  point = {screen.x, screen.y};
  return true;
}

void WxDrawingWindow::Exec_NotifyGrid(int code)
{
  wxWindow* parent = m_window.GetParent();
  // The grid is looked up by its control id among the parent's windows on each call, so none is
  // remembered after it is gone.
  wxWindow* grid = parent != nullptr ? parent->FindWindow(IGridWindow::kControlId) : nullptr;
  if (grid == nullptr)
    return;
  MessageEvent message(Messages::kIdleUpdate, static_cast<WPARAM>(code), 0);
  // Processed at once, so the event can live on the stack, unlike the one queued for the frame.
  grid->GetEventHandler()->ProcessEvent(message);
}

bool WxDrawingWindow::Qry_HasButton(const ButtonPath& path)
{
  // Without a holder no button exists, and the three requests below do nothing.
  return m_buttons != nullptr && m_buttons->Qry_HasButton(path);
}

void WxDrawingWindow::Exec_AddButton(const ButtonPath& path, std::string text)
{
  if (m_buttons != nullptr)
    m_buttons->Exec_AddButton(path, text);
}

void WxDrawingWindow::Exec_RemoveButton(const ButtonPath& path)
{
  if (m_buttons != nullptr)
    m_buttons->Exec_RemoveButton(path);
}

void WxDrawingWindow::Exec_ShowButton(const ButtonPath& path, bool show)
{
  if (m_buttons != nullptr)
    m_buttons->Exec_ShowButton(path, show);
}
