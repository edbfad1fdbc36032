#pragma once
// What the control's editor runs need of the window layer, which installs it at start-up: the editor
// frame and the desktop. Without it no editor frame can be made.

#include "afx/MessageTarget.h"
#include "afx/WinRecords.h"
#include "core/seams/ServiceSlot.h"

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
};

ServiceSlot<EditorFrameServices>& EditorFrameSlot();
