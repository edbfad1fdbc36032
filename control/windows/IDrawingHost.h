#pragma once
// What the window-free part of a drawing window asks of its window beyond input (IInputWindow): the
// client area, repainting, scrolling and the scroll bars. The wx windows implement it; tests record.

#include "afx/WinRecords.h"
#include "control/windows/ICommandButton.h"
#include "control/windows/IInputWindow.h"
#include "control/windows/kDrawingView.h"

#include <memory>
#include <string>

class ITemplatePanel;

class IDrawingHost : public IInputWindow {
public:
  // The client area in device pixels, from (0, 0).
  virtual RECT Qry_ClientRect() const = 0;
  // Marks the whole client area for repainting, erasing the background.
  virtual void Invalidate() = 0;
  // Paints what is marked for repainting now.
  virtual void UpdateNow() = 0;
  // Moves the contents by dx, dy pixels and the SDC's viewport origin with them.
  virtual void ScrollContents(int dx, int dy) = 0;
  // Sets a bar's range, page and position; a bar that cannot scroll stays visible but disabled.
  virtual void SetScrollBar(bool vertical, const kDrawingView::ScrollBar& bar) = 0;
  // The edit window's auto-scroll: a 40 ms timer whose ticks send message 1728 (StopAutoScroll ends
  // it); the cursor position in client pixels; whether the window holds the mouse capture.
  virtual void StartAutoScroll() {}
  virtual POINT Qry_CursorPosition() const { return POINT{0, 0}; }
  virtual bool Qry_HasCapture() const { return false; }
  // The edit window's template panel, null when it has none; a new one replaces it.
  virtual ITemplatePanel* Qry_TemplatePanel() { return nullptr; }
  virtual void RecreateTemplatePanel() {}
  // The edit window's command buttons: a hidden push button with the caption and control id at
  // (0, 0, 25, 25) in the window's font, null when none can be made; the system's edge height in
  // pixels; repainting a client rectangle around a moved button.
  virtual std::unique_ptr<ICommandButton> CreateCommandButton(const std::string& /*caption*/, int /*controlId*/)
  {
    return nullptr;
  }
  virtual int Qry_EdgeHeight() const { return 2; }
  virtual void InvalidateRect(const RECT& /*rect*/) {}
};
