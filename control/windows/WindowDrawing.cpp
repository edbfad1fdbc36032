/*
 * Serves a drawing window's calls from one kDrawing, held by reference, and keeps no state of its
 * own, so an answer reflects the drawing at the moment of the call. Much of the code passes
 * straight through. The rest fits the drawing's functions to the window interface: it turns out
 * parameters into return values, looks up the active layer before using it, and answers false,
 * null or empty when that layer or the wanted shape is missing. Callers must therefore test those
 * answers, since a drawing without an active layer is an ordinary case here.
 */
#include "control/windows/WindowDrawing.h"

#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/iconlayers/kIconToolTip.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The preview asks the renderer at 100 pixels an inch, in colour, fitted.
constexpr int kPreviewResolution = 100;
constexpr int kColour = 2;

}  // namespace

IDrawing* WindowDrawing::Qry_CoreDrawing()
{
  return m_drawing.Qry_CoreDrawing();
}

void WindowDrawing::Ntfy_inputEvent(event_mouse& event)
{
  m_drawing.Ntfy_inputEvent(event);
}

void WindowDrawing::Ntfy_keyboardEvent(event_keyboard& event)
{
  m_drawing.Ntfy_keyboardEvent(event);
}

int WindowDrawing::Exec_Command(event_cmd& event)
{
  return m_drawing.Exec_Command(event);
}

bool WindowDrawing::Qry_CommandState(UINT command, std::string& text)
{
  return m_drawing.Qry_CommandEnabled(command, text);
}

// The return value says whether a layer is active, not whether a tool is in use: that is in
// tool.underWay. kDrawingEditCore::Exec_MouseWheel tests both before it holds back the zoom.
bool WindowDrawing::Qry_ActiveTool(ActiveTool& tool)
{
  // The active layer's pending shape is the tool object under way.
  std::int32_t command = 0;
  // Starts as null so that a query that succeeds without naming a shape still counts as no tool
  // under way.
  kShape* shape = nullptr;
  tool.underWay = m_drawing.Qry_PendingShape(tool.typeNameId, command, shape) && shape != nullptr;
  tool.command = static_cast<UINT>(command);
  return m_drawing.Qry_ActiveLayer() != nullptr;
}

// Asks the same question as Qry_ActiveTool but drops the type name and the command; null means
// nothing is pending.
kShape* WindowDrawing::Qry_PendingShape()
{
  UINT typeNameId = 0;
  std::int32_t command = 0;
  kShape* shape = nullptr;
  return m_drawing.Qry_PendingShape(typeNameId, command, shape) ? shape : nullptr;
}

bool WindowDrawing::Qry_ActiveLayerIsStreetLayer()
{
  // The street layer belongs to a later subsystem: it is known here by its class name.
  const kLayer* layer = m_drawing.Qry_ActiveLayer();
  // The null test must come first, because the class check dereferences the layer.
  return layer != nullptr && IsOfClassNamed(*layer, "kStrtLayer");
}

// No eraser state is kept here: the answer is derived from the drawing's stripe pattern being
// none.
bool WindowDrawing::Qry_EraserActive()
{
  return m_drawing.Qry_StripePatternIsNone();
}

bool WindowDrawing::Qry_SelectionBounds(SRect& bounds)
{
  return m_drawing.Qry_SelectionBounds(bounds);
}

bool WindowDrawing::Qry_HasSelection()
{
  return m_drawing.Qry_HasSelection();
}

// The rectangle to fit is the page, as opposed to Qry_Bounds. If the drawing leaves the page
// untouched, a default SRect comes back.
SRect WindowDrawing::Qry_FitRect()
{
  SRect page;
  m_drawing.Qry_PageRect(page);
  return page;
}

SRect WindowDrawing::Qry_Bounds()
{
  return m_drawing.Qry_Bounds();
}

SRect WindowDrawing::Qry_InvalidBounds(SDC& dc)
{
  return m_drawing.Qry_InvalidBounds(dc, 0);
}

void WindowDrawing::Qry_PageSize(double& width, double& height)
{
  m_drawing.Qry_PageSize(width, height);
}

int WindowDrawing::Qry_SceneType()
{
  return m_drawing.Qry_SceneType();
}

const kDgmScale& WindowDrawing::Qry_Scale()
{
  return m_drawing.Qry_Scale();
}

DWORD WindowDrawing::Qry_Flag(int flagSet, DWORD mask)
{
  return m_drawing.Qry_Flag(flagSet, mask);
}

void WindowDrawing::SetFlag(int flagSet, DWORD mask, bool on)
{
  m_drawing.SetFlag(flagSet, mask, on);
}

void WindowDrawing::Exec_ResetTextHeight() {}

void WindowDrawing::Exec_DeselectAll(kDrawWndContext& context)
{
  m_drawing.Exec_DeselectAll(context);
}

void WindowDrawing::Ntfy_activeLayer(event_drawWndState& event)
{
  // Without an active layer the event is dropped silently.
  if (kLayer* layer = m_drawing.Qry_ActiveLayer())
    layer->Ntfy_event(event);
}

void WindowDrawing::Exec_ActivateLayer(const std::string& name, kDrawWndContext& context)
{
  m_drawing.Exec_ActivateLayer(name, context);
}

// The index is passed on unchecked; kDrawingEditCore::Destroy relies on this to hand over -1 and
// leave the active layer.
void WindowDrawing::Exec_SelectLayerAt(int index, kDrawWndContext& context)
{
  m_drawing.Exec_ActivateLayerAt(index, context);
}

void WindowDrawing::Exec_ApplyTextZoom(kDrawWndContext& context)
{
  // The machine only carries the text zoom to the context; it is never executed.
  kCmdMachine machine(&m_drawing);
  machine.Exec_ApplyTextZoom(context);
}

std::string WindowDrawing::Qry_MeasurementReadout(kDrawWndContext&)
{
  // The measurements are written with the drawing's own scale; the context plays no part in the
  // text.
  std::ostringstream out;
  m_drawing.Exec_WriteMeasurements(out, m_drawing.Qry_Scale());
  return out.str();
}

SRect WindowDrawing::Qry_RenderExtent(int width, int height, int margin)
{
  // Only the area shown counts: the picture goes at once.
  SRect shown;
  // The extent comes back through the pointer to shown, not through the result. A renderer that
  // does not write it leaves the default SRect to be returned.
  m_drawing.Exec_RenderBitmap(kColour, kPreviewResolution, width, height, margin, true, &shown, nullptr);
  return shown;
}

int WindowDrawing::Ntfy_OLEDrag(event_OLEDrag& event)
{
  return m_drawing.Ntfy_OLEDrag(event);
}

// Without an active layer the shape is left as it was and the answer is false. Otherwise the
// drawing's style is assigned first and the active layer's is set after it; swapping the two would
// let the drawing's style overwrite what the layer set.
bool WindowDrawing::Exec_ApplyDropStyle(kShape& shape)
{
  kLayer* layer = m_drawing.Qry_ActiveLayer();
  if (layer == nullptr)
    return false;
  shape.Qry_Style().Assign(m_drawing.Qry_Style());
  shape.SetStyle(layer->Qry_Style());
  return true;
}

// The caller owns the new shape. The drawing needs the id of the layer it is meant for, so without
// an active layer the result is null.
std::unique_ptr<kShape> WindowDrawing::Exec_NewDimensionLine()
{
  kLayer* layer = m_drawing.Qry_ActiveLayer();
  return layer != nullptr ? m_drawing.Qry_NewDimensionLine(layer->Qry_Id()) : nullptr;
}

// The result is filled in stages. With an empty path, or no street with an axis at its end, it
// stays at its defaults. A street away from the point gives the street, its width and the
// projection, but snapped stays false. A point on the street adds snapped and the angle, so test
// snapped before using the angle.
IWindowDrawing::StreetSnap WindowDrawing::Qry_StreetSnap(const std::vector<DWORD>& path, const SPoint& point)
{
  StreetSnap snap;
  if (path.empty())
    return snap;
  kShape* found = m_drawing.Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
  // A cast of null gives null, so a shape that was not found and one that is no street both end at
  // the axis test below.
  const auto* street = dynamic_cast<const ICrossedStreet*>(found);
  const outlineFigure* axis = street != nullptr ? street->Qry_AxisFigure() : nullptr;
  if (axis == nullptr)
    return snap;
  snap.street = street;
  snap.totalWidth = street->Qry_TotalWidth();
  // Set before the distance test, so the caller gets the nearest axis point even when the street
  // is too far away to snap. With a total width of 12, the point must lie within 6 of the axis to
  // go on.
  snap.onAxis = axis->Qry_Projection(point);
  // On the street: within half its width of the axis.
  if (!street->Qry_IsNear(point, snap.totalWidth / 2.0))
    return snap;
  snap.snapped = true;
  // Only the angle is wanted: it is taken where the projected point lies along the axis, and the
  // returned point is dropped.
  axis->Qry_PointAndAngleAtDistance(axis->Qry_DistanceFromStart(point), 0.0, &snap.angle);
  return snap;
}

std::int16_t WindowDrawing::Qry_PathStyleShape(const std::vector<DWORD>&)
{
  return 0;
}

kShape* WindowDrawing::Qry_ShapeByPath(DWORD layerId, DWORD shapeId)
{
  return m_drawing.Qry_ShapeByPath(layerId, shapeId);
}

bool WindowDrawing::Qry_HasLayer(const std::string& name)
{
  return m_drawing.Qry_Layer(name) != nullptr;
}

std::vector<kShape*> WindowDrawing::Qry_Images(bool activeLayerOnly)
{
  std::vector<kShape*> images;
  // Without the image subsystem's class nothing is an image.
  const CRuntimeClass* imageClass = CRuntimeClass::FromName("kImage");
  if (imageClass == nullptr)
    return images;
  // The whole drawing is searched, or just the active layer; when that is asked for and no layer
  // is active, the list stays empty.
  if (!activeLayerOnly)
    m_drawing.Qry_ShapesOfClass(imageClass, images);
  else if (const kLayer* layer = m_drawing.Qry_ActiveLayer())
    layer->Qry_Shapes().Qry_ShapesOfKind(imageClass, images);
  return images;
}

// Builds a two-part path of layer id and shape id: an active layer 4 whose ids are 7 and 9 gives
// {4, 7}. On false the caller's path is untouched.
bool WindowDrawing::Qry_FirstShapePath(std::vector<DWORD>& path)
{
  const kLayer* layer = m_drawing.Qry_ActiveLayer();
  if (layer == nullptr)
    return false;
  std::vector<DWORD> ids;
  layer->Qry_ShapeIds(ids);
  if (ids.empty())
    return false;
  path = {layer->Qry_Id(), ids.front()};
  return true;
}

int WindowDrawing::Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path)
{
  return m_drawing.Exec_ShapeAttrib(event, path);
}

std::string WindowDrawing::Qry_Property(WORD id)
{
  return m_drawing.Qry_Property(id);
}

void WindowDrawing::SetProperty(WORD id, const std::string& text)
{
  m_drawing.SetProperty(id, text);
}

void WindowDrawing::Exec_LayoutIcons(int width, int height, int columns, int cellSize, SDC& dc)
{
  m_drawing.Exec_LayoutIcons(width, height, columns, cellSize, dc);
}

void WindowDrawing::Qry_IconToolTips(std::vector<std::unique_ptr<kIconToolTip>>& tips)
{
  // The layer is found by name and then checked by type; if either fails, the caller's list is
  // left as it came.
  if (const auto* icons = dynamic_cast<const kIconLayerEx*>(m_drawing.Qry_Layer("IconLayer1")))
    icons->Qry_ToolTips(tips);
}

// Looks in the drawing's first layer, whereas Qry_IconToolTips goes by layer name. The first
// member with the id wins, and bounds is written only when the answer is true.
bool WindowDrawing::Qry_IconBounds(DWORD iconId, SRect& bounds)
{
  kLayer* layer = nullptr;
  if (!m_drawing.Qry_FirstLayer(layer))
    return false;
  for (const auto& icon : layer->Qry_Shapes().Qry_Members())
    if (icon->Qry_Id() == iconId) {
      bounds = icon->Qry_Bounds();
      return true;
    }
  return false;
}

void WindowDrawing::Draw(SDC& dc)
{
  m_drawing.Draw(dc);
}

void WindowDrawing::Draw_IfVisible(SDC& dc, const SRect& clip)
{
  m_drawing.Draw_IfVisible(dc, clip);
}

void WindowDrawing::Draw_SelectedIfVisible(SDC& dc, const SRect& clip)
{
  m_drawing.Draw_SelectedIfVisible(dc, clip);
}
