#pragma once
// The drawing edit window without its window: binding a drawing of a casebook, the edit window's
// input kinds, the idle update with its template panel, new drawing bounds and the limit square, the
// zoom commands that remember their mode, the scroll bars over world coordinates, the command states
// and the command buttons over shapes. kDrawingEditWnd forwards to it.

#include "control/windowcommands/kEditCommandStates.h"
#include "control/windows/CmdBtnInfo.h"
#include "control/windows/ICommandButtonHolder.h"
#include "control/windows/kDrawingIntCore.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class GlobalBlock;
class ICommandState;
class ISliderElement;
class IWorkbook;
class kShape;
class kWrkBk;

class kDrawingEditCore : public kDrawingIntCore, public ICommandButtonHolder {
public:
  // Last zoom modes.
  static constexpr int kModeNone = 0;
  static constexpr int kModeFit = 1;
  static constexpr int kModeZoomIn = 2;
  static constexpr int kModeZoomOut = 3;
  static constexpr int kModeWidth = 4;
  static constexpr int kModeActual = 5;
  static constexpr int kModeRect = 6;
  // Flag set 2, bit 1: the drawing's default text height was reset once.
  static constexpr DWORD kTextHeightReset = 1;
  // Message 1728: one auto-scroll step; the step in pixels.
  static constexpr int kAutoScrollStep = 5;
  // Zoom of an empty military vehicle drawing at binding.
  static constexpr double kEmptyVehicleZoom = 3.0;
  // Control ids of the command buttons: the first, and the last a click reaches.
  static constexpr int kFirstButtonId = 38000;
  static constexpr int kLastButtonId = 39000;

  // Sets the SDC's editor flag; the limit square starts at the whole coordinate range.
  kDrawingEditCore(kDrawWndContext& context, SDC& dc, IDrawingHost& host);

  // Binds the drawing found for the document, the workbook and the window's drawing (null when the
  // id is unknown: the window stays unbound); the view value goes into the context.
  void SetDrawing(CCasebookDoc* document, IWorkbook* workbook, std::unique_ptr<IWindowDrawing> drawing,
                  std::uint32_t drawingId, std::intptr_t viewValue);
  // Deselects everything, sends state 3 to the active layer and forgets drawing and document.
  void ClearDrawing();
  // The active layer is left as the window goes.
  void Destroy();
  CCasebookDoc* Qry_Document() const { return m_document; }

  // Message 1725: resets an empty diagram's text height once and shows or hides the template panel.
  LRESULT Exec_IdleUpdate();
  // Message 1726: new drawing bounds.
  void Exec_NewBounds(const SRect& bounds);
  // Message 1734: zoom to the world rectangle.
  void Exec_ZoomToRect(const SRect& world);
  // Message 1781: fits again when the last zoom fitted.
  void Exec_RefitIfFitted();

  // The mouse wheel at the client point: a tool under way or the left button down takes it without
  // zooming; otherwise, unless wheel zoom is off or the point lies outside the window, a step out
  // (while the limit square holds the visible rectangle) or in (while a pixel covers at least 0.25
  // world units) keeps the world point under the cursor. Always handled.
  bool Exec_MouseWheel(unsigned keyFlags, int delta, const POINT& client, bool insideWindow);
  void SetWheelZoomOff(bool off) { m_wheelZoomOff = off; }
  // A move at the client point while the window holds the capture starts auto-scrolling when the
  // point lies outside the client area or at x = 0.
  void Exec_MouseMoved(const POINT& client, bool captured);
  // Message 1728: scrolls 5 pixels toward the cursor outside the client area and moves the tool
  // there with the left button down; ends the timer once the cursor is inside or the capture gone.
  void Exec_AutoScrollStep();
  // A two-finger tap at the client point: the right-button release there, which opens the context
  // menu of the shape under it.
  void Exec_TwoFingerTap(const POINT& client);
  // Re-places the template panel after a resize.
  void PlaceTemplatePanel();
  // Hides the template panel when it shows and repaints at once.
  void Exec_HideTemplatePanel() { ShowTemplatePanel(false); }
  // The workbook of the symbol casebook in the block (shape format), converted to the bound
  // drawing's scale; null without a bound drawing or when the block holds no casebook.
  std::unique_ptr<kWrkBk> ParseSymbolDrag(const GlobalBlock& block) const;

  bool Exec_ZoomCommand(UINT command) override;
  void UpdateScrollBars() override;
  void RecomputeLimitSquare();

  // The state of the command the state object names, while `routed` is routed.
  void UpdateCommandState(ICommandState& state, bool gridExists, bool gridVisible);
  // An image slider of the command moved (kEditCommandRouter::Exec_SliderChanged, with the view's
  // device); 1 when the element is a slider.
  LRESULT Exec_SliderChanged(UINT command, ISliderElement* slider);

  // Command buttons over shapes. 1812: whether a button of the path exists.
  bool Qry_HasButton(const ButtonPath& path) const override;
  // 1813: a hidden button for the shape of the path from "caption|bitmap id|tool tip", just above the
  // shape; nothing without a bound drawing, the shape or a button.
  void Exec_AddButton(const ButtonPath& path, const std::string& text) override;
  // 1814: removes the first button of the path.
  void Exec_RemoveButton(const ButtonPath& path) override;
  // 1815: shows or hides the last button of the path.
  void Exec_ShowButton(const ButtonPath& path, bool show) override;
  // A click on the button with the control id hands `event_cmdBtn` to its shape.
  void Exec_ButtonClicked(int controlId);
  // Keeps every button just above its shape; a shape's later buttons right of its earlier ones.
  void PlaceCommandButtons();
  // Deletes every button; ids start again at the first.
  void RemoveCommandButtons();
  const std::vector<std::unique_ptr<CmdBtnInfo>>& Qry_CommandButtons() const { return m_buttons; }

  const SRect& Qry_Bounds() const { return m_bounds; }
  const SRect& Qry_LimitSquare() const { return m_limit; }
  int Qry_LastZoomMode() const { return m_lastZoomMode; }

protected:
  int ThumbScroll(bool vertical, int tracked) override;

private:
  void ShowTemplatePanel(bool show);
  // Zoom to Fit that remembers nothing.
  void ZoomToFit();
  // The bound drawing's shape of the button path, null when there is none.
  kShape* ButtonShape(const kShapePath& path) const;
  // The shape's world bounds in device pixels.
  RECT DeviceBounds(const kShape& shape) const;

  CCasebookDoc* m_document = nullptr;
  SRect m_bounds;
  SRect m_limit;
  int m_lastZoomMode = kModeNone;
  bool m_wheelZoomOff = false;
  std::vector<std::unique_ptr<CmdBtnInfo>> m_buttons;
  int m_nextButtonId = kFirstButtonId;
};
