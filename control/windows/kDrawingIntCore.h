#pragma once
// The base interactive drawing window without its window: the bound drawing, the input rules of the
// base window's mouse kinds (9 to 12), command passing, binding, the base scroll-bar model, scrolling,
// the zoom commands and what a paint draws. kDrawingIntWnd forwards to it; the edit window's part
// (kDrawingEditCore) builds on it.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "control/windowcommands/kEditCommandRouter.h"
#include "control/windows/kDrawingInput.h"
#include "control/windows/kDrawingView.h"
#include "core/commands/DrawingCommands.h"
#include "geometry/SRect.h"

#include <memory>
#include <string>

class IDrawingHost;
class IWindowDrawing;
class SDC;
class kDrawWndContext;

class kDrawingIntCore {
public:
  // Scroll codes of the scroll messages.
  static constexpr int kLineUp = 0;
  static constexpr int kLineDown = 1;
  static constexpr int kPageUp = 2;
  static constexpr int kPageDown = 3;
  static constexpr int kThumbTrack = 5;
  static constexpr int kLineStep = 10;
  static constexpr int kPageStep = 100;
  // Grid window codes of message 1725.
  static constexpr int kGridScrolled = 2;
  static constexpr int kGridViewChanged = 3;
  // Window states of event_drawWndState.
  static constexpr int kViewChanged = 0;
  static constexpr int kAboutToScroll = 1;
  static constexpr int kScrolled = 2;
  static constexpr int kUnbinding = 3;

  kDrawingIntCore(kDrawWndContext& context, SDC& dc, IDrawingHost& host,
                  kDrawingInput::Kinds kinds = kDrawingInput::Kinds::kBaseWindow);
  virtual ~kDrawingIntCore();
  kDrawingIntCore(const kDrawingIntCore&) = delete;
  kDrawingIntCore& operator=(const kDrawingIntCore&) = delete;

  IWindowDrawing* Qry_Drawing() const { return m_drawing.get(); }
  kDrawingInput& Input() { return m_input; }
  kEditCommandRouter& Router() { return m_router; }
  kDrawingView& View() { return m_view; }
  SDC& Qry_DC() { return m_dc; }
  kDrawWndContext& Qry_Context() { return m_context; }

  // Binds a base window: the scale, zoom 1.0, the bounds fitted with a 10-pixel margin (or the
  // origin at 1.0 when all four are 0), bars 0 to 1000 and repainting. Null unbinds.
  void SetDrawing(std::unique_ptr<IWindowDrawing> drawing);

  // Makes the named layer the bound drawing's active layer for this window's context.
  void SelectLayer(const std::string& name);

  // The bars from the visible world: base positions 0 to 1000 along the drawing bounds.
  virtual void UpdateScrollBars();
  // A scroll message: lines of 10 and pages of 100 pixels, thumb tracking as the window's model.
  virtual void Scroll(bool vertical, int code, int tracked);
  // State 1 to the active layer, the contents and mapping moved, code 2 to the grid, repainted at
  // once, state 2.
  void ScrollByPixels(int dx, int dy);
  // State 0 to the active layer, code 3 to the grid.
  void NotifyViewChanged();
  // Sends the window state to the active layer of the bound drawing.
  void SendWindowState(int state);

  // Zoom commands 33419 to 33423; false for another command. Each repaints and notifies a view
  // change; all but zooming in and out update the bars.
  virtual bool Exec_ZoomCommand(UINT command);
  static bool IsZoomCommand(UINT command) { return command >= Commands::kZoomIn && command <= Commands::kZoomActual; }
  void ZoomTo(double zoom);
  void SetZoomAndCenter(double zoom, const SPoint& centre);
  void ZoomToWidthFraction(double fraction);

  // The world rectangle a paint of the device update rectangle draws: grown by
  // c = max(1, ⌈2 × world units per pixel⌉) on every side.
  SRect Qry_PaintRect(const RECT& update) const;
  // Draws the visible shapes and the selection handles of the paint rectangle on the context.
  void Paint(SDC& dc, const RECT& update);

protected:
  // After a zoom operation that ran: bars (when asked), repainting and a view change.
  void FinishZoom(bool updateBars);
  // The thumb tracking distance in pixels of the window's scroll model.
  virtual int ThumbScroll(bool vertical, int tracked);

  kDrawWndContext& m_context;
  SDC& m_dc;
  IDrawingHost& m_host;
  std::unique_ptr<IWindowDrawing> m_drawing;
  kDrawingInput m_input;
  kEditCommandRouter m_router;
  kDrawingView m_view;
};
