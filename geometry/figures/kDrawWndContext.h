#pragma once
// The drawing window's context that every input event carries: shapes, figures and commands reach
// the window through it to invalidate world rectangles, ask the hit tolerance, leave a cursor, a
// context menu, a status text or a value for the window to show after the event, and post messages.
// The drawing window holds it; services that need the window or its drawing context do nothing (or
// answer 0) while either is missing.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <memory>
#include <string>

class CEditorInstance;
class FigureDrawContext;
class ICasebookDocument;
class IDrawing;
class IDrawingWindow;
class IWorkbook;
struct kParentResources;

class kDrawWndContext {
public:
  static constexpr int kArrowCursor = 32512;
  // Posted to the parent frame to update its commands when the application is idle next.
  static constexpr UINT kIdleUpdateMessage = 1725;
  // Device pixels around an invalidated world rectangle, for handles, selection marks and wide lines
  // that reach beyond a shape's world bounds.
  static constexpr int kInvalidateMargin = 28;

  kDrawWndContext() = default;
  kDrawWndContext(IDrawingWindow* window, FigureDrawContext* dc) : m_window(window), m_dc(dc) {}
  virtual ~kDrawWndContext() = default;

  void SetWindow(IDrawingWindow* window, FigureDrawContext* dc)
  {
    m_window = window;
    m_dc = dc;
  }
  void SetDocument(ICasebookDocument* document, IWorkbook* workbook, IDrawing* drawing)
  {
    m_document = document;
    m_workbook = workbook;
    m_drawing = drawing;
  }
  IDrawingWindow* Qry_Window() const { return m_window; }
  ICasebookDocument* Qry_Document() const { return m_document; }
  IWorkbook* Qry_Workbook() const { return m_workbook; }
  IDrawing* Qry_Drawing() const { return m_drawing; }
  // The editor instance whose document-property lists the window's document uses; may be null.
  void SetEditorInstance(CEditorInstance* editor) { m_editor = editor; }
  CEditorInstance* Qry_EditorInstance() const { return m_editor; }
  bool HasDC() const { return m_dc != nullptr; }

  // The window's drawing context; only while one is set.
  virtual FigureDrawContext& Qry_DC();
  // Routes every mouse event to the window until ReleaseMouse, also when the mouse leaves it.
  virtual void CaptureMouse();
  virtual void ReleaseMouse();

  // Three device pixels in logical units, four times that in touch-screen mode.
  double Qry_HitTolerance();
  int Qry_TouchFactor() const;

  // Invalidates the rectangle's device pixels grown by kInvalidateMargin, erasing the background.
  void InvalidateWorldRect(const SRect& world);

  void SetCursor();
  void SetCursor(int cursor) { m_cursor = cursor; }
  void SetCustomCursor(int custom) { m_customCursor = custom; }
  void SetArrowCursor();
  int Qry_Cursor() const { return m_cursor; }
  int Qry_CustomCursor() const { return m_customCursor; }
  // A menu resource number and the world point where it was asked for; 0 is no menu.
  void SetContextMenu(int menu, const SPoint& point)
  {
    m_contextMenu = menu;
    m_menuPoint = point;
  }
  void ClearContextMenu() { m_contextMenu = 0; }
  int Qry_ContextMenu() const { return m_contextMenu; }
  SPoint Qry_ContextMenuPoint() const { return m_menuPoint; }
  void SetStatusText(const std::string& text) { m_statusText = text; }
  const std::string& Qry_StatusText() const { return m_statusText; }
  // Arrow cursor, no custom cursor, no menu, no status text and no value.
  void ResetCursor();

  void SetValue(bool set, int value)
  {
    m_valueSet = set;
    m_value = value;
  }
  void ClearValue() { SetValue(false, 0); }
  // Writes the value to `value` when one is set; returns whether one is.
  bool Qry_Value(int& value) const;

  // A new record of document, workbook, drawing and this context when all three are set; else empty.
  std::shared_ptr<kParentResources> Qry_ParentResources();

  void Exec_RequestIdleUpdate();
  void UpdateWindow();
  LRESULT PostMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Zeros without a window.
  RECT Qry_WindowRectInClient() const;
  // The client area in device pixels; zeros without a window.
  RECT Qry_ClientRect() const;
  // Marks the whole client area for repainting, erasing the background.
  void InvalidateWindow();

private:
  bool HasWindowAndDC() const { return m_window != nullptr && m_dc != nullptr; }

  IDrawingWindow* m_window = nullptr;
  FigureDrawContext* m_dc = nullptr;
  ICasebookDocument* m_document = nullptr;
  IWorkbook* m_workbook = nullptr;
  IDrawing* m_drawing = nullptr;
  CEditorInstance* m_editor = nullptr;
  int m_cursor = kArrowCursor;
  int m_customCursor = 0;
  int m_contextMenu = 0;
  SPoint m_menuPoint;
  std::string m_statusText;
  bool m_valueSet = false;
  int m_value = 0;
};

// Keeps a window from repainting while it lives.
class kWindowUpdateLock {
public:
  explicit kWindowUpdateLock(IDrawingWindow* window);
  ~kWindowUpdateLock();
  kWindowUpdateLock(const kWindowUpdateLock&) = delete;
  kWindowUpdateLock& operator=(const kWindowUpdateLock&) = delete;

private:
  IDrawingWindow* m_window;
};
