#pragma once
// The icon palette without its window: the bound icon drawing, the pixel mapping that puts world
// (0, 0) at the client's top left with y growing upwards (so the icons lie at negative y), the mouse
// rules, vertical scrolling, the background, the tool tips and the corner button's place. kWndIcons
// forwards to it.
//
// Every click reaches the notify window as message 1729 with a code: 0 left pressed and 1 left
// released (each after the drawing had the event), 2 right pressed (after the drawing), 3 right
// released (before anything else), 4 a left double click, which the drawing never sees. One release
// per press: a press clears the button-released flag, a release is passed on only while it is
// clear and then sets it.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "gdi/objects/CBrush.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDC;
class IIconPaletteWindow;
class IWindowDrawing;
class SDC;
class event_mouse;
class kDrawWndContext;

class kWndIconsCore {
public:
  // Codes of message 1729 to the notify window.
  enum class Click : int {
    kLeftPressed = 0,
    kLeftReleased = 1,
    kRightPressed = 2,
    kRightReleased = 3,
    kLeftDoubleClick = 4,
  };
  // The palette's layer of icons.
  static constexpr char kIconLayerName[] = "IconLayer1";
  static constexpr int kDefaultCellSize = 60;
  // Scroll codes of the scroll messages, as the drawing windows number them.
  static constexpr int kLineUp = 0;
  static constexpr int kLineDown = 1;
  static constexpr int kPageUp = 2;
  static constexpr int kPageDown = 3;
  static constexpr int kThumbPosition = 4;
  static constexpr int kThumbTrack = 5;
  static constexpr int kLineStep = 10;
  // The scroll bar runs from 0 to this.
  static constexpr int kScrollRange = 1000;
  // Line messages one notch of the mouse wheel makes.
  static constexpr int kLinesPerNotch = 6;
  // Gradient colours without settings (0x00BBGGRR).
  static constexpr COLORREF kGradientStart = 0xF8D9C2;
  static constexpr COLORREF kGradientStop = 0xE09066;
  // The pattern of the application's icon background.
  static constexpr UINT kIconBackgroundBitmap = 109;

  kWndIconsCore(kDrawWndContext& context, SDC& dc, IIconPaletteWindow& window);
  ~kWndIconsCore();
  kWndIconsCore(const kWndIconsCore&) = delete;
  kWndIconsCore& operator=(const kWndIconsCore&) = delete;

  // Flags the owner sets: the window has a vertical scroll bar; the icons are laid out on every
  // resize (on by default); tool tips are shown (off by default).
  void SetVerticalScrolling(bool on) { m_verticalScrolling = on; }
  void SetAutoLayout(bool on) { m_autoLayout = on; }
  void SetToolTipsWanted(bool on) { m_toolTipsWanted = on; }
  bool Qry_ToolTipsStale() const { return m_toolTipsStale; }
  // The ids of the tools the window could add at the last rebuild.
  const std::vector<DWORD>& Qry_ToolIds() const { return m_toolIds; }

  // Binds the icon drawing (null binds none) with the owner's background brush (none: the gradient),
  // the cell size in pixels and whether moves with the left button down reach the drawing; makes
  // the drawing's "IconLayer1" the active layer for this palette's context.
  void SetDrawing(std::unique_ptr<IWindowDrawing> drawing, std::optional<CBrush> brush, int cellSize, bool dragMoves);
  // Deselects everything in the drawing for this context and forgets it.
  void ClearDrawing();
  // Forgets the drawing without deselecting and hands it back.
  std::unique_ptr<IWindowDrawing> DetachDrawing();
  IWindowDrawing* Qry_Drawing() const { return m_drawing.get(); }

  // Mouse input; points are world points, key flags those of event_mouse.
  void LeftDown(const SPoint& point, unsigned keyFlags);
  void LeftUp(const SPoint& point, unsigned keyFlags);
  void LeftDoubleClick();
  void RightDown(const SPoint& point, unsigned keyFlags);
  // Ctrl chooses a new background colour, Shift takes the pattern back, Ctrl and Shift open the
  // icon drawing's symbol set (property 7) when it lies inside the symbol library's folders.
  void RightUp(unsigned keyFlags);
  void Move(const SPoint& point, unsigned keyFlags);
  void Leave();
  bool Qry_MouseTracked() const { return m_mouseTracked; }
  bool Qry_ButtonReleased() const { return m_buttonReleased; }

  // After the window took a new size: the mapping follows, the icons are laid out in columns of
  // cells that fit the width, the corner button and the scroll bar follow.
  void Resized();
  int Qry_Columns() const { return m_columns; }

  // A vertical scroll message; `tracked` is the thumb's position while it is dragged.
  void Scroll(int code, int tracked);
  // State 1 to the active layer, the contents and mapping moved by dy pixels, state 2.
  void ScrollByPixels(int dy);
  // The bar's position: the world y at the client's top against the icons' height.
  void UpdateScrollBar();
  int Qry_ScrollPosition() const;
  // Six line messages a notch: down for a delta of 0 or less, up otherwise. Only with a vertical
  // scroll bar.
  void Wheel(int delta);

  // Fills the device with the owner's brush, else a left-to-right gradient of [Colors]
  // IconBgGradientStart and IconBgGradientStop (one colour when they are equal).
  void EraseBackground(CDC& dc, const RECT& client) const;
  const std::optional<CBrush>& Qry_BackgroundBrush() const { return m_brush; }
  // Paints the visible icons and the selection inside the device update rectangle.
  void Paint(SDC& dc, const RECT& update);

  // The icon the corner button belongs to.
  void SetCornerIcon(DWORD iconId) { m_cornerIcon = iconId; }
  DWORD Qry_CornerIcon() const { return m_cornerIcon; }
  // Where the corner button goes: a square of the scroll bar's width, vertically centred on the
  // icon, its right edge a fifth of that width left of the client's right edge; none without the
  // icon.
  std::optional<RECT> Qry_CornerButtonRect() const;

private:
  // Clears the context's event state, hands the event to the drawing, applies the context's cursor.
  void Dispatch(event_mouse& event);
  // Asks the icon layer for its tips and gives them to the window in client rectangles.
  void RebuildToolTips();
  // The scroll offset of a message, limited so the first row stays at the top at most and the
  // window's middle does not pass the last icon.
  int ScrollOffset(int code, int tracked);
  void ChooseBackgroundColor();
  void RestoreBackgroundPattern();
  void OpenSymbolSet();
  // The world y at the client's top and the icon drawing's height.
  std::int32_t WorldTop() const;

  kDrawWndContext& m_context;
  SDC& m_dc;
  IIconPaletteWindow& m_window;
  std::unique_ptr<IWindowDrawing> m_drawing;
  std::optional<CBrush> m_brush;
  bool m_autoLayout = true;
  bool m_dragMoves = true;
  bool m_verticalScrolling = false;
  bool m_toolTipsWanted = false;
  bool m_toolTipsStale = false;
  std::vector<DWORD> m_toolIds;
  int m_cellSize = kDefaultCellSize;
  DWORD m_cornerIcon = 0;
  int m_columns = 0;
  SPoint m_lastPoint;
  bool m_buttonReleased = true;
  bool m_mouseTracked = false;
};
