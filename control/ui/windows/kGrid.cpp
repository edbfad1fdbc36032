/*
 * Draws the rulers beside a drawing window and builds the page and grid background which that
 * window erases with. Posted messages and Toggle lead to OnUpdate, which compares paper, unit,
 * drawing, client size and world area with the stored ones and rebuilds the bitmaps when something
 * differs; a mouse move normally just shifts the marks. Painting then copies the ready ruler
 * bitmaps and puts the marks over them. Ruler positions come from the owner window's own mapping,
 * which keeps rulers and drawing in step when it scrolls or zooms.
 */
#include "control/ui/windows/kGrid.h"

#include "control/ui/windows/WxDrawingWindow.h"
#include "control/ui/windows/kDrawingIntWnd.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/RulerGeometry.h"
#include "core/base/MathUtil.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CFont.h"
#include "gdi/objects/CPen.h"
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
constexpr COLORREF kTickGrey = RGB(128, 128, 128);
constexpr const char* kDefaultFace = "Arial";
// The mouse marks: COLORREF 0xFF0000.
constexpr COLORREF kMarkColour = 0xFF0000;
// The ruler colour without application settings: the application's light grey.
constexpr COLORREF kDefaultRulerColour = 0xF0F0F0;
constexpr int kGridSceneForm = 1;
// Document property 27: the casebook's print settings text.
constexpr std::uint16_t kGridPrintSettingsProperty = 27;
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

// A null child is skipped, since a view may lack some of the parts. Raising keeps it above the
// ruler window, which LayoutDiagramEditorView lowers.
void PlaceChild(wxWindow* child, const RECT& rect)
{
  if (child == nullptr)
    return;
  child->SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  child->Raise();
  child->Show();
}

}  // namespace

// The lock and dimension values from the profile give way to those of the current globals at the
// first full OnUpdate that finds any; whether the grid shows stays this window's own state.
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
  const int dpi = wxScreenDC().GetPPI().y;
  m_thickness = ruler::Thickness(dpi, GridScrollBarWidth(this), GridScrollBarHeight(this));
  // Points to pixels: 9 points at 96 dpi would give 12 pixels.
  m_fontHeight = MulDiv(ruler::kFontPoints, dpi, 72);
  Bind(wxEVT_PAINT, &kGrid::OnPaint, this);
  Bind(EVT_POSTED_MESSAGE, &kGrid::OnMessage, this);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Toggle(); }, Commands::kShowGrid);
  return true;
}

void kGrid::Toggle()
{
  m_showGrid = !m_showGrid;
  IniWriteString("Visual", "ShowGrid", m_showGrid ? "1" : "0");
  // Rebuild is the one reason OnUpdate accepts while the grid is hidden, so it serves switching on
  // and off alike. The repaint after it is needed for switching off, because OnUpdate asks the
  // owner to repaint only while the grid shows.
  OnUpdate(Reason::Rebuild);
  if (m_owner != nullptr)
    m_owner->RepaintScene();
}

void kGrid::OnMessage(MessageEvent& event)
{
  if (event.Message() != Messages::kIdleUpdate) {
    event.Skip();
    return;
  }
  OnUpdate(static_cast<Reason>(event.WParam()));
}

// Dropping the bitmaps is also what resizes them: Rebuild and BuildRuler reuse a bitmap that
// exists without comparing its size, so a change of client size has to come through here.
void kGrid::DiscardBitmaps()
{
  m_horizontal.reset();
  m_vertical.reset();
  m_background.reset();
}

// Runs in stages: a change of paper, unit or drawing drops the bitmaps, mouse reasons with rulers
// in place stop at the marks, and the reasons that get further compare geometry before a rebuild.
// Each stored setting is overwritten only after it has been compared.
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
  // The casebook's print settings name the paper; letter in portrait without them.
  const ICasebookDocument* document = m_owner->Qry_Context().Qry_Document();
  const ruler::Paper chosen =
      ruler::PaperOf(document != nullptr ? document->GetDocProperty(kGridPrintSettingsProperty) : std::string());
  const int paper = chosen.size;
  const int orientation = chosen.orientation;
  const void* drawingKey = drawing->Qry_CoreDrawing();
  if (paper != m_paper || orientation != m_orientation || unit != m_unit || metric != m_metric ||
      drawingKey != m_drawing)
    DiscardBitmaps();
  m_paper = paper;
  m_orientation = orientation;
  m_unit = unit;
  m_metric = metric;

  const bool mouse = reason == Reason::MouseMoved || reason == Reason::MouseLeft;
  // Mouse moves come often, so with rulers in place only the marks change. Without the bitmaps
  // there is nothing to mark, and this shortcut is not taken.
  if (mouse && m_horizontal && m_vertical) {
    UpdateMarks(reason);
    return;
  }
  if (static_cast<int>(reason) > static_cast<int>(Reason::MouseLeft))
    return;

  // Mapping the client corners to world coordinates catches scrolling and zooming alike, as either
  // changes the world rectangle.
  const wxSize clientSize = m_owner->GetClientSize();
  const RECT client{0, 0, clientSize.x, clientSize.y};
  SRect worldRect(client.left, client.top, client.right, client.bottom);
  m_owner->Qry_DC().DeviceToWorld(worldRect);
  const RECT world{worldRect.left, worldRect.top, worldRect.right, worldRect.bottom};
  if (!SameGridRect(client, m_client) || reason == Reason::Rebuild)
    DiscardBitmaps();
  const int lockGrid = globals != nullptr ? globals->GetLockGrid() : m_lockGrid;
  const int squareGridDim = globals != nullptr ? globals->GetSquareGridDim() : m_squareGridDim;
  // A discard above leaves m_horizontal null, which forces the rebuild even when the world area is
  // unchanged.
  if (SameGridRect(world, m_world) && m_horizontal && reason != Reason::Rebuild && lockGrid == m_lockGrid &&
      squareGridDim == m_squareGridDim)
    return;

  m_lockGrid = lockGrid;
  m_squareGridDim = squareGridDim;
  m_client = client;
  m_world = world;
  // The drawing window's client origin relative to this window's top-left, both on screen.
  const wxPoint start = m_owner->ClientToScreen(wxPoint(0, 0)) - ClientToScreen(wxPoint(0, 0));
  // Ruler bitmaps are drawn at these offsets, so pixel n of a ruler lies level with client pixel n
  // of the drawing.
  m_horizontalStart = start.x;
  m_verticalStart = start.y;
  if (m_showGrid)
    Rebuild(client);
  Refresh(false);
  if (m_showGrid && (reason != Reason::Scrolled || m_lockGrid != 0))
    m_owner->RepaintScene();
  m_marks = Marks::Hidden;
  m_markX = m_markY = -1;
  m_drawing = drawingKey;
}

void kGrid::Rebuild(const RECT& client)
{
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0)
    return;
  if (!m_background)
    m_background = std::make_unique<CBitmap>(width, height, 32);
  // The background comes first because DrawScale, called for each ruler, draws its grid lines onto
  // it, and filling it later would wipe them out.
  BuildBackground(client);
  // The rulers run on past the client area by a scroll bar's size; DrawScale takes the same amount
  // off again to get the usable length.
  BuildRuler(m_horizontal, width + GridScrollBarWidth(this), m_thickness, false);
  BuildRuler(m_vertical, m_thickness, height + GridScrollBarHeight(this), true);
}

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
  // A page of 8.5 by 11 inches becomes 12240 by 15840 twips at 1440 to the inch, and the height is
  // negated below because the page hangs down from the origin.
  const ruler::PageInches page = ruler::FormPageSize(m_paper, m_orientation, hasOwn ? &own : nullptr, drawingHeight);
  // The page's top-left at the world origin, extending right and down (the world's y grows upward).
  SRect area(0, 0, scale.TwipsToLogical(page.width * kGridTwipsPerInch),
             -scale.TwipsToLogical(page.height * kGridTwipsPerInch));
  m_owner->Qry_DC().WorldToDevice(area);
  // Device y grows downward while world y grows upward, so top and bottom are put in order
  // whichever way the mapping returned them.
  const RECT device{area.left, std::min(area.top, area.bottom), area.right, std::max(area.top, area.bottom)};

  dc.FillSolidRect(client, kGridLightGrey);
  // A black frame one pixel outside the page, the shadow twice the border wide along its right and
  // bottom edges, then the white page.
  const int shadow = 2 * std::max(1, wxSystemSettings::GetMetric(wxSYS_BORDER_X, this));
  // With a shadow of 2 and a page of 100 to 800 across and 50 to 950 down, the frame covers 99 to
  // 801 and 49 to 951, the right shadow 801 to 803 from 51 to 953, and the bottom one 951 to 953
  // from 101 to 803.
  dc.FillSolidRect(RECT{device.left - 1, device.top - 1, device.right + 1, device.bottom + 1}, kGridBlack);
  dc.FillSolidRect(
      RECT{device.right + 1, device.top - 1 + shadow, device.right + 1 + shadow, device.bottom + 1 + shadow},
      kGridShadowGrey);
  dc.FillSolidRect(
      RECT{device.left - 1 + shadow, device.bottom + 1, device.right + 1 + shadow, device.bottom + 1 + shadow},
      kGridShadowGrey);
  // Painted last, over the black rectangle, so only its one-pixel rim is left.
  dc.FillSolidRect(device, kGridWhite);
}

void kGrid::BuildRuler(std::unique_ptr<CBitmap>& bitmap, int width, int height, bool vertical)
{
  if (!bitmap)
    bitmap = std::make_unique<CBitmap>(width, height, 32);
  CDC dc = CDC::ForBitmap(*bitmap);
  dc.FillSolidRect(RECT{0, 0, width, height}, RulerColour());
  DrawScale(dc, width, height, vertical);
  // Without themed edges: black lines along the rows (horizontal) or columns (vertical) at each side.
  if (vertical) {
    dc.FillSolidRect(RECT{0, 0, 1, height}, kGridBlack);
    dc.FillSolidRect(RECT{width - 1, 0, width, height}, kGridBlack);
  } else {
    dc.FillSolidRect(RECT{0, 0, width, 1}, kGridBlack);
    dc.FillSolidRect(RECT{0, height - 1, width, height}, kGridBlack);
  }
}

void kGrid::DrawScale(CDC& dc, int width, int height, bool vertical)
{
  IWindowDrawing& drawing = *m_owner->Qry_Drawing();
  const kDgmScale& scale = drawing.Qry_Scale();
  const kGlobals* globals = GetCurrentGlobals();
  // Rotation is in tenths of a degree, so 900 is a quarter turn; the negative height asks for that
  // character height and not the cell height.
  CFont font;
  // The vertical ruler's labels run upward in bold.
  font.CreateFont(-m_fontHeight, 0, vertical ? 900 : 0, vertical ? 900 : 0, vertical ? FW_BOLD : FW_NORMAL, false,
                  false, false, globals != nullptr ? globals->GetGdiObjects().typeFaceUI : kDefaultFace);
  dc.SelectObject(font);
  dc.SetTextColor(kGridBlack);
  dc.SetBkMode(TRANSPARENT);

  // The ruler's values along its pixels, from the drawing window's mapping: the device position of
  // the origin (0, 0) and of one ruler unit from it. The vertical ruler's values grow upward, its
  // pixels downward.
  ruler::AxisInput input;
  input.usable = vertical ? height - GridScrollBarHeight(this) : width - GridScrollBarWidth(this);
  // At least one logical unit, so that a unit which rounds to 0 still gives a second point to
  // measure to.
  const std::int32_t unitLogical = std::max(1, scale.UnitsToLogical(1.0, m_unit));
  SPoint origin(0, 0);
  SPoint oneUnit(unitLogical, unitLogical);
  m_owner->Qry_DC().WorldToDevice(origin);
  m_owner->Qry_DC().WorldToDevice(oneUnit);
  const double pixelsPerUnit =
      vertical ? static_cast<double>(origin.y) - oneUnit.y : static_cast<double>(oneUnit.x) - origin.x;
  // Zoomed out far enough, a unit falls within one pixel and the difference is 0. The ruler then
  // stays bare, and the divisions below are avoided.
  if (!(pixelsPerUnit > 0.0))
    return;
  // The value at pixel 0 and at the far end of the usable length.
  if (vertical) {
    // With the origin at pixel 300, 50 pixels per unit and 400 usable pixels, high is 6 and low is
    // 6 - 8 = -2.
    input.high = origin.y / pixelsPerUnit;
    input.low = input.high - input.usable / pixelsPerUnit;
  } else {
    // With the origin at pixel 100 and the same scale, low is -2 and high is 6; once the origin
    // lies left of the window, low becomes positive.
    input.low = -origin.x / pixelsPerUnit;
    input.high = input.low + input.usable / pixelsPerUnit;
  }
  input.reversed = vertical;
  input.thickness = m_thickness;
  input.subdivisions = ruler::Subdivisions(m_unit);
  const ruler::ValueSpan span = ruler::SpanOf(input.low, input.high);
  input.endLabelWidth =
      std::max(dc.GetTextExtent(LabelOf(span.first, false)).cx, dc.GetTextExtent(LabelOf(span.last, false)).cx);
  input.xWidth = dc.GetTextExtent("X").cx;
  input.squareGridDim = m_squareGridDim;
  input.showGrid = m_showGrid;
  input.lockGrid = m_lockGrid != 0;
  const ruler::AxisPlan plan = ruler::PlanAxis(input);

  // Ticks stand on the ruler's inner edge: the bottom row, or the right column.
  const CPen tickPen(PS_SOLID, 1, kTickGrey);
  dc.SelectObject(tickPen);
  for (const ruler::AxisTick& tick : plan.ticks) {
    if (vertical) {
      dc.MoveTo(width - tick.length, tick.position);
      dc.LineTo(width, tick.position);
    } else {
      dc.MoveTo(tick.position, height - tick.length);
      dc.LineTo(tick.position, height);
    }
    if (!tick.labelled)
      continue;
    const std::string label = LabelOf(tick.value, tick.withUnit);
    const int length = dc.GetTextExtent(label).cx;
    if (vertical) {
      // Upward from 2 pixels above the tick, only when it stays inside the bitmap.
      const int start = tick.position - 2;
      // For a label 30 pixels long, a tick at 40 starts it at 38 and ends it at 8, so it is drawn;
      // a tick at 25 would end it at -7 and goes without.
      if (start < height && start - length >= 0)
        dc.TextOut(1, start, label);
    } else if (tick.position + 3 + length <= width) {
      dc.TextOut(tick.position + 3, 1, label);
    }
  }

  // Grid lines across the whole background: vertical lines for the horizontal ruler and the other
  // way round.
  if (!m_background || plan.gridLines.empty())
    return;
  CDC background = CDC::ForBitmap(*m_background);
  const CPen gridPen(PS_SOLID, 1, kGridLightGrey);
  background.SelectObject(gridPen);
  const int backgroundWidth = m_background->Width();
  const int backgroundHeight = m_background->Height();
  for (const int position : plan.gridLines) {
    if (vertical) {
      background.MoveTo(0, position);
      background.LineTo(backgroundWidth, position);
    } else {
      background.MoveTo(position, 0);
      background.LineTo(position, backgroundHeight);
    }
  }
}

std::string kGrid::LabelOf(std::int64_t value, bool withUnit) const
{
  const std::string unitName = kDgmScale::WorldUnitName(m_unit);
  IWindowDrawing& drawing = *m_owner->Qry_Drawing();
  // The form's page extends downward from the origin, where values are negative; dropping the sign
  // makes the labels read as distances from the page corner. The unit is written here whatever
  // withUnit says.
  if (drawing.Qry_SceneType() == kGridSceneForm)
    return std::to_string(value < 0 ? -value : value) + " " + unitName;
  const kDgmScale& scale = drawing.Qry_Scale();
  // The value in the drawing's world units, as the drawing's lengths are written.
  const double world = static_cast<double>(value) * kDgmScale::UnitRatio(m_unit, scale.Qry_WorldUnit());
  std::string text = scale.FormatWorldValue(world, m_metric, false, 1);
  // Drops a leading zero part, so "0  6" reads "6"; a bare "0" lacks the two spaces and stays.
  if (text.starts_with("0  "))
    text.erase(0, 3);
  return withUnit ? text + " " + unitName : text;
}

void kGrid::UpdateMarks(Reason reason)
{
  // The position is read from the system now, not taken from the message, so a late message still
  // marks where the mouse is.
  const wxPoint mouse = m_owner->ScreenToClient(wxGetMousePosition());
  const bool inside = reason == Reason::MouseMoved && wxRect(m_owner->GetSize()).Contains(mouse);
  const bool moved = mouse.x != m_markX || mouse.y != m_markY;
  // Each mark is a one-pixel strip of each ruler; repainting a strip erases or draws it.
  auto refreshStrips = [this] {
    if (m_markX < 0 && m_markY < 0)
      return;
    RefreshRect(wxRect(m_horizontalStart + m_markX, 0, 1, m_thickness), false);
    RefreshRect(wxRect(0, m_verticalStart + m_markY, m_thickness, 1), false);
  };
  // Strips are refreshed on both sides of the position change: first for the old place, which the
  // repaint clears, then for the new one.
  if (inside && (m_marks == Marks::Hidden || moved)) {
    refreshStrips();
    m_marks = Marks::Shown;
    m_markX = mouse.x;
    m_markY = mouse.y;
    refreshStrips();
  } else if (!inside && m_marks == Marks::Shown) {
    // The refresh has to come before the reset, since with both positions at -1 refreshStrips does
    // nothing.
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
  dc.MoveTo(g - 2, g);
  dc.LineTo(g - 2, g - 2);
  dc.LineTo(g, g - 2);
  dc.SelectObject(previous);
  if (m_horizontal) {
    const CDC source = CDC::ForBitmap(*m_horizontal);
    dc.BitBlt(m_horizontalStart, 0, m_horizontal->Width(), m_horizontal->Height(), &source, 0, 0, SRCCOPY);
  }
  if (m_vertical) {
    const CDC source = CDC::ForBitmap(*m_vertical);
    dc.BitBlt(0, m_verticalStart, m_vertical->Width(), m_vertical->Height(), &source, 0, 0, SRCCOPY);
  }
  // Marks are painted over the copied rulers and not into the bitmaps, so repainting a strip with
  // the marks hidden restores the scale.
  if (m_marks == Marks::Shown && m_horizontal && m_vertical) {
    dc.FillSolidRect(RECT{m_horizontalStart + m_markX, 0, m_horizontalStart + m_markX + 1, g}, kMarkColour);
    dc.FillSolidRect(RECT{0, m_verticalStart + m_markY, g, m_verticalStart + m_markY + 1}, kMarkColour);
  }
}

void kGrid::OnPaint(wxPaintEvent&)
{
  PaintThroughPicture(*this, [this](CDC& picture, const RECT& client) { PaintRulers(picture, client); });
}

void LayoutDiagramEditorView(wxWindow& view, wxWindow* drawing, kGrid* rulers, wxWindow* horizontalScrollBar,
                             wxWindow* verticalScrollBar)
{
  const wxSize size = view.GetClientSize();
  // The grid's own state, which the profile it is written to may not give back.
  const bool rulersOn = rulers != nullptr && rulers->IsGridShown();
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
  // PlaceChild raises each child in turn, so the vertical bar ends above the horizontal one and
  // both above the drawing.
  PlaceChild(drawing, layout.drawing);
  PlaceChild(horizontalScrollBar, layout.horizontalScrollBar);
  PlaceChild(verticalScrollBar, layout.verticalScrollBar);
}
