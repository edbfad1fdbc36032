/*
 * Answers the map acquisition panel's questions from a live drawing window. The drawing, context
 * and casebook are fetched from the window's edit core, the view and page state from the frame
 * around it, and the layer check goes through the drawing. Nothing is cached, so an answer follows
 * the window's state at the moment of the call. A missing frame or drawing gives a neutral answer
 * instead of an error: 0, false, or the diagram editor counted as active.
 */
#include "images/ui/map/DrawingWindowMapPanel.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "control/windows/IWindowDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <wx/toplevel.h>

namespace {

constexpr char kMapLayerName[] = "Map";
// The options sheet's "Map" page.
constexpr UINT kMapOptionsPage = 1050;

class DrawingWindowMapPanel : public IMapPanelWindow {
public:
  explicit DrawingWindowMapPanel(kDrawingEditWnd& window) : m_window(window) {}

  IWindowDrawing* Drawing() override { return m_window.EditCore().Qry_Drawing(); }
  kDrawWndContext& Context() override { return m_window.EditCore().Qry_Context(); }
  CCasebookDoc* Document() override { return m_window.EditCore().Qry_Document(); }
  LRESULT SendToFrame(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    CFrameCommon* frame = Frame();
    return frame != nullptr ? frame->SendMessageForAnswer(message, wParam, lParam) : 0;
  }
  bool IsDiagramEditorActive() override
  {
    // The frame hides the diagram editor while its map view shows; outside an editor frame there is no
    // map view.
    const CFrameCommon* frame = Frame();
    const IFrameView* map = frame != nullptr ? frame->GetView(FrameView::Map) : nullptr;
    return map == nullptr || map->Window() == nullptr || !map->Window()->IsShown();
  }
  int MapPageLoading() override
  {
    const CFrameCommon* frame = Frame();
    return frame != nullptr ? frame->Qry_MapPageLoading() : 0;
  }
  bool MapLayerHasShapes() override
  {
    kDrawing* drawing = EditedDrawing();
    kLayer* layer = drawing != nullptr ? drawing->Qry_Layer(kMapLayerName) : nullptr;
    // A missing drawing, a missing layer and an empty layer all give false.
    return layer != nullptr && layer->Qry_Shapes().Qry_Count() != 0;
  }
  void OpenMapOptions() override
  {
    if (kDrawing* drawing = EditedDrawing())
      drawing->Exec_PropertiesDialog(Context().Qry_Window(), &Context(), kMapOptionsPage);
  }
  void PostCommand(UINT command) override
  {
    // Run once the current message is over; dropped with the window.
    kDrawingEditWnd& window = m_window;
    // The posted call holds the window and not this object, so it does not depend on the panel
    // still existing when it runs.
    window.CallAfter([&window, command] { window.SendCommand(command); });
  }

private:
  // Null when the top-level window is of another type, so callers check before use.
  CFrameCommon* Frame() const { return dynamic_cast<CFrameCommon*>(wxGetTopLevelParent(&m_window)); }
  kDrawing* EditedDrawing()
  {
    IWindowDrawing* drawing = Drawing();
    // Null both without a drawing and when the core drawing is not a kDrawing.
    return drawing != nullptr ? dynamic_cast<kDrawing*>(drawing->Qry_CoreDrawing()) : nullptr;
  }

  // Not owned: the window must outlive this object.
  kDrawingEditWnd& m_window;
};

}  // namespace

std::unique_ptr<IMapPanelWindow> MakeDrawingWindowMapPanel(kDrawingEditWnd& window)
{
  return std::make_unique<DrawingWindowMapPanel>(window);
}
