#pragma once
// What the input rules of a drawing window ask of the window itself: showing the cursor, a context
// menu and the hover highlight, and telling the grid window. The wx windows implement it; tests
// record the calls.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <vector>

class CObject;

class IInputWindow {
public:
  virtual ~IInputWindow() = default;

  virtual void ApplyCursor(int cursor) = 0;
  // Shows the first submenu of menu resource `menu` with the appended items at the world point and
  // returns when it is closed; `focus` gives the window the focus first.
  virtual void ShowContextMenu(int menu, const SPoint& world, const std::vector<kDrawWndContext::MenuItem>& items,
                               bool focus) = 0;
  // Draws the shape in the highlight style above the drawing, and takes it away again.
  virtual void DrawHighlight(CObject& shape) = 0;
  virtual void EraseHighlight(CObject& shape) = 0;
  // Sends message 1725 with the code to the grid window, when there is one.
  virtual void NotifyGrid(int code) = 0;
  virtual void StopAutoScroll() = 0;
  // Starts the drag of the block under the clipboard format that a layer asked for, and returns
  // when it ends.
  virtual void StartDrag(UINT format, const GlobalBlock& block) = 0;
};
