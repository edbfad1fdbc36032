#pragma once
// The keyboard, command and window-state events shapes handle besides the mouse event.

#include "afx/WinTypes.h"
#include "geometry/figures/kEvent.h"

class event_keyboard : public kEvent {
public:
  enum Kind : int {
    kKeyDown = 0,
    kCharacter = 1,
  };

  event_keyboard() = default;
  event_keyboard(int kind, UINT code, int repeat, kDrawWndContext* context)
      : kEvent(kind, context), code(code), repeat(repeat)
  {}

  UINT code = 0;  // the virtual key of a key press, the character of a character
  int repeat = 1;
};

// A menu, ribbon or accelerator command.
class event_cmd : public kEvent {
public:
  event_cmd() = default;
  event_cmd(UINT command, kDrawWndContext* context) : kEvent(0, context), command(command) {}

  UINT command = 0;
};

// The window repaints (kinds 1 and 2 redraw the feedback of objects being dragged).
class event_drawWndState : public kEvent {
public:
  using kEvent::kEvent;
};
