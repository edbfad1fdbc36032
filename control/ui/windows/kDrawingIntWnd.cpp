/*
 * Hosts an interactive drawing in a wx window: mouse, scroll and menu events become world points,
 * scroll codes and command numbers for m_core, which calls back through the host methods to
 * repaint, scroll, set the bars or open a menu. Painting is deferred: a change sets m_sceneStale,
 * and the next OnPaint renders the scene into m_overlay before presenting it. m_sdc holds the
 * mapping between client pixels and world points, and its settings are copied to the SDC of each
 * rendering.
 */
#include "control/ui/windows/kDrawingIntWnd.h"

#include "control/transfer/DragData.h"
#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/ui/windows/IGridWindow.h"
#include "control/ui/windows/WxInput.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/language/LoadResString.h"
#include "gdi/dc/GdiConstants.h"
#include "shapes/shape/kShape.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/menu.h>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

kDrawingIntWnd::kDrawingIntWnd()
    : kDrawingIntWnd([](kDrawWndContext& context, SDC& dc, IDrawingHost& host) {
        return std::make_unique<kDrawingIntCore>(context, dc, host);
      })
{}

kDrawingIntWnd::kDrawingIntWnd(const CoreMaker& makeCore) : m_windowSide(*this, [this] { m_sceneStale = true; })
{
  // The SDC gets its device before the context and the core receive it, so the core is made with
  // an SDC that can already map points.
  m_sdc.Exec_AttachDC(&m_mappingDc);
  m_context.SetWindow(&m_windowSide, &m_sdc);
  m_core = makeCore(m_context, m_sdc, *this);
}

kDrawingIntWnd::~kDrawingIntWnd()
{
  // m_mappingDc is declared after m_sdc and so destroyed before it; detaching here keeps the SDC
  // from holding a device that is gone.
  m_sdc.Exec_DetachDC();
}

bool kDrawingIntWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  // The whole client area is painted from the back buffer.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // One control is enough to drop both native bars; SetScrollBar applies the same rule.
  const bool ownBars = !m_barCtrls[0] && !m_barCtrls[1];
  const long bars = ownBars ? wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB : 0;
  if (!wxWindow::Create(parent, id, position, size, bars | wxWANTS_CHARS))
    return false;
  Bind(wxEVT_PAINT, &kDrawingIntWnd::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &kDrawingIntWnd::OnEraseBackground, this);
  Bind(wxEVT_SIZE, &kDrawingIntWnd::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &kDrawingIntWnd::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &kDrawingIntWnd::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &kDrawingIntWnd::OnLeftDoubleClick, this);
  Bind(wxEVT_MOTION, &kDrawingIntWnd::OnMotion, this);
  Bind(wxEVT_MENU, &kDrawingIntWnd::OnCommandMessage, this);
  Bind(EVT_POSTED_MESSAGE, &kDrawingIntWnd::OnPostedMessage, this);
  for (const auto& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &kDrawingIntWnd::OnScroll, this);
  const wxSize client = GetClientSize();
  m_overlay.Resize(std::max(1, client.x), std::max(1, client.y));
  m_sceneStale = true;
  return true;
}

void kDrawingIntWnd::SetDrawing(std::unique_ptr<IWindowDrawing> drawing)
{
  m_core->SetDrawing(std::move(drawing));
}

IGridWindow* kDrawingIntWnd::Qry_Grid() const
{
  wxWindow* parent = GetParent();
  return parent != nullptr ? dynamic_cast<IGridWindow*>(parent->FindWindow(IGridWindow::kControlId)) : nullptr;
}

void kDrawingIntWnd::NotifyGrid(int code)
{
  m_windowSide.Exec_NotifyGrid(code);
}

SPoint kDrawingIntWnd::ToWorld(const wxPoint& point) const
{
  return m_sdc.DeviceToWorld(POINT{point.x, point.y});
}

void kDrawingIntWnd::EraseWithGrid(CDC& dc, const RECT& area)
{
  dc.FillSolidRect(area, kWhite);
  const IGridWindow* grid = Qry_Grid();
  const CBitmap* bitmap = grid != nullptr ? grid->Qry_BackgroundBitmap() : nullptr;
  if (bitmap == nullptr)
    return;
  // Copied unchanged to the device origin.
  const CDC source = CDC::ForBitmap(*bitmap);
  dc.BitBlt(0, 0, bitmap->Width(), bitmap->Height(), &source, 0, 0, SRCCOPY);
}

// The order is the stacking order: background, drawing, then the derived window's own additions.
// CommitScene follows them, and the highlight comes last because it belongs to the feedback on top
// and not to the scene that erasing it brings back.
void kDrawingIntWnd::RenderScene()
{
  CDC& scene = m_overlay.Scene();
  const RECT client = Qry_ClientRect();
  EraseBackgroundInto(scene, client);
  if (m_core->Qry_Drawing() != nullptr) {
    SDC paint(&scene, m_sdc.Qry_Scale(), false);
    paint.Exec_CopySettings(m_sdc);
    m_core->Paint(paint, client);
  }
  DrawOverScene(scene);
  m_overlay.CommitScene();
  // DrawHighlight asks for another paint. With the flag already false that paint only presents the
  // buffer, so a lasting highlight does not keep the window rendering.
  m_sceneStale = false;
  if (CObject* highlight = m_core->Input().Qry_Highlight())
    DrawHighlight(*highlight);
}

void kDrawingIntWnd::EraseBackgroundInto(CDC& dc, const RECT& area)
{
  EraseWithGrid(dc, area);
}

void kDrawingIntWnd::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  // The back buffer is painted afresh whole: it is erased whole, so a paint of only the update
  // rectangle would leave the rest of the drawing out of the picture it presents.
  if (m_sceneStale)
    RenderScene();
  // Cairo is asked for by name because the native handle is cast to cairo_t below, which only a
  // Cairo context provides.
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsRenderer::GetCairoRenderer()->CreateContext(dc));
  if (graphics)
    m_overlay.Present(static_cast<cairo_t*>(graphics->GetNativeContext()));
}

void kDrawingIntWnd::OnEraseBackground(wxEraseEvent&)
{
  // The paint covers the whole client area from the back buffer.
}

void kDrawingIntWnd::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const wxSize client = GetClientSize();
  // A window without area keeps its old buffer and mapping until a real size arrives.
  if (client.x <= 0 || client.y <= 0)
    return;
  m_overlay.Resize(client.x, client.y);
  m_sceneStale = true;
  // The view size changes before the core updates the bars and reports the change, since the core
  // works on this same SDC.
  m_sdc.Exec_ResizeView(0, client.x, client.y);
  m_core->UpdateScrollBars();
  m_core->NotifyViewChanged();
  OnResized();
}

void kDrawingIntWnd::OnLeftDown(wxMouseEvent& event)
{
  if (TakeLeftDown(event))
    return;
  m_core->Input().LeftDown(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kDrawingIntWnd::OnLeftUp(wxMouseEvent& event)
{
  m_core->Input().LeftUp(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kDrawingIntWnd::OnLeftDoubleClick(wxMouseEvent& event)
{
  m_core->Input().LeftDoubleClick(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kDrawingIntWnd::OnMotion(wxMouseEvent& event)
{
  if (TakeMotion(event))
    return;
  m_core->Input().Move(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kDrawingIntWnd::OnScroll(wxScrollWinEvent& event)
{
  ScrollByEvent(event.GetEventType(), event.GetOrientation() == wxVERTICAL, event.GetPosition());
}

void kDrawingIntWnd::ScrollByEvent(wxEventType type, bool vertical, int position)
{
  // The window's own bars and the view's bar controls report the same steps by their own events.
  static const std::pair<wxEventType, int> codes[] = {
      {wxEVT_SCROLLWIN_LINEUP, kDrawingIntCore::kLineUp},
      {wxEVT_SCROLL_LINEUP, kDrawingIntCore::kLineUp},
      {wxEVT_SCROLLWIN_LINEDOWN, kDrawingIntCore::kLineDown},
      {wxEVT_SCROLL_LINEDOWN, kDrawingIntCore::kLineDown},
      {wxEVT_SCROLLWIN_PAGEUP, kDrawingIntCore::kPageUp},
      {wxEVT_SCROLL_PAGEUP, kDrawingIntCore::kPageUp},
      {wxEVT_SCROLLWIN_PAGEDOWN, kDrawingIntCore::kPageDown},
      {wxEVT_SCROLL_PAGEDOWN, kDrawingIntCore::kPageDown},
      {wxEVT_SCROLLWIN_THUMBTRACK, kDrawingIntCore::kThumbTrack},
      {wxEVT_SCROLL_THUMBTRACK, kDrawingIntCore::kThumbTrack},
  };
  // Top, bottom and thumb release are bound but have no entry in the table, so they reach the core
  // as -1.
  int code = -1;
  for (const auto& [eventType, scrollCode] : codes) {
    if (eventType == type)
      code = scrollCode;
  }
  // Takes back the shift SetScrollBar made: with a world minimum of -200, a bar position of 50
  // goes to the core as -150.
  m_core->Scroll(vertical, code, position + m_barMinimum[vertical ? 1 : 0]);
}

void kDrawingIntWnd::UseScrollBarCtrls(wxScrollBar* horizontal, wxScrollBar* vertical)
{
  m_barCtrls[0] = horizontal;
  m_barCtrls[1] = vertical;
  for (wxScrollBar* bar : {horizontal, vertical}) {
    if (bar == nullptr)
      continue;
    for (const auto& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE})
      bar->Bind(type, &kDrawingIntWnd::OnBarScroll, this);
  }
}

void kDrawingIntWnd::OnBarScroll(wxScrollEvent& event)
{
  ScrollByEvent(event.GetEventType(), event.GetOrientation() == wxVERTICAL, event.GetPosition());
}

// Has to name the same commands that OnCommandMessage deals with before it turns to the router.
bool kDrawingIntWnd::KnowsCommand(UINT command) const
{
  return kDrawingIntCore::IsZoomCommand(command) || command == Commands::kZoomMenu || command == Commands::kCropImage;
}

void kDrawingIntWnd::OnCommandMessage(wxCommandEvent& event)
{
  const auto command = static_cast<UINT>(event.GetId());
  // The "Zoom" and "Crop" menu buttons do nothing themselves.
  if (m_core->Exec_ZoomCommand(command) || command == Commands::kZoomMenu || command == Commands::kCropImage)
    return;
  m_core->Router().Exec_BaseCommand(static_cast<WPARAM>(command));
}

void kDrawingIntWnd::OnPostedMessage(MessageEvent& event)
{
  event.Skip();
}

void kDrawingIntWnd::ApplyCursor(int cursor)
{
  m_windowSide.SetCursor(cursor);
}

// The loaded menu is only a wrapper; its first item's submenu is what pops up. The wrapper owns
// that submenu, so it has to live until PopupMenu returns, after the user has chosen or dismissed.
void kDrawingIntWnd::ShowContextMenu(int menu, const SPoint& world, const std::vector<kDrawWndContext::MenuItem>& items,
                                     bool focus)
{
  const std::unique_ptr<wxMenu> loaded(LoadMenu(static_cast<std::uint32_t>(menu)));
  wxMenuItem* first = loaded ? loaded->FindItemByPosition(0) : nullptr;
  wxMenu* popup = first != nullptr ? first->GetSubMenu() : nullptr;
  if (popup == nullptr)
    return;
  // Leading items keep their own order at the top and the others are appended. With entries p and
  // q and the items L1, A, L2, the inserts go to 0, 3 and 1 and give L1, L2, p, q, A; the
  // separator then goes to 2.
  std::size_t leading = 0;
  for (const kDrawWndContext::MenuItem& item : items) {
    const std::size_t at = item.leading ? leading++ : popup->GetMenuItemCount();
    if (item.command == 0)
      popup->InsertSeparator(at);
    else
      popup->Insert(at, static_cast<int>(item.command), wxString::FromUTF8(LoadResString(item.text)));
  }
  if (leading != 0 && popup->GetMenuItemCount() > leading)
    popup->InsertSeparator(leading);
  if (focus)
    SetFocus();
  const POINT device = m_sdc.WorldToDevice(world);
  PopupMenu(popup, wxPoint(device.x, device.y));
}

void kDrawingIntWnd::DrawHighlight(CObject& shape)
{
  auto* highlighted = dynamic_cast<kShape*>(&shape);
  if (highlighted == nullptr)
    return;
  {
    // Uses the drawing's mapping but leaves m_sceneStale alone, so the paint asked for below need
    // not render the scene again.
    SDC feedback(&m_overlay.Feedback(), m_sdc.Qry_Scale(), false);
    feedback.Exec_CopySettings(m_sdc);
    highlighted->Draw_Highlight(feedback);
  }
  wxWindow::Refresh(false);
}

void kDrawingIntWnd::EraseHighlight(CObject&)
{
  m_overlay.Erase();
  wxWindow::Refresh(false);
}

void kDrawingIntWnd::StartDrag(UINT format, const GlobalBlock& block)
{
  StartBlockDrag(*this, format, block, DragFormats::Current());
}

RECT kDrawingIntWnd::Qry_ClientRect() const
{
  return m_windowSide.Qry_ClientRect();
}

void kDrawingIntWnd::Invalidate()
{
  // Refresh alone would only present the old buffer again; the flag makes the next paint render.
  m_sceneStale = true;
  wxWindow::Refresh(true);
}

void kDrawingIntWnd::UpdateNow()
{
  wxWindow::Update();
}

void kDrawingIntWnd::ScrollContents(int dx, int dy)
{
  m_sdc.Exec_ScrollView(m_windowSide, dx, dy);
}

void kDrawingIntWnd::SetScrollBar(bool vertical, const kDrawingView::ScrollBar& bar)
{
  // wx bars start at 0 and run to the range less the thumb.
  const int orientation = vertical ? wxVERTICAL : wxHORIZONTAL;
  // Shifts the world range to start at 0: minimum -200, maximum 800, page 300 and position 100
  // give range 1000, thumb 300 and position 300. An inverted range counts as 0.
  const int range = std::max(0, bar.maximum - bar.minimum);
  // The upper bound is at least 1 because std::clamp is undefined when its bounds cross, as they
  // would with an empty range.
  const int thumb = std::clamp(bar.page, 1, std::max(1, range));
  m_barMinimum[vertical ? 1 : 0] = bar.minimum;
  const int position = std::clamp(bar.position - bar.minimum, 0, range);
  // A bar control takes precedence. The window's own bar is set only when the other direction has
  // no control either, since Create leaves out both native bars once one control is given.
  if (wxScrollBar* control = m_barCtrls[vertical ? 1 : 0])
    control->SetScrollbar(position, thumb, range, thumb);
  else if (!m_barCtrls[vertical ? 0 : 1])
    wxWindow::SetScrollbar(orientation, position, thumb, range);
}
