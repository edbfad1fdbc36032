#pragma once
// The ruler and grid window of the diagram editor view: it covers the view's client area, paints a
// horizontal ruler along the top and a vertical one along the left in the drawing's measurement
// units, marks the mouse position on both, and keeps the background bitmap that the drawing windows
// erase with: a paper page with its shadow for form pages, white for diagrams. Rulers and grid show
// together by [Visual] ShowGrid; the drawing windows send message 1725 with their reasons.

#include "control/ui/windows/IGridWindow.h"
#include "gdi/objects/CBitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <wx/window.h>

class CDC;
class kDrawingIntWnd;
class MessageEvent;

class kGrid : public wxWindow, public IGridWindow {
public:
  // The reasons of message 1725.
  enum class Reason { Idle = 0, Rebuild = 1, Scrolled = 2, ViewChanged = 3, MouseMoved = 4, MouseLeft = 5 };

  // Reads [Visual] ShowGrid, LockGrid and SquareGridDim.
  kGrid();

  // Creates the window (control id 4157) measuring the owner's drawing and sets the thickness.
  bool Create(kDrawingIntWnd* owner, const wxRect& rect, wxWindow* parent);
  int Qry_Thickness() const { return m_thickness; }
  // Inverts show grid, stores it as [Visual] ShowGrid, rebuilds and repaints the drawing window.
  void Toggle();
  void OnUpdate(Reason reason);

  const CBitmap* Qry_BackgroundBitmap() const override { return m_background.get(); }
  bool IsGridShown() const override { return m_showGrid; }
  const CBitmap* Qry_HorizontalRuler() const { return m_horizontal.get(); }
  const CBitmap* Qry_VerticalRuler() const { return m_vertical.get(); }
  // Where the drawing window's client area starts in this window.
  wxPoint Qry_RulerStart() const { return {m_horizontalStart, m_verticalStart}; }
  std::int32_t Qry_Unit() const { return m_unit; }

private:
  // Whether the mouse marks show on the rulers.
  enum class Marks { Hidden, Shown };

  void DiscardBitmaps();
  void Rebuild(const RECT& client);
  void BuildBackground(const RECT& client);
  void BuildRuler(std::unique_ptr<CBitmap>& bitmap, int width, int height, bool vertical);
  // The ticks and labels of one ruler on its bitmap, and its grid lines on the background bitmap.
  void DrawScale(CDC& dc, int width, int height, bool vertical);
  // A ruler label: "5 cm" on a form page, else the world value's text, with the unit name when asked.
  std::string LabelOf(std::int64_t value, bool withUnit) const;
  void UpdateMarks(Reason reason);
  void DrawMarks(CDC& dc, int x, int y);
  void EraseMarks(CDC& dc);
  void PaintRulers(CDC& dc, const RECT& client);
  void OnPaint(wxPaintEvent& event);
  void OnMessage(MessageEvent& event);

  kDrawingIntWnd* m_owner = nullptr;
  int m_thickness = 18;
  // The rulers' font height in pixels.
  int m_fontHeight = 9;
  int m_horizontalStart = 18;
  int m_verticalStart = 18;
  bool m_metric = false;
  std::int32_t m_unit = 2;
  Marks m_marks = Marks::Hidden;
  int m_markX = -1;
  int m_markY = -1;
  bool m_showGrid = false;
  int m_lockGrid = 0;
  int m_squareGridDim = 2;
  RECT m_client{};
  RECT m_world{};
  std::unique_ptr<CBitmap> m_horizontal;
  std::unique_ptr<CBitmap> m_vertical;
  std::unique_ptr<CBitmap> m_background;
  Reason m_lastReason = Reason::Idle;
  const void* m_drawing = nullptr;
  int m_paper = 1;
  int m_orientation = 1;
};

// Places the view's children by the rulers' thickness: the rulers show when the ruler window exists
// and [Visual] ShowGrid is 1 in the profile, read at each layout.
void LayoutDiagramEditorView(wxWindow& view, wxWindow* drawing, kGrid* rulers, wxWindow* horizontalScrollBar,
                             wxWindow* verticalScrollBar);
