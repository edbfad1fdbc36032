#pragma once
// The input rules of a drawing window, without the window: which mouse and keyboard messages become
// events for the bound drawing, with which kind and points, and what the window shows afterwards.
// The edit window produces kinds 0, 1, 2, 3, 5, 7 and 24 with context menus and a hover highlight;
// the base window kinds 9 to 12 only, without either; the form entry window kinds 17, 18, 19 and 21
// with the context menu of a right button release, and no moves (it only chooses the cursor).
//
// One release per press: a press clears the button-released flag; a release is dispatched only while
// it is clear and then sets it; a double click sets it too, so the release after a double click makes
// no second event; a move while it is set drops the left-button bit from the key flags.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <memory>

class CObject;
class IInputWindow;
class IWindowDrawing;
class event_mouse;
class kDrawWndContext;

class kDrawingInput {
public:
  enum class Kinds {
    kEditWindow,
    kBaseWindow,
    kFormWindow,
  };
  // Grid window codes of message 1725.
  static constexpr int kGridMouseMoved = 4;
  static constexpr int kGridMouseLeft = 5;

  kDrawingInput(kDrawWndContext& context, IInputWindow& window, Kinds kinds);
  ~kDrawingInput();
  kDrawingInput(const kDrawingInput&) = delete;
  kDrawingInput& operator=(const kDrawingInput&) = delete;

  // Null unbinds; every handler then returns without effect.
  void SetDrawing(IWindowDrawing* drawing) { m_drawing = drawing; }
  IWindowDrawing* Qry_Drawing() const { return m_drawing; }

  // Points are world points; key flags are the mouse message's (event_mouse::KeyFlag).
  void LeftDown(const SPoint& point, unsigned keyFlags);
  // A press the window handled itself: its release still goes to the drawing.
  void NotePress(const SPoint& point);
  void LeftUp(const SPoint& point, unsigned keyFlags);
  void LeftDoubleClick(const SPoint& point, unsigned keyFlags);
  // The edit window then starts the drag a layer left in the context.
  void Move(const SPoint& point, unsigned keyFlags);
  // Nothing while the left button is down (in the key flags).
  void RightUp(const SPoint& point, unsigned keyFlags);
  void Leave();
  // Enter (13) while the window holds the mouse capture finishes a tool as mouse kind 24; any other
  // key is a keyboard event.
  void KeyDown(UINT key, int repeat, UINT keyFlags, bool captured);
  // Printable characters, space and backspace; not tab, line feed or carriage return.
  void Character(UINT character, int repeat, UINT keyFlags);

  // Takes the hover highlight away, when one shows.
  void EraseHighlight();
  // The hover highlight that shows, or null.
  CObject* Qry_Highlight() const { return m_highlight.get(); }

  const SPoint& Qry_LastPoint() const { return m_lastPoint; }
  bool Qry_ButtonReleased() const { return m_buttonReleased; }

private:
  // Clears the context's event state, sets the arrow cursor, hands the event to the drawing and
  // applies the cursor the context then holds.
  void Dispatch(event_mouse& event);
  // Shows the menu the drawing left in the context, then clears it.
  void ShowContextMenu(bool focus);
  int Kind(int editKind, int baseKind, int formKind) const;

  kDrawWndContext& m_context;
  IInputWindow& m_window;
  Kinds m_kinds;
  IWindowDrawing* m_drawing = nullptr;
  SPoint m_lastPoint;
  bool m_buttonReleased = true;
  std::unique_ptr<CObject> m_highlight;
};
