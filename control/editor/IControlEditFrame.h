#pragma once
// One editor frame over a control's document, as the editor runs of the control use it: made by the
// window layer through EditorFrameServices, its window created, shown, run and destroyed here.

#include "afx/MessageTarget.h"
#include "afx/WinRecords.h"

class IEditorFrame;
class kCtrlEditDrawingFrameCore;

class IControlEditFrame {
public:
  // Destroys the window when it still exists.
  virtual ~IControlEditFrame() = default;

  virtual kCtrlEditDrawingFrameCore& Core() = 0;
  // The frame as the application's main window.
  virtual IEditorFrame& MainWindow() = 0;

  // Creates the frame window at `rect` (screen pixels) with the product name as its text, caption,
  // system menu, sizing border and maximize box, menu 145 when the language library has it, and
  // icon 145 big and small; laid out right to left when asked. False when the window is not created.
  virtual bool CreateFrameWindow(const RECT& rect, bool rightToLeft) = 0;
  // Whether the window exists (created and not destroyed).
  virtual bool WindowExists() const = 0;
  // Shows the window, maximized when asked.
  virtual void Show(bool maximized) = 0;
  // Brings the window to the top and gives it the focus.
  virtual void Raise() = 0;
  // Hides the window without activating another.
  virtual void Hide() = 0;
  virtual void DestroyWindow() = 0;
  // The window's message target; 0 while it has no window.
  virtual TargetId FrameTarget() const = 0;
  // The modal editor's loop; returns its result (Core().RunEditorModalLoop over the window layer's
  // events).
  virtual int RunEditorModalLoop() = 0;
};
