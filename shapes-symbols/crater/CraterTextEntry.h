#pragma once
// The in-place text entry the crater opens to edit a label: the window layer installs the modal box
// that takes a short text at a screen point; without it a double click edits nothing.

#include "afx/WinRecords.h"

#include <functional>
#include <string>

class kDrawWndContext;

struct CraterTextEntry {
  // Opens the entry over the context's window at the screen point with the text and the length
  // limit; true with `text` replaced when it ends with OK.
  std::function<bool(kDrawWndContext& context, const POINT& screenPoint, std::string& text, int maxLength)> open;
};

// Installs the services and returns the ones they replace.
CraterTextEntry SetCraterTextEntry(CraterTextEntry services);
// The installed services; empty while none are.
CraterTextEntry GetCraterTextEntry();
// Whether a text entry is installed.
bool CanOpenCraterTextEntry();
// Opens the installed entry; false while none is installed.
bool OpenCraterTextEntry(kDrawWndContext& context, const POINT& screenPoint, std::string& text, int maxLength);
