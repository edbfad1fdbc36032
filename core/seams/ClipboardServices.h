#pragma once
// The module's clipboard as the model reaches it: the window layer installs its operations over the
// toolkit's clipboard at start-up, and the model never touches the toolkit's clipboard itself. Until
// then (and headless) nothing is put on the clipboard.

#include "core/seams/ServiceSlot.h"

#include <functional>
#include <string>

struct ClipboardServices {
  // Replaces the clipboard's contents by the plain text; false when it could not.
  std::function<bool(const std::string& text)> setText;
};

inline ServiceSlot<ClipboardServices> g_clipboard;

// The text through the installed service; false when none is installed or it fails.
inline bool SetClipboardText(const std::string& text)
{
  const ClipboardServices clipboard = g_clipboard.Get();
  return clipboard.setText && clipboard.setText(text);
}
