/*
 * Carries out what the drawing edit window does, reaching the real window only through
 * IDrawingHost. SetDrawing takes ownership of an IWindowDrawing and lends it to the input and
 * router objects, which must be given null whenever it is released. Zooming and scrolling change
 * the view through m_view and m_dc. When bounds or zoom change, the limit square is recomputed
 * from m_bounds first and the scroll bars after it, because the bars are computed from the square.
 * The idle update then keeps the template panel and the command buttons in step with the drawing.
 */
#include "control/windows/kDrawingEditCore.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/windowcommands/ICommandState.h"
#include "control/windows/IDrawingHost.h"
#include "control/windows/ITemplatePanel.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/globals/kGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"

#include <algorithm>

namespace {

// Caps the limit square on both axes, at the start and whenever it is recomputed from the bounds.
constexpr std::int32_t kMaxCoordinate = kGlobals::kDeviceCoordinateLimit;

}  // namespace

kDrawingEditCore::kDrawingEditCore(kDrawWndContext& context, SDC& dc, IDrawingHost& host)
    : kDrawingIntCore(context, dc, host, kDrawingInput::Kinds::kEditWindow),
      m_limit(-kMaxCoordinate, kMaxCoordinate, kMaxCoordinate, -kMaxCoordinate)
{
  // Zoom to fit then stops at two device pixels per world unit.
  m_dc.SetEditorFlag(true);
}

// Unbinds whatever was there first, so a null document or drawing leaves the window unbound.
// Unlike ClearDrawing, this neither deselects in the old drawing nor tells its active layer.
void kDrawingEditCore::SetDrawing(CCasebookDoc* document, IWorkbook* workbook, std::unique_ptr<IWindowDrawing> drawing,
                                  std::uint32_t drawingId, std::intptr_t viewValue)
{
  m_context.SetViewValue(viewValue);
  RemoveCommandButtons();
  m_document = nullptr;
  m_drawing.reset();
  m_input.SetDrawing(nullptr);
  m_router.SetDrawing(nullptr);
  m_dc.SetDocContext(nullptr, 0, nullptr);
  if (document == nullptr || !drawing)
    return;
  m_document = document;
  m_drawing = std::move(drawing);
  // Input and router get a borrowed pointer; m_drawing stays the owner.
  m_input.SetDrawing(m_drawing.get());
  m_router.SetDrawing(m_drawing.get());
  m_context.SetDocument(document, workbook, m_drawing->Qry_CoreDrawing());
  m_dc.SetScale(m_drawing->Qry_Scale(), 1.0);
  m_dc.SetDocContext(document, drawingId, workbook);
  // Kept as the reference that Exec_NewBounds compares later bounds with.
  m_bounds = m_drawing->Qry_Bounds();

  // The first view.
  const RECT client = m_host.Qry_ClientRect();
  const bool form = m_drawing->Qry_SceneType() == kDrawing::kSceneForm;
  if (!m_bounds.IsNull()) {
    // A form page is fitted to the client width from its top with unscaled text. Other drawings
    // are fitted whole, get their text zoom, and are then put through ZoomToFit, whose view
    // replaces the first fit when it succeeds.
    if (form) {
      m_dc.Exec_FitWidth(SDC::kFitTop, m_bounds, client);
      m_dc.SetTextScale(1.0);
    } else {
      m_dc.Exec_FitRect(client, m_bounds, kDrawingView::kBindingFitMargin);
      m_drawing->Exec_ApplyTextZoom(m_context);
      ZoomToFit();
    }
    RecomputeLimitSquare();
  } else if (m_drawing->Qry_SceneType() == kDrawing::kSceneVehicle) {
    // Empty bounds give nothing to fit, so the view gets a fixed zoom around the world origin.
    m_view.SetZoomAndCenter(client, kEmptyVehicleZoom, SPoint(0, 0));
  } else {
    ZoomToFit();
  }
  UpdateScrollBars();
  m_host.Invalidate();

  // The panel must be recreated before the next call, which fetches it from the host.
  m_host.RecreateTemplatePanel();
  ShowTemplatePanel(m_bounds.IsEmpty() && !form);
}

// Deselecting and the state message both need the drawing, so they come before it is released.
void kDrawingEditCore::ClearDrawing()
{
  RemoveCommandButtons();
  if (m_drawing) {
    m_drawing->Exec_DeselectAll(m_context);
    SendWindowState(kUnbinding);
    m_drawing.reset();
    m_input.SetDrawing(nullptr);
    m_router.SetDrawing(nullptr);
  }
  m_document = nullptr;
  m_dc.SetDocContext(nullptr, 0, nullptr);
  m_context.SetDocument(nullptr, nullptr, nullptr);
}

// Leaves the drawing bound; releasing it is the work of ClearDrawing.
void kDrawingEditCore::Destroy()
{
  RemoveCommandButtons();
  if (m_drawing)
    m_drawing->Exec_SelectLayerAt(-1, m_context);
  m_input.EraseHighlight();
}

LRESULT kDrawingEditCore::Exec_IdleUpdate()
{
  if (!m_drawing)
    return 0;
  // Repeated on each idle pass so that the buttons follow shapes that have moved.
  PlaceCommandButtons();
  const int sceneType = m_drawing->Qry_SceneType();
  const bool form = sceneType == kDrawing::kSceneForm;
  // The flag is kept in the drawing, not in this window, so binding the same drawing again does
  // not repeat the reset.
  if (m_bounds.IsEmpty() && !form && m_drawing->Qry_Flag(kDrawing::kFlagSet, kTextHeightReset) == 0) {
    // Once per drawing.
    m_drawing->Exec_ResetTextHeight();
    m_drawing->SetFlag(kDrawing::kFlagSet, kTextHeightReset, true);
  }
  // A selection hides the panel even while the bounds are still empty.
  ShowTemplatePanel(m_bounds.IsEmpty() && !m_drawing->Qry_HasSelection() && !form &&
                    sceneType != kDrawing::kSceneVehicle);
  return 0;
}

void kDrawingEditCore::Exec_NewBounds(const SRect& bounds)
{
  if (bounds == m_bounds)
    return;
  m_bounds = bounds;
  RecomputeLimitSquare();
  UpdateScrollBars();
  // Called directly so that the panel reacts to the first or last shape without waiting for the
  // next idle message.
  Exec_IdleUpdate();
}

void kDrawingEditCore::ShowTemplatePanel(bool show)
{
  ITemplatePanel* panel = m_host.Qry_TemplatePanel();
  if (panel == nullptr || panel->IsShown() == show)
    return;
  if (show) {
    // Placed before it is shown, so it does not appear at an old position first.
    PlaceTemplatePanel();
    panel->Show(true);
    return;
  }
  panel->Show(false);
  m_host.UpdateNow();
}

void kDrawingEditCore::PlaceTemplatePanel()
{
  ITemplatePanel* panel = m_host.Qry_TemplatePanel();
  if (panel == nullptr)
    return;
  // Centred horizontally; the top is the margin that centring left, held between a twentieth and
  // a fifth of the client height.
  const RECT client = m_host.Qry_ClientRect();
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int x = (width - panel->Qry_Size().cx) / 2;
  // In a client of 1000 by 600, a panel 400 wide gets x = 300 and y = 120, the upper end of 30 to
  // 120; one 960 wide gets x = 20 and y = 30. The inner max keeps the upper end from falling below
  // the lower one, which std::clamp requires, should the height be negative.
  const int y = std::clamp(x, height / 20, std::max(height / 20, height / 5));
  panel->Move(x, y);
}

std::unique_ptr<kWrkBk> kDrawingEditCore::ParseSymbolDrag(const GlobalBlock& block) const
{
  if (!m_drawing || block.IsNull())
    return nullptr;
  std::string error;
  const std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromMemory(block, error);
  if (!document)
    return nullptr;
  // The workbook is taken out of the temporary document, which is destroyed on return. If it turns
  // out to be of another class, the unique_ptr here deletes it.
  std::unique_ptr<CObject> taken = document->DetachWorkbook();
  auto* workbook = dynamic_cast<kWrkBk*>(taken.get());
  if (workbook == nullptr)
    return nullptr;
  // Ownership moves from the CObject pointer to the typed one; without the release both would
  // delete the workbook.
  static_cast<void>(taken.release());
  std::unique_ptr<kWrkBk> result(workbook);
  result->Exec_SetScaleAll(m_drawing->Qry_Scale());
  return result;
}

void kDrawingEditCore::RecomputeLimitSquare()
{
  m_limit = kDrawingView::LimitSquare(m_bounds, kMaxCoordinate);
}

// Leaves m_lastZoomMode alone, so Exec_RefitIfFitted can call it repeatedly and still find the fit
// mode. The zoom is finished only when the view reports success.
void kDrawingEditCore::ZoomToFit()
{
  if (m_view.ZoomToFit(m_host.Qry_ClientRect(), m_drawing.get()))
    FinishZoom(true);
}

// Translates the command into the mode to remember. Any other command returns false before
// anything changes, so the remembered mode survives it.
bool kDrawingEditCore::Exec_ZoomCommand(UINT command)
{
  int mode = kModeNone;
  switch (command) {
  case Commands::kZoomIn:
    mode = kModeZoomIn;
    break;
  case Commands::kZoomOut:
    mode = kModeZoomOut;
    break;
  case Commands::kZoomToFit:
    mode = kModeFit;
    break;
  case Commands::kZoomToWidth:
    mode = kModeWidth;
    break;
  case Commands::kZoomActual:
    mode = kModeActual;
    break;
  default:
    return false;
  }
  m_lastZoomMode = mode;
  // Named with its class because this function overrides it; an unqualified call would recurse.
  kDrawingIntCore::Exec_ZoomCommand(command);
  RecomputeLimitSquare();
  UpdateScrollBars();
  return true;
}

void kDrawingEditCore::Exec_ZoomToRect(const SRect& world)
{
  // Remembered even if the zoom below fails, so a later refit no longer returns to the whole
  // drawing.
  m_lastZoomMode = kModeRect;
  if (m_view.ZoomToRect(m_host.Qry_ClientRect(), world, kDrawingView::kFitMargin))
    FinishZoom(true);
}

void kDrawingEditCore::Exec_RefitIfFitted()
{
  if (m_lastZoomMode == kModeFit)
    ZoomToFit();
}

bool kDrawingEditCore::Exec_MouseWheel(unsigned keyFlags, int delta, const POINT& client, bool insideWindow)
{
  if (m_drawing) {
    IWindowDrawing::ActiveTool tool;
    if (m_drawing->Qry_ActiveTool(tool) && tool.underWay)
      return true;
    if ((keyFlags & event_mouse::kLeftButton) != 0)
      return true;
  }
  if (m_wheelZoomOff || !insideWindow || !m_view.HasDevice())
    return true;
  const RECT area = m_host.Qry_ClientRect();
  // Must be read before the zoom changes: it is the world point to bring back under the cursor.
  const SPoint anchor = m_dc.DeviceToWorld(client);
  SPoint centre = m_view.Qry_ClientCentre(area);
  double zoom = m_dc.Qry_Zoom();
  if (delta < 0 && m_limit.Contains(m_view.Qry_VisibleRect(area)))
    zoom /= kDrawingView::kZoomStep;
  else if (delta > 0 && m_dc.Qry_WorldUnitsPerPixel() >= kDrawingView::kZoomInLimit)
    zoom *= kDrawingView::kZoomStep;
  else
    return true;
  m_view.SetZoomAndCenter(area, zoom, centre);
  // The centre moves by the anchor's drift so the anchor comes back under the cursor.
  const SPoint drifted = m_dc.DeviceToWorld(client);
  if (!(drifted == anchor)) {
    // If the anchor was at x = 100 and the cursor now covers 120, the centre moves by -20 and 100
    // is under the cursor again. The subtraction is done in 64 bits because the difference of two
    // coordinates can exceed 32.
    centre.Offset(SaturateCoordinate(std::int64_t{anchor.x} - drifted.x),
                  SaturateCoordinate(std::int64_t{anchor.y} - drifted.y));
    // Uses the zoom read back from the device, so this call changes the centre alone.
    m_view.SetZoomAndCenter(area, m_dc.Qry_Zoom(), centre);
  }
  m_host.Invalidate();
  NotifyViewChanged();
  RecomputeLimitSquare();
  UpdateScrollBars();
  return true;
}

void kDrawingEditCore::Exec_MouseMoved(const POINT& client, bool captured)
{
  const RECT area = m_host.Qry_ClientRect();
  const bool outside = client.x < area.left || client.y < area.top || client.x >= area.right || client.y >= area.bottom;
  // x = 0 counts as outside here, as it does in Exec_AutoScrollStep, although it is still a client
  // pixel.
  if (captured && (outside || client.x == 0))
    m_host.StartAutoScroll();
}

void kDrawingEditCore::Exec_AutoScrollStep()
{
  // The highlight is erased while the view it was drawn in still holds; the scrolling below moves
  // that view.
  m_input.EraseHighlight();
  POINT point = m_host.Qry_CursorPosition();
  if (!m_host.Qry_HasCapture()) {
    m_host.StopAutoScroll();
    return;
  }
  const RECT area = m_host.Qry_ClientRect();
  bool inside = true;
  if (point.x > area.right) {
    ScrollByPixels(-kAutoScrollStep, 0);
    // The tool gets a point just past the edge, however far out the cursor is: with the right edge
    // at 800 and the cursor at 950, it gets 805. The other edges work alike, and the axes are
    // handled apart, so a corner scrolls both ways.
    point.x = area.right + kAutoScrollStep;
    inside = false;
  } else if (point.x <= 0) {
    ScrollByPixels(kAutoScrollStep, 0);
    point.x = -kAutoScrollStep;
    inside = false;
  }
  if (point.y < 0) {
    ScrollByPixels(0, kAutoScrollStep);
    point.y = -kAutoScrollStep;
    inside = false;
  } else if (point.y > area.bottom) {
    ScrollByPixels(0, -kAutoScrollStep);
    point.y = area.bottom + kAutoScrollStep;
    inside = false;
  }
  if (inside) {
    m_host.StopAutoScroll();
    return;
  }
  UpdateScrollBars();
  // The tool follows the scrolled view.
  m_input.Move(m_dc.DeviceToWorld(point), event_mouse::kLeftButton);
}

void kDrawingEditCore::Exec_TwoFingerTap(const POINT& client)
{
  m_input.RightUp(m_dc.DeviceToWorld(client), event_mouse::kRightButton);
}

void kDrawingEditCore::UpdateScrollBars()
{
  if (!m_drawing)
    return;
  const RECT client = m_host.Qry_ClientRect();
  // False stands for the horizontal bar and true for the vertical one.
  m_host.SetScrollBar(false, m_view.EditScrollBar(client, false, *m_drawing, m_limit));
  m_host.SetScrollBar(true, m_view.EditScrollBar(client, true, *m_drawing, m_limit));
}

int kDrawingEditCore::ThumbScroll(bool vertical, int tracked)
{
  if (!m_drawing)
    return 0;
  const RECT client = m_host.Qry_ClientRect();
  // The page size comes from the same calculation that set the bar, so the tracked position is
  // read on the scale the bar was given.
  const int page = m_view.EditScrollBar(client, vertical, *m_drawing, m_limit).page;
  return m_view.EditThumbScroll(client, vertical, page, tracked);
}

LRESULT kDrawingEditCore::Exec_SliderChanged(UINT command, ISliderElement* slider)
{
  return m_router.Exec_SliderChanged(command, slider, m_view.HasDevice());
}

// The facts are gathered afresh on each call. The drawing may be null, and without a document the
// window counts as not read-only. The last two facts use the measures that Exec_MouseWheel tests
// before zooming in or out.
void kDrawingEditCore::UpdateCommandState(ICommandState& state, bool gridExists, bool gridVisible)
{
  kEditCommandStates::WindowFacts facts;
  facts.hasDC = m_view.HasDevice();
  facts.readOnly = m_document != nullptr && m_document->IsReadOnly();
  facts.gridExists = gridExists;
  facts.gridVisible = gridVisible;
  facts.worldUnitsPerPixel = m_dc.Qry_WorldUnitsPerPixel();
  facts.visibleInsideLimit = m_limit.Contains(m_view.Qry_VisibleRect(m_host.Qry_ClientRect()));
  kEditCommandStates::Update(state, m_router.Qry_RoutedCommand(), m_drawing.get(), m_context, facts);
}
