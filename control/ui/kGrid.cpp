/*
 * Keeps the rulers and the page background of a diagram's drawing window as ready bitmaps and
 * rebuilds them only when what they show has changed. Posted messages and the toggle command lead
 * to OnUpdate, which compares the drawing, units, client size, visible world area and lock
 * settings with those of the last pass. A difference rebuilds the bitmaps and asks for a repaint,
 * in which the rulers are copied and the mouse marks drawn on top. Mouse movement normally
 * refreshes just the strips under the marks. Nothing is updated until there is an owner that has a
 * drawing.
 */
#include "control/ui/kGrid.h"

#include "control/ui/WxDrawingWindow.h"
#include "control/ui/kDrawingIntWnd.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/RulerGeometry.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/CDC.h"
#include "gdi/CPen.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "wx/MessageEvent.h"

#include <algorithm>
#include <wx/dcscreen.h>
#include <wx/settings.h>

namespace {

constexpr COLORREF kGridBlack = 0x000000;
constexpr COLORREF kGridWhite = 0xFFFFFF;
constexpr COLORREF kGridLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGridShadowGrey = RGB(51, 51, 51);
// The mouse marks: COLORREF 0xFF0000.
constexpr COLORREF kMarkColour = 0xFF0000;
// The ruler colour without application settings: the application's light grey.
constexpr COLORREF kDefaultRulerColour = 0xF0F0F0;
constexpr int kGridSceneForm = 1;
constexpr int kGridPaperLetter = 1;
constexpr int kGridPortrait = 1;
// Page sizes come in inches and are scaled through twips: 8.5 inches is 12240 twips.
constexpr int kGridTwipsPerInch = 1440;
constexpr WORD kGridPageWidthProperty = 1010;
constexpr WORD kGridPageHeightProperty = 1011;

COLORREF RulerColour()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetGdiObjects().lightGreyColor : kDefaultRulerColour;
}

bool SameGridRect(const RECT& a, const RECT& b)
{
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int GridScrollBarWidth(const wxWindow* window)
{
  return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
}

int GridScrollBarHeight(const wxWindow* window)
{
  return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window);
}

// Each placed child is raised above its siblings, so the order of the calls is also the stacking
// order. A null child is skipped, which lets the caller pass controls it does not have.
void PlaceChild(wxWindow* child, const RECT& rect)
{
  if (child == nullptr)
    return;
  child->SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  child->Raise();
  child->Show();
}

}  // namespace

// The lock and square settings read here stand in when there are no application globals.
// Afterwards the same fields hold the values of the last full update, for comparison.
kGrid::kGrid()
    : m_showGrid(IniReadInt("Visual", "ShowGrid", 0) != 0),
      m_lockGrid(IniReadInt("Visual", "LockGrid", 0)),
      m_squareGridDim(IniReadInt("Visual", "SquareGridDim", 2))
{}

bool kGrid::Create(kDrawingIntWnd* owner, const wxRect& rect, wxWindow* parent)
{
  m_owner = owner;
  // The paint copies whole bitmaps; nothing is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, kControlId, rect.GetPosition(), rect.GetSize()))
    return false;
  // Measured after creation because the scroll bar metrics are asked for this very window.
  m_thickness = ruler::Thickness(wxScreenDC().GetPPI().y, GridScrollBarWidth(this), GridScrollBarHeight(this));
  Bind(wxEVT_PAINT, &kGrid::OnPaint, this);
  Bind(EVT_POSTED_MESSAGE, &kGrid::OnMessage, this);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Toggle(); }, kToggleCommand);
  return true;
}

// The new state is stored as "1" or "0", where LayoutDiagramEditorView reads it. Rebuild is the
// one reason OnUpdate accepts while the grid is off, so switching off also gets through and drops
// the bitmaps.
void kGrid::Toggle()
{
  m_showGrid = !m_showGrid;
  IniWriteString("Visual", "ShowGrid", m_showGrid ? "1" : "0");
  OnUpdate(Reason::Rebuild);
  // Needed when switching off, since OnUpdate asks for a scene repaint only while the grid is
  // shown.
  if (m_owner != nullptr)
    m_owner->RepaintScene();
}

void kGrid::OnMessage(MessageEvent& event)
{
  if (event.Message() != kUpdateMessage) {
    event.Skip();
    return;
  }
  OnUpdate(static_cast<Reason>(event.WParam()));
}

// An empty m_horizontal is what tells OnUpdate that a build is due, so discarding is enough to get
// past its shortcuts.
void kGrid::DiscardBitmaps()
{
  m_horizontal.reset();
  m_vertical.reset();
  m_background.reset();
}

void kGrid::OnUpdate(Reason reason)
{
  if (!m_showGrid && reason != Reason::Rebuild)
    return;
  IWindowDrawing* drawing = m_owner != nullptr ? m_owner->Qry_Drawing() : nullptr;
  if (drawing == nullptr)
    return;
  m_lastReason = reason;
  const kGlobals* globals = GetCurrentGlobals();
  const bool metric = globals != nullptr && globals->GetSettings().IsMetric();
  const std::int32_t unit = ruler::UnitFor(drawing->Qry_SceneType() == kGridSceneForm, metric);
  // No print settings are read from the document yet: letter in portrait.
  const int paper = kGridPaperLetter;
  const int orientation = kGridPortrait;
  const void* drawingKey = drawing->Qry_CoreDrawing();
  // Any difference here empties the bitmaps, which defeats both the mouse shortcut and the
  // nothing-changed test below. A change from inches to metric is thus picked up even by a mere
  // mouse move.
  if (paper != m_paper || orientation != m_orientation || unit != m_unit || metric != m_metric ||
      drawingKey != m_drawing)
    DiscardBitmaps();
  m_paper = paper;
  m_orientation = orientation;
  m_unit = unit;
  m_metric = metric;

  const bool mouse = reason == Reason::MouseMoved || reason == Reason::MouseLeft;
  if (mouse && m_horizontal && m_vertical) {
    UpdateMarks(reason);
    return;
  }
  // The reason arrives as a plain number in a message, so values above MouseLeft stop here. A
  // MouseLeft that found no bitmaps goes on to the full build.
  if (static_cast<int>(reason) > static_cast<int>(Reason::MouseLeft))
    return;

  const wxSize clientSize = m_owner->GetClientSize();
  const RECT client{0, 0, clientSize.x, clientSize.y};
  SRect worldRect(client.left, client.top, client.right, client.bottom);
  m_owner->Qry_DC().DeviceToWorld(worldRect);
  const RECT world{worldRect.left, worldRect.top, worldRect.right, worldRect.bottom};
  // The bitmaps are sized from the client area, so a resize needs new ones. A scroll or zoom
  // changes only the world rectangle and draws into the existing ones again.
  if (!SameGridRect(client, m_client) || reason == Reason::Rebuild)
    DiscardBitmaps();
  const int lockGrid = globals != nullptr ? globals->GetLockGrid() : m_lockGrid;
  const int squareGridDim = globals != nullptr ? globals->GetSquareGridDim() : m_squareGridDim;
  // Nothing visible has changed since the last full pass, so neither a build nor a repaint is
  // needed.
  if (SameGridRect(world, m_world) && m_horizontal && reason != Reason::Rebuild && lockGrid == m_lockGrid &&
      squareGridDim == m_squareGridDim)
    return;

  m_lockGrid = lockGrid;
  m_squareGridDim = squareGridDim;
  m_client = client;
  m_world = world;
  // The drawing window's client origin relative to this window's top-left, both on screen.
  const wxPoint start = m_owner->ClientToScreen(wxPoint(0, 0)) - ClientToScreen(wxPoint(0, 0));
  // The offsets turn drawing window positions into positions here. If the drawing starts 20 pixels
  // further right, the horizontal ruler is copied to x = 20 and a mouse at x = 5 is marked in
  // column 25.
  m_horizontalStart = start.x;
  m_verticalStart = start.y;
  if (m_showGrid)
    Rebuild(client);
  Refresh(false);
  // A plain scroll with the lock off leaves the scene alone; with the lock on, or for another
  // reason, the scene is repainted too.
  if (m_showGrid && (reason != Reason::Scrolled || m_lockGrid != 0))
    m_owner->RepaintScene();
  // The whole window is being repainted, so the marks are simply forgotten; the next mouse move
  // inside the drawing shows them again.
  m_marks = Marks::Hidden;
  m_markX = m_markY = -1;
  // Stored only at the end of a full pass, so after an early return a new drawing still counts as
  // new.
  m_drawing = drawingKey;
}

// An empty client area builds nothing. Bitmaps that survived OnUpdate already have the right size
// and are drawn over.
void kGrid::Rebuild(const RECT& client)
{
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0)
    return;
  if (!m_background)
    m_background = std::make_unique<CBitmap>(width, height, 32);
  BuildBackground(client);
  // Each ruler is one scroll bar longer than the client area: 800 pixels and a 17-pixel bar give
  // 817.
  BuildRuler(m_horizontal, width + GridScrollBarWidth(this), m_thickness, false);
  BuildRuler(m_vertical, m_thickness, height + GridScrollBarHeight(this), true);
}

// Relies on OnUpdate having checked the owner and its drawing. A scene that is not a form has no
// page and is plain white.
void kGrid::BuildBackground(const RECT& client)
{
  IWindowDrawing& drawing = *m_owner->Qry_Drawing();
  CDC dc = CDC::ForBitmap(*m_background);
  if (drawing.Qry_SceneType() != kGridSceneForm) {
    dc.FillSolidRect(client, kGridWhite);
    return;
  }
  const kDgmScale& scale = drawing.Qry_Scale();
  // The page in inches: the form's own page size when it has both properties, else the paper's.
  ruler::PageInches own;
  const bool hasOwn =
      !drawing.Qry_Property(kGridPageWidthProperty).empty() && !drawing.Qry_Property(kGridPageHeightProperty).empty();
  if (hasOwn)
    drawing.Qry_PageSize(own.width, own.height);
  const double drawingHeight = scale.LogicalToUnits(drawing.Qry_Bounds().Height(), kDgmScale::kInch);
  const ruler::PageInches page = ruler::FormPageSize(m_paper, m_orientation, hasOwn ? &own : nullptr, drawingHeight);
  // The page's top-left at the world origin, extending right and down (the world's y grows upward).
  SRect area(0, 0, scale.TwipsToLogical(page.width * kGridTwipsPerInch),
             -scale.TwipsToLogical(page.height * kGridTwipsPerInch));
  m_owner->Qry_DC().WorldToDevice(area);
  // World and device y may run in opposite directions, so top and bottom are put in order before
  // filling.
  const RECT device{area.left, std::min(area.top, area.bottom), area.right, std::max(area.top, area.bottom)};

  dc.FillSolidRect(client, kGridLightGrey);
  // A black frame one pixel outside the page, the shadow twice the border wide along its right and
  // bottom edges, then the white page.
  const int shadow = 2 * std::max(1, wxSystemSettings::GetMetric(wxSYS_BORDER_X, this));
  // For a page from (10, 10) to (110, 150) and a shadow of 2, the frame is 9, 9, 111, 151, the
  // right shadow 111, 11, 113, 153 and the bottom one 11, 151, 113, 153. The white page comes last
  // and leaves one pixel of black showing.
  dc.FillSolidRect(RECT{device.left - 1, device.top - 1, device.right + 1, device.bottom + 1}, kGridBlack);
  dc.FillSolidRect(
      RECT{device.right + 1, device.top - 1 + shadow, device.right + 1 + shadow, device.bottom + 1 + shadow},
      kGridShadowGrey);
  dc.FillSolidRect(
      RECT{device.left - 1 + shadow, device.bottom + 1, device.right + 1 + shadow, device.bottom + 1 + shadow},
      kGridShadowGrey);
  dc.FillSolidRect(device, kGridWhite);
}

// An existing bitmap is reused whatever size is passed, so it must be discarded before the size
// changes.
void kGrid::BuildRuler(std::unique_ptr<CBitmap>& bitmap, int width, int height, bool vertical)
{
  if (!bitmap)
    bitmap = std::make_unique<CBitmap>(width, height, 32);
  CDC dc = CDC::ForBitmap(*bitmap);
  dc.FillSolidRect(RECT{0, 0, width, height}, RulerColour());
  // Without themed edges: black lines along the rows (horizontal) or columns (vertical) at each side.
  if (vertical) {
    dc.FillSolidRect(RECT{0, 0, 1, height}, kGridBlack);
    // Right and bottom edges are exclusive: a ruler 20 wide gets its lines in columns 0 and 19.
    dc.FillSolidRect(RECT{width - 1, 0, width, height}, kGridBlack);
  } else {
    dc.FillSolidRect(RECT{0, 0, width, 1}, kGridBlack);
    dc.FillSolidRect(RECT{0, height - 1, width, height}, kGridBlack);
  }
}

void kGrid::UpdateMarks(Reason reason)
{
  // The position is read now rather than taken from the message, so a late message still marks
  // where the mouse is.
  const wxPoint mouse = m_owner->ScreenToClient(wxGetMousePosition());
  const bool inside = reason == Reason::MouseMoved && wxRect(m_owner->GetSize()).Contains(mouse);
  const bool moved = mouse.x != m_markX || mouse.y != m_markY;
  // Each mark is a one-pixel strip of each ruler; repainting a strip erases or draws it.
  auto refreshStrips = [this] {
    // Both at -1 means no mark has been placed, so there is nothing to refresh.
    if (m_markX < 0 && m_markY < 0)
      return;
    RefreshRect(wxRect(m_horizontalStart + m_markX, 0, 1, m_thickness), false);
    RefreshRect(wxRect(0, m_verticalStart + m_markY, m_thickness, 1), false);
  };
  if (inside && (m_marks == Marks::Hidden || moved)) {
    // Refreshing only invalidates; the paint comes later and draws the marks at their new place.
    // So the old strips are refreshed before the position changes and the new ones after it: a
    // move from 5 to 8 refreshes both columns.
    refreshStrips();
    m_marks = Marks::Shown;
    m_markX = mouse.x;
    m_markY = mouse.y;
    refreshStrips();
  } else if (!inside && m_marks == Marks::Shown) {
    // Must come before the position is reset, or the strips to erase would be unknown.
    refreshStrips();
    m_marks = Marks::Hidden;
    m_markX = m_markY = -1;
  }
}

void kGrid::PaintRulers(CDC& dc, const RECT& client)
{
  dc.FillSolidRect(client, RulerColour());
  // The corner square with light grey lines along its left and top edges and a corner mark.
  const int g = m_thickness;
  dc.FillSolidRect(RECT{0, 0, g, g}, RulerColour());
  CPen grey(PS_SOLID, 1, kGridLightGrey);
  const CPen previous = dc.SelectObject(grey);
  dc.MoveTo(0, g);
  dc.LineTo(0, 0);
  dc.LineTo(g, 0);
  // With a thickness of 20 the corner mark runs from (18, 20) to (18, 18) and on to (20, 18).
  dc.MoveTo(g - 2, g);
  dc.LineTo(g - 2, g - 2);
  dc.LineTo(g, g - 2);
  // The grey pen is local, so the previous one is put back before it goes out of scope.
  dc.SelectObject(previous);
  if (m_horizontal) {
    const CDC source = CDC::ForBitmap(*m_horizontal);
    dc.BitBlt(m_horizontalStart, 0, m_horizontal->Width(), m_horizontal->Height(), &source, 0, 0, SRCCOPY);
  }
  if (m_vertical) {
    const CDC source = CDC::ForBitmap(*m_vertical);
    dc.BitBlt(0, m_verticalStart, m_vertical->Width(), m_vertical->Height(), &source, 0, 0, SRCCOPY);
  }
  // The marks go over the copied rulers and never into the bitmaps, so copying a strip again is
  // enough to erase one.
  if (m_marks == Marks::Shown && m_horizontal && m_vertical) {
    dc.FillSolidRect(RECT{m_horizontalStart + m_markX, 0, m_horizontalStart + m_markX + 1, g}, kMarkColour);
    dc.FillSolidRect(RECT{0, m_verticalStart + m_markY, g, m_verticalStart + m_markY + 1}, kMarkColour);
  }
}

void kGrid::OnPaint(wxPaintEvent&)
{
  PaintThroughPicture(*this, [this](CDC& picture, const RECT& client) { PaintRulers(picture, client); });
}

// Places the editor's children by one computed layout. Whether the rulers show is read from the
// stored setting, so Toggle's write must come before this call. Without a ruler window the
// thickness is 0.
void LayoutDiagramEditorView(wxWindow& view, wxWindow* drawing, kGrid* rulers, wxWindow* horizontalScrollBar,
                             wxWindow* verticalScrollBar)
{
  const wxSize size = view.GetClientSize();
  const bool rulersOn = rulers != nullptr && IniReadInt("Visual", "ShowGrid", 0) == 1;
  const ruler::EditorLayout layout =
      ruler::LayoutEditorView(RECT{0, 0, size.x, size.y}, GridScrollBarHeight(&view), GridScrollBarWidth(&view),
                              rulers != nullptr ? rulers->Qry_Thickness() : 0, rulersOn);
  // The ruler window lies under the others: toolkit siblings paint in their stacking order.
  if (rulers != nullptr) {
    const RECT& r = layout.rulers;
    rulers->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    rulers->Lower();
    rulers->Show(rulersOn);
  }
  PlaceChild(drawing, layout.drawing);
  PlaceChild(horizontalScrollBar, layout.horizontalScrollBar);
  PlaceChild(verticalScrollBar, layout.verticalScrollBar);
}
