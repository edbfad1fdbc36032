#pragma once
// The drawing as the drawing windows see it: the entry points through which input enters a drawing
// and the questions the windows ask to answer command states, zoom and bind. The windows hold one for
// their bound drawing; WindowDrawing implements it over kDrawing, tests over a recording fake.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class event_cmd;
class event_drawWndState;
class event_keyboard;
class event_OLEDrag;
class event_mouse;
class event_shapeAttrib;
class ICrossedStreet;
class kDgmScale;
class kDrawWndContext;
class kIconToolTip;
class IDrawing;
class SDC;
class kShape;

class IWindowDrawing {
public:
  // The active layer's tool: whether it has a tool object, that object's type-name string id and
  // the command id of the layer's current tool.
  struct ActiveTool {
    bool underWay = false;
    UINT typeNameId = 0;
    UINT command = 0;
  };
  // The street a drag passes over, as the drop preview follows it.
  struct StreetSnap {
    // The street of the path, null when the path names none or it has no axis.
    const ICrossedStreet* street = nullptr;
    // The point projected onto the street's axis.
    SPoint onAxis;
    // The point lies on the street: `angle` (radians) is the street's direction there.
    bool snapped = false;
    double angle = 0.0;
    // The width of all the street's components together.
    std::int32_t totalWidth = 0;
  };

  virtual ~IWindowDrawing() = default;

  // The drawing as the core sees it, which the window context records; may be null.
  virtual IDrawing* Qry_CoreDrawing() = 0;

  // Mouse and keyboard events; the drawing may snap the event's point and leave a cursor, a context
  // menu or a hover highlight in the event's context.
  virtual void Ntfy_inputEvent(event_mouse& event) = 0;
  virtual void Ntfy_keyboardEvent(event_keyboard& event) = 0;
  // 1 when the drawing handled the command.
  virtual int Exec_Command(event_cmd& event) = 0;
  // Enabled state of the command; `text` becomes its text when not empty.
  virtual bool Qry_CommandState(UINT command, std::string& text) = 0;
  // False without an active layer.
  virtual bool Qry_ActiveTool(ActiveTool& tool) = 0;
  // The active layer's tool object under way (the shape a tool is drawing); null without one.
  virtual kShape* Qry_PendingShape() = 0;
  virtual bool Qry_ActiveLayerIsStreetLayer() = 0;
  virtual bool Qry_EraserActive() = 0;
  // The union of the active layer's selected shapes; false when nothing is selected.
  virtual bool Qry_SelectionBounds(SRect& bounds) = 0;
  virtual bool Qry_HasSelection() = 0;
  // A form's page from (0, 0) to (width, -height), else the drawing bounds.
  virtual SRect Qry_FitRect() = 0;
  virtual SRect Qry_Bounds() = 0;
  // What the shapes really paint for the rectangle on the context.
  virtual SRect Qry_InvalidBounds(SDC& dc) = 0;
  // A form's page size in inches.
  virtual void Qry_PageSize(double& width, double& height) = 0;
  virtual int Qry_SceneType() = 0;
  virtual const kDgmScale& Qry_Scale() = 0;
  virtual DWORD Qry_Flag(int flagSet, DWORD mask) = 0;
  virtual void SetFlag(int flagSet, DWORD mask, bool on) = 0;
  virtual void Exec_ResetTextHeight() = 0;
  virtual void Exec_DeselectAll(kDrawWndContext& context) = 0;
  // Hands the window-state event to the active layer; nothing without one.
  virtual void Ntfy_activeLayer(event_drawWndState& event) = 0;
  // Makes the named layer the active one for the context; nothing when there is none of that name.
  virtual void Exec_ActivateLayer(const std::string& name, kDrawWndContext& context) = 0;
  // Tells the active layer it is left; an index other than -1 activates the layer at that index.
  virtual void Exec_SelectLayerAt(int index, kDrawWndContext& context) = 0;
  // Applies the text zoom for the context through a command machine of the drawing that is discarded.
  virtual void Exec_ApplyTextZoom(kDrawWndContext& context) = 0;
  // The measurement readout of the drawing's selection, as the status pane shows it.
  virtual std::string Qry_MeasurementReadout(kDrawWndContext& context) = 0;
  // The area the drawing's bitmap renderer fits into a picture of the size (1/2540 inch at 100
  // pixels an inch) with the margin; empty when it names none.
  virtual SRect Qry_RenderExtent(int width, int height, int margin) = 0;
  // Drag and drop. 1 when the active layer's handling of the drag was committed.
  virtual int Ntfy_OLEDrag(event_OLEDrag& event) = 0;
  // The shape takes a copy of the drawing's style, then the active layer's; false, the shape
  // untouched, without an active layer.
  virtual bool Exec_ApplyDropStyle(kShape& shape) = 0;
  // A new dimension line set up for the active layer; null without one.
  virtual std::unique_ptr<kShape> Exec_NewDimensionLine() = 0;
  // The street at the identifier path and the point snapped onto it.
  virtual StreetSnap Qry_StreetSnap(const std::vector<DWORD>& path, const SPoint& point) = 0;
  // The path style value of the shape at the identifier path (the gap a crosswalk leaves inside a
  // street's width); 0 when there is none.
  virtual std::int16_t Qry_PathStyleShape(const std::vector<DWORD>& path) = 0;
  // The shape of the layer with the layer id; null when either is missing.
  virtual kShape* Qry_ShapeByPath(DWORD layerId, DWORD shapeId) = 0;
  virtual bool Qry_HasLayer(const std::string& name) = 0;
  // The image shapes of the whole drawing, or of the active layer only (none without one).
  virtual std::vector<kShape*> Qry_Images(bool activeLayerOnly) = 0;
  // The active layer's id and the id of its first shape; false without an active layer or a shape.
  virtual bool Qry_FirstShapePath(std::vector<DWORD>& path) = 0;
  // The attribute event for the object at the path, as one undoable action; 1 when it was applied.
  virtual int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path) = 0;

  // The drawing's property text; empty when it has none.
  virtual std::string Qry_Property(WORD id) = 0;
  virtual void SetProperty(WORD id, const std::string& text) = 0;

  // Icon palettes. Every icon layer lays its icons out in rows of `columns` square cells of
  // `cellSize` pixels below the world origin.
  virtual void Exec_LayoutIcons(int width, int height, int columns, int cellSize, SDC& dc) = 0;
  // The tool tips of the layer "IconLayer1" when it is an extended icon layer; the caller owns them.
  virtual void Qry_IconToolTips(std::vector<std::unique_ptr<kIconToolTip>>& tips) = 0;
  // The bounds of the first layer's icon with the id; false when there is none.
  virtual bool Qry_IconBounds(DWORD iconId, SRect& bounds) = 0;

  // Paints the whole drawing.
  virtual void Draw(SDC& dc) = 0;
  // Paints the visible shapes and the selection handles inside the world rectangle.
  virtual void Draw_IfVisible(SDC& dc, const SRect& clip) = 0;
  virtual void Draw_SelectedIfVisible(SDC& dc, const SRect& clip) = 0;
};
