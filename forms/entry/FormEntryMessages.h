#pragma once
// The private messages between the form entry window, its entry items and the controls laid over the
// items (wParam the entry item's index, lParam the entry item), and the commands the controls pass on.

#include "afx/WinTypes.h"

namespace form_entry {

// To the top frame: open a page; wParam the kind, lParam a std::string* the frame owns once posted.
inline constexpr WPARAM kOpenDrawing = 4;
inline constexpr WPARAM kOpenRichText = 32;
// 1795's wParam when the focus goes to the first item of the new row.
inline constexpr WPARAM kAddRowFocusNew = 10;
// The pending key of an item with a framed focus: the virtual keys of Up and Down.
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkDown = 0x28;
// The attribute commands the entry items send their form items.
inline constexpr const char* kSetTextCommand = "SETTEXT";
inline constexpr const char* kNewValueCommand = "NVALUE";
// The cursors entry items ask for: the system's I-beam (the hand is kGlobals::kSystemHandCursor).
inline constexpr int kIBeamCursor = 32513;

}  // namespace form_entry
