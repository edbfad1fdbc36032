#pragma once
// The drawing edit window without its window: binding a drawing of a casebook, the edit window's
// input kinds, the idle update with its template panel, new drawing bounds and the limit square, the
// zoom commands that remember their mode, the scroll bars over world coordinates, and the command
// states. kDrawingEditWnd forwards to it.

#include "control/kDrawingIntCore.h"
#include "control/kEditCommandStates.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>

class CCasebookDoc;
class ICommandState;
class IWorkbook;

class kDrawingEditCore : public kDrawingIntCore {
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
  // Zoom of an empty military vehicle drawing at binding.
  static constexpr double kEmptyVehicleZoom = 3.0;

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
  // Re-places the template panel after a resize.
  void PlaceTemplatePanel();

  bool Exec_ZoomCommand(UINT command) override;
  void UpdateScrollBars() override;
  void RecomputeLimitSquare();

  // The state of the command the state object names, while `routed` is routed.
  void UpdateCommandState(ICommandState& state, bool gridExists, bool gridVisible);

  const SRect& Qry_Bounds() const { return m_bounds; }
  const SRect& Qry_LimitSquare() const { return m_limit; }
  int Qry_LastZoomMode() const { return m_lastZoomMode; }

protected:
  int ThumbScroll(bool vertical, int tracked) override;

private:
  void ShowTemplatePanel(bool show);
  // Zoom to Fit that remembers nothing.
  void ZoomToFit();

  CCasebookDoc* m_document = nullptr;
  SRect m_bounds;
  SRect m_limit;
  int m_lastZoomMode = kModeNone;
};
