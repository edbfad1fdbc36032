#pragma once
// What the icon palette's rules (kWndIconsCore) ask of the palette window: its client area, the
// cursor, drags, the messages to its owner and parent, scrolling, tool tips, and the two things a
// right-button click with modifiers opens (the colour dialog and a document). The wx window
// implements it; tests record the calls.

#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <string>
#include <vector>

class IIconPaletteWindow {
public:
  // One tool of the tool tip control: the tip's id and text over a client rectangle.
  struct ToolTip {
    DWORD id = 0;
    RECT rect{0, 0, 0, 0};
    std::string text;
    friend bool operator==(const ToolTip&, const ToolTip&) = default;
  };

  virtual ~IIconPaletteWindow() = default;

  // The client area in device pixels, from (0, 0).
  virtual RECT Qry_ClientRect() const = 0;
  // The width of a vertical scroll bar in pixels (the corner button's side).
  virtual int Qry_ScrollBarWidth() const = 0;
  virtual void ApplyCursor(int cursor) = 0;
  // Starts the drag of the block under the clipboard format an icon layer asked for, and returns
  // when it ends.
  virtual void StartDrag(UINT format, const GlobalBlock& block) = 0;
  // Sends message 1729 with the code to the notify window, when there is one, and returns when it
  // was handled.
  virtual void NotifyOwner(int code) = 0;
  // Posts the message to the parent window, when there is one.
  virtual void PostToParent(UINT message) = 0;
  // Marks the whole client area for repainting, erasing the background.
  virtual void Invalidate() = 0;
  // Moves the contents by dy pixels, the SDC's viewport origin with them, and repaints at once.
  virtual void ScrollContents(int dy) = 0;
  // The vertical scroll bar's position, 0 to 1000.
  virtual void SetScrollPosition(int position) = 0;
  // Replaces every tool of the tool tip control; answers the ids of the tools it could add.
  virtual std::vector<DWORD> SetToolTips(const std::vector<ToolTip>& tips) = 0;
  // Places the corner button (when there is one) at the client rectangle.
  virtual void PlaceCornerButton(const RECT& rect) = 0;
  // The colour dialog opened with the colour; false when it was cancelled, else the chosen colour.
  virtual bool ChooseColor(COLORREF& color) = 0;
  // Opens the file as a document of the application.
  virtual void OpenDocument(const std::string& path) = 0;
};
