#pragma once
// The keyboard, command and window-state events shapes handle besides the mouse event, and the
// undo, redo and clipboard events that are declared but never made: undo and redo reach the history
// through command events.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/figures/input/kEvent.h"

#include <array>
#include <string>
#include <utility>

class event_keyboard : public kEvent {
public:
  enum Kind : int {
    kKeyDown = 0,
    kCharacter = 1,
  };

  event_keyboard() = default;
  event_keyboard(int kind, UINT code, int repeat, kDrawWndContext* context, UINT keyFlags = 0)
      : kEvent(kind, context), code(code), repeat(repeat), keyFlags(keyFlags)
  {}

  // Whether a window makes a character event for the character: not for tab (9), line feed (10) or
  // carriage return (13), nor for control characters other than backspace (8); space and printable
  // characters pass.
  static bool Qry_PassesCharacter(UINT character)
  {
    constexpr UINT kBackspace = 8;
    constexpr UINT kSpace = 32;
    constexpr UINT kDelete = 127;
    // The C1 control characters 128 to 159 are no more printable than those below the space.
    constexpr UINT kFirstC1 = 128;
    constexpr UINT kLastC1 = 159;
    if (character == kBackspace)
      return true;
    if (character < kSpace || character == kDelete)
      return false;
    return character < kFirstC1 || character > kLastC1;
  }

  UINT code = 0;  // the virtual key of a key press, the character of a character
  int repeat = 1;
  UINT keyFlags = 0;  // the flags word of the key message
};

// A menu, ribbon or accelerator command with its five argument texts, whose meaning belongs to its
// producer and consumer. The point is (0, 0) unless the producer gives the command a position.
class event_cmd : public kEvent {
public:
  event_cmd() = default;
  event_cmd(UINT command, kDrawWndContext* context) : kEvent(0, context), command(command) {}
  event_cmd(kDrawWndContext* context, UINT command, std::array<std::string, 5> texts)
      : kEvent(0, context), command(command), texts(std::move(texts))
  {}

  SPoint Qry_Point() const { return m_point; }
  void SetPoint(const SPoint& point) { m_point = point; }

  UINT command = 0;
  std::array<std::string, 5> texts;

private:
  SPoint m_point;
};

// The window repaints (kinds 1 and 2 redraw the feedback of objects being dragged).
class event_drawWndState : public kEvent {
public:
  using kEvent::kEvent;
};

class event_undo : public kEvent {};
class event_redo : public kEvent {};
class event_clipboard : public kEvent {
public:
  int operation = 0;
};
