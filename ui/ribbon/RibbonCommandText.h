#pragma once
// A command's resource string as the ribbon shows it: the part after the line break is the control's
// caption and tooltip title, the part before it the status-bar prompt. A string without a line break
// is both. The parts are copied as written, a blank prompt or an empty title included.

#include <string>

struct RibbonCommandText {
  std::string title;
  std::string prompt;
};

RibbonCommandText SplitRibbonCommandText(const std::string& text);

// A caption written with the menus' escapes as the ribbon draws it: wx ribbon labels take no
// mnemonics, so "&&" shows one ampersand and a single '&' is dropped.
std::string RibbonLabel(const std::string& caption);
