#pragma once
// What the control's editor runs need of the window layer, which installs it at start-up: the editor
// frame, the desktop and the delivery of messages from the toolkit's loop. Without it no editor frame
// can be made, and the controls' messages wait until their owner pumps them.

#include "afx/MessageTarget.h"
#include "afx/WinRecords.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>

class CCasebookDoc;
class CEditorInstance;
class IControlEditFrame;

struct EditorFrameServices {
  // A new frame object (no window yet) over the editor instance and the document, neither owned;
  // null when it cannot be made.
  std::function<std::unique_ptr<IControlEditFrame>(CEditorInstance& editor, CCasebookDoc& document)> makeFrame;
  // The primary display's client area.
  std::function<RECT()> desktop;
  // A message target whose messages reach `handler` on the windows' thread, in posting order.
  std::function<std::unique_ptr<MessageTarget>(QueuedMessageTarget::Handler handler)> makeTarget;
  // Runs the work on the windows' thread from the toolkit's loop, soon; callable from any thread. The
  // controls deliver their messages (1772 among them) this way.
  std::function<void(std::function<void()> work)> runSoon;
};

ServiceSlot<EditorFrameServices>& EditorFrameSlot();
