#pragma once
// The base of every interactive drawing window: it owns the SDC and the window context, paints the
// bound drawing through a back buffer, erases with the grid window's bitmap, scrolls, zooms and turns
// mouse input (kinds 9 to 12) and commands it does not handle into events for the drawing. The rules
// live in kDrawingIntCore; this window converts wx events to its calls.
//
// The SDC's mapping lives in the window: it works on a device of its own, and each paint applies it
// to a fresh context over the back buffer. Hover highlights and drag feedback go on the buffer's
// overlay, so taking them away restores the drawing's pixels.

#include "afx/WinRecords.h"
#include "control/ui/windows/WxDrawingWindow.h"
#include "control/windows/IDrawingHost.h"
#include "control/windows/kDrawingIntCore.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/FeedbackOverlay.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"

#include <functional>
#include <memory>
#include <string>
#include <wx/scrolbar.h>
#include <wx/weakref.h>
#include <wx/window.h>

class ICommandButtonHolder;
class IGridWindow;
class IWindowDrawing;
class MessageEvent;
class wxMouseEvent;

class kDrawingIntWnd : public wxWindow, protected IDrawingHost {
public:
  kDrawingIntWnd();
  ~kDrawingIntWnd() override;

  // Creates the window with both scroll bars, or without bars of its own after UseScrollBarCtrls;
  // false when the toolkit cannot.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  // Window classes are the toolkit's: registering and unregistering one does nothing here.
  static void UnregisterWndClass() {}

  // The scroll bars of the hosting view stand for the window's own: the window shows its ranges on
  // them and scrolls by their events. Called before Create, which then makes no bars of its own.
  void UseScrollBarCtrls(wxScrollBar* horizontal, wxScrollBar* vertical);
  // The bar that stands for the window's own; null without one.
  wxScrollBar* GetScrollBarCtrl(bool vertical) const { return m_barCtrls[vertical ? 1 : 0]; }
  // The view whose message target receives the requests of the drawing's shapes (0: none).
  void SetHostView(TargetId view) { m_windowSide.SetHostView(view); }
  // The target that messages posted to the window go through: where tool panels send their requests.
  TargetId Qry_Target() const { return m_windowSide.Qry_Target(); }

  virtual bool Qry_IsFormEntry() const { return false; }
  // Whether the window routes the command when a view offers it one, as its command map would: the
  // zoom commands and menu buttons here. A command sent to the window itself goes to the drawing
  // whether known or not; one offered and not known stays with whoever offered it.
  virtual bool KnowsCommand(UINT command) const;
  // Binds a base window (null unbinds).
  void SetDrawing(std::unique_ptr<IWindowDrawing> drawing);
  IWindowDrawing* Qry_Drawing() const { return m_core->Qry_Drawing(); }

  void SelectLayer(const std::string& name) { m_core->SelectLayer(name); }
  void ZoomTo(double zoom) { m_core->ZoomTo(zoom); }
  void SetZoomAndCenter(double zoom, const SPoint& centre) { m_core->SetZoomAndCenter(zoom, centre); }
  void ZoomToWidthFraction(double fraction) { m_core->ZoomToWidthFraction(fraction); }
  void ScrollByPixels(int dx, int dy) { m_core->ScrollByPixels(dx, dy); }
  void NotifyViewChanged() { m_core->NotifyViewChanged(); }
  // Paints the scene afresh at the next paint (after the grid window's bitmap changed).
  void RepaintScene() { Invalidate(); }
  // Sends message 1725 with the code to the grid window, when the parent holds one.
  void NotifyGrid(int code) override;

  kDrawWndContext& Qry_Context() { return m_context; }
  SDC& Qry_DC() { return m_sdc; }
  kDrawingIntCore& Core() { return *m_core; }
  // The picture the last paint showed, with any highlight on it.
  const CBitmap& Qry_Picture() const { return m_overlay.Front(); }
  // Paints the drawing into the back buffer as a paint of the whole client area does.
  void RenderScene();

protected:
  using CoreMaker = std::function<std::unique_ptr<kDrawingIntCore>(kDrawWndContext&, SDC&, IDrawingHost&)>;
  explicit kDrawingIntWnd(const CoreMaker& makeCore);

  // The grid window among the parent's descendants, or null.
  IGridWindow* Qry_Grid() const;
  // Fills the device with the grid bitmap or white, in device pixels.
  void EraseWithGrid(CDC& dc, const RECT& area);
  // The world point of a client point.
  SPoint ToWorld(const wxPoint& point) const;
  // What the scene shows under the drawing: the grid bitmap or white.
  virtual void EraseBackgroundInto(CDC& dc, const RECT& area);
  // After the window took a new size.
  virtual void OnResized() {}
  // A left button press the window handles itself; true keeps it from the drawing.
  virtual bool TakeLeftDown(const wxMouseEvent&) { return false; }
  // A mouse move the window handles itself; true keeps it from the drawing.
  virtual bool TakeMotion(const wxMouseEvent&) { return false; }
  // What the window paints over the drawing in the back buffer, in device pixels.
  virtual void DrawOverScene(CDC&) {}
  // Where the window's command-button requests go.
  void SetButtonHolder(ICommandButtonHolder* holder) { m_windowSide.SetButtonHolder(holder); }
  // The picture the drawing and its feedback show on.
  FeedbackOverlay& Overlay() { return m_overlay; }

  // IDrawingHost
  void ApplyCursor(int cursor) override;
  void ShowContextMenu(int menu, const SPoint& world, const std::vector<kDrawWndContext::MenuItem>& items,
                       bool focus) override;
  void DrawHighlight(CObject& shape) override;
  void EraseHighlight(CObject& shape) override;
  void StopAutoScroll() override {}
  // The drag a layer asked for, in the drawing formats.
  void StartDrag(UINT format, const GlobalBlock& block) override;
  RECT Qry_ClientRect() const override;
  void Invalidate() override;
  void UpdateNow() override;
  void ScrollContents(int dx, int dy) override;
  void SetScrollBar(bool vertical, const kDrawingView::ScrollBar& bar) override;

  virtual void OnCommandMessage(wxCommandEvent& event);
  virtual void OnPostedMessage(MessageEvent& event);

  kDrawWndContext m_context;
  SDC m_sdc;
  std::unique_ptr<kDrawingIntCore> m_core;

private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDoubleClick(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnBarScroll(wxScrollEvent& event);
  // A scroll event of either kind of bar, at the bar's position.
  void ScrollByEvent(wxEventType type, bool vertical, int position);

  WxDrawingWindow m_windowSide;
  CBitmap m_mappingBitmap{1, 1, 32};
  CDC m_mappingDc = CDC::ForBitmap(m_mappingBitmap);
  FeedbackOverlay m_overlay{1, 1};
  // The back buffer no longer shows the drawing as it is.
  bool m_sceneStale = true;
  // The world minimum of each bar (0 horizontal, 1 vertical): wx bars start at 0.
  int m_barMinimum[2] = {0, 0};
  // The view's bars that stand for the window's own (horizontal, vertical); they may go first.
  wxWeakRef<wxScrollBar> m_barCtrls[2];
};
