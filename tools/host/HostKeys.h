#pragma once
// The keys a host script names: a key's name, with "Ctrl+", "Shift+" and "Alt+" in front for the
// modifiers held down with it, in any case ("F7", "enter", "Ctrl+A"). Names: a letter or digit, F1 to
// F12, Enter, Escape, Tab, Space, Backspace, Delete, Insert, Home, End, PageUp, PageDown, Up, Down,
// Left and Right.

#include <optional>
#include <string>

struct HostKey {
  int code = 0;       // the toolkit's key code (wxKeyCode, or the letter's or digit's upper-case character)
  int modifiers = 0;  // the toolkit's modifier flags (wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT)
};

// The key of the name; nothing for a name that is none of them.
std::optional<HostKey> ParseHostKey(const std::string& name);
