/*
 * Declares the adapter that lets window code written against IWindowDrawing work on a kDrawing. A
 * window core such as kDrawingEditCore owns the adapter through a unique_ptr and calls it through
 * the interface, while the drawing itself belongs elsewhere. Destroying the adapter therefore
 * unbinds a window without ending the drawing.
 */
#pragma once
// The drawing windows' view of a real kDrawing: each entry point forwards to the drawing's own.
// Entry points the drawing does not offer yet answer as a drawing that ignores the call: the text
// height stays and no path has a path style value.

#include "control/windows/IWindowDrawing.h"

// A forward declaration is enough, since this header uses the drawing by reference only; the
// functions that call into it are defined in the source file.
class kDrawing;

class WindowDrawing : public IWindowDrawing {
public:
  // The drawing must outlive this object, which stores a reference and no copy.
  explicit WindowDrawing(kDrawing& drawing) : m_drawing(drawing) {}

  // Const covers the adapter, not the drawing: the caller gets a drawing it can change.
  kDrawing& Qry_Drawing() const { return m_drawing; }

  IDrawing* Qry_CoreDrawing() override;
  void Ntfy_inputEvent(event_mouse& event) override;
  void Ntfy_keyboardEvent(event_keyboard& event) override;
  int Exec_Command(event_cmd& event) override;
  bool Qry_CommandState(UINT command, std::string& text) override;
  bool Qry_ActiveTool(ActiveTool& tool) override;
  kShape* Qry_PendingShape() override;
  bool Qry_ActiveLayerIsStreetLayer() override;
  bool Qry_EraserActive() override;
  bool Qry_SelectionBounds(SRect& bounds) override;
  bool Qry_HasSelection() override;
  SRect Qry_FitRect() override;
  SRect Qry_Bounds() override;
  SRect Qry_InvalidBounds(SDC& dc) override;
  void Qry_PageSize(double& width, double& height) override;
  int Qry_SceneType() override;
  const kDgmScale& Qry_Scale() override;
  DWORD Qry_Flag(int flagSet, DWORD mask) override;
  void SetFlag(int flagSet, DWORD mask, bool on) override;
  void Exec_ResetTextHeight() override;
  void Exec_DeselectAll(kDrawWndContext& context) override;
  void Ntfy_activeLayer(event_drawWndState& event) override;
  void Exec_ActivateLayer(const std::string& name, kDrawWndContext& context) override;
  void Exec_SelectLayerAt(int index, kDrawWndContext& context) override;
  void Exec_ApplyTextZoom(kDrawWndContext& context) override;
  std::string Qry_MeasurementReadout(kDrawWndContext& context) override;
  SRect Qry_RenderExtent(int width, int height, int margin) override;
  int Ntfy_OLEDrag(event_OLEDrag& event) override;
  bool Exec_ApplyDropStyle(kShape& shape) override;
  // Ownership passes to the caller; null when no layer is active.
  std::unique_ptr<kShape> Exec_NewDimensionLine() override;
  StreetSnap Qry_StreetSnap(const std::vector<DWORD>& path, const SPoint& point) override;
  std::int16_t Qry_PathStyleShape(const std::vector<DWORD>& path) override;
  // A plain pointer to a shape of the drawing: the caller must not delete it.
  kShape* Qry_ShapeByPath(DWORD layerId, DWORD shapeId) override;
  bool Qry_HasLayer(const std::string& name) override;
  std::vector<kShape*> Qry_Images(bool activeLayerOnly) override;
  bool Qry_FirstShapePath(std::vector<DWORD>& path) override;
  int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path) override;
  std::string Qry_Property(WORD id) override;
  void SetProperty(WORD id, const std::string& text) override;
  void Exec_LayoutIcons(int width, int height, int columns, int cellSize, SDC& dc) override;
  void Qry_IconToolTips(std::vector<std::unique_ptr<kIconToolTip>>& tips) override;
  bool Qry_IconBounds(DWORD iconId, SRect& bounds) override;
  void Draw(SDC& dc) override;
  void Draw_IfVisible(SDC& dc, const SRect& clip) override;
  void Draw_SelectedIfVisible(SDC& dc, const SRect& clip) override;

private:
  // A reference cannot be reseated, so binding another drawing takes a new adapter, which is what
  // kDrawingEditCore::SetDrawing receives.
  kDrawing& m_drawing;
};
