#pragma once
// The drawing window's context that every input event carries: shapes, figures and commands reach
// the window through it to invalidate world rectangles, ask the hit tolerance, leave a cursor, a
// context menu, a status text or a value for the window to show after the event, and post messages.
// The drawing window holds it; services that need the window or its drawing context do nothing (or
// answer 0) while either is missing.

#include "afx/CObject.h"
#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
  // A value the owning view passes when it binds the window; its meaning is the view's.
  void SetViewValue(std::intptr_t value) { m_viewValue = value; }
  std::intptr_t Qry_ViewValue() const { return m_viewValue; }
  // Set by the form entry window on the context it passes when it shows a form: the form's dynamic
  // rows then keep one empty row at their end (kDrawing::Ntfy_FormEntryShown).
  void SetRowRefresh(bool refresh) { m_rowRefresh = refresh; }
  bool Qry_RowRefresh() const { return m_rowRefresh; }
  // Non-zero while the window wants no status text in the properties side bar.
  void SetStatusSuppression(int suppression) { m_statusSuppression = suppression; }
  int Qry_StatusSuppression() const { return m_statusSuppression; }
  // The editor instance whose document-property lists the window's document uses; may be null.
  void SetEditorInstance(CEditorInstance* editor) { m_editor = editor; }
  CEditorInstance* Qry_EditorInstance() const { return m_editor; }
  bool HasDC() const { return m_dc != nullptr; }
  // The window's default template file, folder macros unexpanded; empty when the window has none.
  void SetDefaultTemplate(std::string text) { m_defaultTemplate = std::move(text); }
  const std::string& Qry_DefaultTemplate() const { return m_defaultTemplate; }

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
  // The cursor replaces the context's only when the context's cursor priority is below `priority`,
  // which then becomes the context's.
  void OfferCursor(int cursor, int priority)
  {
    if (m_cursorPriority >= priority)
      return;
    m_cursor = cursor;
    m_cursorPriority = priority;
  }
  int Qry_CursorPriority() const { return m_cursorPriority; }
  int Qry_CustomCursor() const { return m_customCursor; }
  // An item a handler appends to the context menu: a command with the string number of its text;
  // command 0 is a separator. A leading item goes before the menu's own entries.
  struct MenuItem {
    UINT command = 0;
    UINT text = 0;
    bool leading = false;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
  };
  // A menu resource number and the world point where it was asked for; 0 is no menu. The window
  // shows the menu's first submenu with the leading items before it, a separator between, and the
  // other appended items after it. Drops earlier appended items.
  void SetContextMenu(int menu, const SPoint& point)
  {
    m_contextMenu = menu;
    m_menuPoint = point;
    m_menuItems.clear();
  }
  void AppendContextMenuItem(UINT command, UINT text, bool leading = false)
  {
    m_menuItems.push_back({command, text, leading});
  }
  void ClearContextMenu()
  {
    m_contextMenu = 0;
    m_menuItems.clear();
  }
  int Qry_ContextMenu() const { return m_contextMenu; }
  const std::vector<MenuItem>& Qry_ContextMenuItems() const { return m_menuItems; }
  SPoint Qry_ContextMenuPoint() const { return m_menuPoint; }
  // The window sets the point back to (0, 0) once a command has carried it.
  void SetContextMenuPoint(const SPoint& point) { m_menuPoint = point; }
  // The mouse event that selects an object, which the layer leaves here while it tells the object
  // (kShape::Ntfy_selected); Qry_SelectingEvent is false when a selection came from elsewhere.
  void SetSelectingEvent(int kind, const SPoint& point)
  {
    m_selectingKind = kind;
    m_selectingPoint = point;
    m_selectingSet = true;
  }
  void ClearSelectingEvent() { m_selectingSet = false; }
  bool Qry_SelectingEvent(int& kind, SPoint& point) const
  {
    if (!m_selectingSet)
      return false;
    kind = m_selectingKind;
    point = m_selectingPoint;
    return true;
  }
  void SetStatusText(const std::string& text) { m_statusText = text; }
  const std::string& Qry_StatusText() const { return m_statusText; }
  // Arrow cursor at priority 0, no custom cursor, no menu, no status text and no value.
  void ResetCursor();
  // What a window clears before it hands a mouse event to its drawing: the arrow cursor at priority
  // 0, no custom cursor, no value, no drag data and no command text; the menu and status text stay.
  void ClearEventState();

  void SetValue(bool set, int value)
  {
    m_valueSet = set;
    m_value = value;
  }
  void ClearValue() { SetValue(false, 0); }
  // Writes the value to `value` when one is set; returns whether one is.
  bool Qry_Value(int& value) const;

  // Leaves a point marker for the window to show after the event: a circle fifteen pixels in radius
  // (rounded up to whole units) about the point, made by the figures' point-marker maker. A second
  // marker during the same event is dropped. Nothing without a drawing context or a maker.
  void Exec_MarkPoint(const SPoint& point);
  // Hands the marker to the window, which shows it; null when none was left.
  std::unique_ptr<CObject> TakeMarker() { return std::move(m_marker); }
  // A shape the drawing hands the window to show as the hover highlight until the next mouse event;
  // the window takes it over after the event.
  void SetHighlight(std::unique_ptr<CObject> shape) { m_highlight = std::move(shape); }
  std::unique_ptr<CObject> TakeHighlight() { return std::move(m_highlight); }

  // Drag data a layer leaves for the window to start a drag with after the mouse event: a block under
  // its clipboard format. The window takes it over.
  struct DragData {
    UINT format = 0;
    GlobalBlock block;
  };
  void SetDragData(UINT format, GlobalBlock block) { m_dragData = {format, std::move(block)}; }
  DragData TakeDragData() { return std::exchange(m_dragData, DragData{}); }
  // A command text a palette layer leaves for the window to carry out after the event, as typed
  // commands are ("CMDID: 33365", "LPaint:" and a symbol). The window takes it over.
  void SetCommandText(const std::string& text) { m_commandText = text; }
  const std::string& Qry_CommandText() const { return m_commandText; }
  std::string TakeCommandText() { return std::exchange(m_commandText, std::string()); }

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
  std::intptr_t m_viewValue = 0;
  bool m_rowRefresh = false;
  int m_statusSuppression = 0;
  int m_cursor = kArrowCursor;
  int m_cursorPriority = 0;
  int m_customCursor = 0;
  int m_contextMenu = 0;
  SPoint m_menuPoint;
  std::vector<MenuItem> m_menuItems;
  std::unique_ptr<CObject> m_marker;
  std::unique_ptr<CObject> m_highlight;
  DragData m_dragData;
  std::string m_commandText;
  std::string m_statusText;
  bool m_selectingSet = false;
  int m_selectingKind = 0;
  SPoint m_selectingPoint;
  std::string m_defaultTemplate;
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
